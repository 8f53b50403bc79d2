/*
 * Decides whether an account may take a code and whether a stored account may be edited.
 * CodeRefusal checks the rule, then the level of the code under it, and only then asks the store,
 * with separate paths for first-level and deeper codes; an empty text means no objection.
 * FindStoredAccount reads the flags and code that DecideEdit judges without a query of its own.
 */
#include "control/account/code_checks.h"

#include "control/account/code_prefix.h"
#include "control/account/code_rule.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// Row index of the first row whose column code_col holds code, or -1.
int FirstRowWithCode(const platform::ValueArray& rows, int code_col, std::string_view code) {
  // At takes the column first and the row second.
  for (int r = 0; r < rows.Rows(); ++r)
    if (rows.At(code_col, r).ToText() == code) return r;
  return -1;
}

int32_t IdAt(const platform::ValueArray& rows, int id_col, int row) {
  return rows.At(id_col, row).ToInt();
}

std::string SubLevelRefusal(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                            std::string_view code, int32_t id) {
  const std::string parent = calc.ParentCode(std::string(code), std::string(rule));
  // One query serves both searches below: it brings the parent and whatever lies under it, which
  // includes any row already holding the code.
  const platform::ValueArray rows =
      QueryRows(db, "select 科目ID,科目编码,科目名称 from qvnkjkm where " + CodeBeginsWith(parent));
  const int p = FirstRowWithCode(rows, 1, parent);
  if (p < 0) return std::string(kMsgParentMissing);
  // The account would become its own parent, as when 1001 is given the code 100101.
  if (IdAt(rows, 0, p) == id) return std::string(kMsgParentToChild);
  const int c = FirstRowWithCode(rows, 1, code);
  // A row with the account's own id is the account keeping its code, not a duplicate.
  if (c < 0 || IdAt(rows, 0, c) == id) return "";
  return DuplicateMessage(kMsgDuplicateSub, code, rows.At(2, c).ToText());
}

std::string TopLevelRefusal(host::Database& db, std::string_view code, int32_t id) {
  auto row = QueryFirstRow(
      db, "select 科目编码,科目ID,科目名称 from qvnkjkm where 科目编码=" + SqlText(code));
  if (!row || (*row)[1].ToInt() == id) return "";
  return DuplicateMessage(kMsgDuplicateTop, code, (*row)[2].ToText());
}

}  // namespace

std::string DuplicateMessage(std::string_view message, std::string_view code,
                             std::string_view name) {
  return std::string(message) + "（已有科目：" + std::string(code) + " " + std::string(name) + "）";
}

std::string CodeRefusal(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                        std::string_view code, int32_t id) {
  // The rule comes first because the level check and the parent lookup both work from it.
  if (std::string problem = CodeRuleProblem(rule); !problem.empty()) return problem;
  const CodeLevelCheck level = CheckCodeLevel(code, rule);
  if (level.level == 0)
    return level.message == kMsgCodeLengthWrong ? CodeLengthWrongMessage(rule) : level.message;
  if (level.level >= 2) return SubLevelRefusal(db, calc, rule, code, id);
  return TopLevelRefusal(db, code, id);
}

std::optional<StoredAccount> FindStoredAccount(host::Database& db, int32_t id) {
  auto row = QueryFirstRow(
      db,
      "Select 是否明细,是否使用,是否系统科目,科目编码 from qvnkjkm Where 科目ID=" + SqlNumber(id));
  if (!row) return std::nullopt;
  // The indexes follow the order of the select list, so the two must change together.
  const auto& f = *row;
  return StoredAccount{platform::NumericValue(f[0].ToText()), platform::NumericValue(f[1].ToText()),
                       platform::NumericValue(f[2].ToText()), f[3].ToText()};
}

EditDecision DecideEdit(const StoredAccount& s, std::string_view n, host::CodeRuleCalc& calc,
                        std::string_view rule) {
  if (s.是否系统科目 == 1) return {std::string(kMsgSystemAccount)};
  // This order matters: a system account is refused even with its code unchanged, while an account
  // that is not a detail account passes as long as it keeps its code.
  if (s.科目编码 == n) return {};
  if (s.是否明细 == 0) return {std::string(kMsgNotDetail)};
  const std::string old_parent = calc.ParentCode(s.科目编码, std::string(rule));
  const std::string new_parent = calc.ParentCode(std::string(n), std::string(rule));
  // True when the code moves to another parent: 100101 to 100102 stays under 1001 and gives false,
  // 100101 to 100201 gives true. A first-level code moves only if the new one has a parent, so
  // 1001 to 1002 gives false.
  const bool changes = old_parent.empty() ? !new_parent.empty() : new_parent != old_parent;
  return {"", changes, old_parent.empty()};
}

std::string_view InUseRefusal(bool was_top_level) {
  return was_top_level ? kMsgInUseBelowOther : kMsgInUseOtherLevel;
}

}  // namespace QVN_J_RWT
