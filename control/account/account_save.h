// The statements of saving one account and the store steps around them. Every function
// here runs inside the caller's transaction (the edit form's FileSave owns BeginTrans,
// CommitTrans and RollbackTrans) and answers "" on success or the store's error text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "control/account/account_record.h"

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
// Count of the accounts under parent: code beginning with parent (literally) and longer.
std::string CountSubAccountsSql(std::string_view parent);
// Sets 是否明细 to flag on the account whose code is code.
std::string SetDetailFlagSql(std::string_view code, int32_t flag);
// Copies the inherited settings of r to every account whose code begins with parent
// (literally), except parent itself.
std::string CopyInheritedSql(const AccountRecord& r, std::string_view parent);

// New account: asks the allocator for an id (NewId ("qvnkjkm", "科目ID", id)), then runs
// the insert with it. On success new_id holds the id; r is not changed. Answers the
// allocator's or the store's text on failure.
std::string InsertNewAccount(host::Database& db, host::IdAllocator& ids, const AccountRecord& r,
                             int32_t& new_id);

// Stored account: runs the update, then, when the former parent (the parent of
// stored_code) is not empty and has no sub-accounts left, marks it as a detail account.
std::string UpdateStoredAccount(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                                const AccountRecord& r, std::string_view stored_code);

// After the insert or update: for a stored account (stored is true) copies the inherited
// settings to every account under the parent of r's code; then, for every account with
// a parent, marks that parent as not a detail account. Nothing runs for a first-level code.
std::string RepairParentAfterSave(host::Database& db, host::CodeRuleCalc& calc,
                                  std::string_view rule, const AccountRecord& r, bool stored);

}  // namespace QVN_J_RWT
