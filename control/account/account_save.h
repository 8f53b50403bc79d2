// The statements of saving one account and the store steps around them. Every function
// here runs inside the caller's transaction (the edit form's FileSave owns BeginTrans,
// CommitTrans and RollbackTrans) and answers "" on success or the store's error text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "control/account/account_record.h"
#include "control/account/row_version.h"

namespace host {
class Database;
class IdAllocator;
class CodeRuleCalc;
}  // namespace host

namespace QVN_J_RWT {

// The insert of all 33 columns, 科目ID first.
std::string InsertAccountSql(const AccountRecord& r);
// The update of columns 2 to 33 on the row whose 科目ID is r.科目ID.
std::string UpdateAccountSql(const AccountRecord& r);
// The same update as the edit form runs it: it also advances the row version, and with a
// version shown it changes the row only while the row is stored at that version.
std::string UpdateShownAccountSql(const AccountRecord& r, std::optional<int64_t> shown);
// Count of the accounts under parent: code beginning with parent (literally) and longer.
std::string CountSubAccountsSql(std::string_view parent);
// Sets 是否明细 to flag on the account whose code is code.
std::string SetDetailFlagSql(std::string_view code, int32_t flag);
// Copies the inherited settings of r to every account whose code begins with parent
// (literally), except parent itself.
std::string CopyInheritedSql(const AccountRecord& r, std::string_view parent);

// New account: asks the allocator for an id (NewId ("qvnkjkm", "科目ID", id)), then runs
// the insert with it. On success new_id holds the id and version the row version the store
// gave the new row (read back inside the caller's transaction); r is not changed. Answers
// the allocator's or the store's text on failure.
std::string InsertNewAccount(host::Database& db, host::IdAllocator& ids, const AccountRecord& r,
                             int32_t& new_id, int64_t& version);

// The row versions of one save: the version of the account as the form was given it
// (std::nullopt: none was given), and what the save's updates did to the versions of the
// rows they changed (control/account/row_version.h).
struct SaveVersions {
  std::optional<int64_t> shown;
  VersionSteps steps = {};
  bool conflict = false;  // the update found the account changed (or gone) since shown
};

// Stored account: runs the update (UpdateShownAccountSql with v.shown); when it changes no
// row, sets v.conflict and answers "" with nothing else run: the account was changed or
// deleted by another client since it was shown (roll back and refuse the save). Otherwise,
// when the former parent (the parent of stored_code) is not empty and has no sub-accounts
// left, marks it as a detail account. The updates' versions go to v.steps.
std::string UpdateStoredAccount(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                                const AccountRecord& r, std::string_view stored_code,
                                SaveVersions& v);

// After the insert or update: for a stored account (stored is true) copies the inherited
// settings to every account under the parent of r's code; then, for every account with
// a parent, marks that parent as not a detail account. Nothing runs for a first-level code.
// Both updates advance the versions of the rows they change and record them in steps.
std::string RepairParentAfterSave(host::Database& db, host::CodeRuleCalc& calc,
                                  std::string_view rule, const AccountRecord& r, bool stored,
                                  VersionSteps& steps);

}  // namespace QVN_J_RWT
