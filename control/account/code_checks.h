// The checks of an account code against the code rule and the stored accounts, and of a
// change to a stored account. Plain functions over the store: a refusal comes back as its
// fixed message (a notice, message level 2) for the edit form to raise; a failed query
// throws StoreError with the store's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {
class Database;
class CodeRuleCalc;
}  // namespace host

namespace QVN_J_RWT {

inline constexpr std::string_view kMsgParentMissing = "找不到它的上级编码";
inline constexpr std::string_view kMsgParentToChild = "不能将上级编码修改为下级";
inline constexpr std::string_view kMsgDuplicateSub = "编码重复";
inline constexpr std::string_view kMsgDuplicateTop = "编码重复!";
inline constexpr std::string_view kMsgSystemAccount = "不能修改系统保留科目!";
inline constexpr std::string_view kMsgNotDetail = "不能修改非明细级编码!";
inline constexpr std::string_view kMsgInUseOtherLevel = "不能修改已启用的编码为非同级编码!";
inline constexpr std::string_view kMsgInUseBelowOther = "不能修改已启用的编码为其它编码的下级!";

// A duplicate refusal that names the account holding the code:
// "编码重复（已有科目：100201 工商银行）", message being kMsgDuplicateSub or kMsgDuplicateTop.
std::string DuplicateMessage(std::string_view message, std::string_view code,
                             std::string_view name);

// "" when the code (already trimmed) may be given to the account with identifier id (-1
// for one not stored yet); otherwise the refusal: CodeRuleProblem when the rule cannot be
// used at all (no code is then accepted), the level messages of the code rule (with the
// lengths the rule allows: CodeLengthWrongMessage),
// kMsgParentMissing, kMsgParentToChild, or DuplicateMessage with kMsgDuplicateSub below
// the first level or kMsgDuplicateTop at the first level, naming the stored account.
// Throws StoreError when a query fails.
std::string CodeRefusal(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                        std::string_view code, int32_t id);

// What the store holds of the account that a save changes.
struct StoredAccount {
  double 是否明细 = 0;
  double 是否使用 = 0;
  double 是否系统科目 = 0;
  std::string 科目编码;  // null reads as ""
};

// Reads the stored account with identifier id: std::nullopt when no account has that
// identifier. Throws StoreError when the query fails.
std::optional<StoredAccount> FindStoredAccount(host::Database& db, int32_t id);

// The decision on giving the stored account s the new code n.
struct EditDecision {
  std::string refusal;          // "" or kMsgSystemAccount / kMsgNotDetail
  bool parent_changes = false;  // the code moves to another parent: ask the in-use test
  bool was_top_level = false;   // s was a first-level code (its parent is empty)
};
EditDecision DecideEdit(const StoredAccount& s, std::string_view n, host::CodeRuleCalc& calc,
                        std::string_view rule);

// The refusal for an account in use whose parent changes: kMsgInUseBelowOther when it was
// a first-level account, kMsgInUseOtherLevel otherwise.
std::string_view InUseRefusal(bool was_top_level);

}  // namespace QVN_J_RWT
