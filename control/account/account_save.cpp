/*
 * Builds the SQL that saves one account and runs it step by step inside the caller's transaction.
 * A new account goes through InsertNewAccount and a stored one through UpdateStoredAccount;
 * RepairParentAfterSave then brings the parent, and for a stored account the others below that
 * parent, into line with the saved record. The updates run here also advance row versions and
 * record that in the caller's VersionSteps. A StoreError is caught and handed back as text.
 */
#include "control/account/account_save.h"

#include <cmath>

#include "control/account/code_prefix.h"
#include "control/account/schema.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/CodeRuleCalc.h"
#include "host/IdAllocator.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// "a=1,b='x'" over the columns.
std::string SetList(const std::vector<ColumnValue>& cols) {
  std::string s;
  for (const auto& c : cols) {
    if (!s.empty()) s += ',';
    s.append(c.column).append("=").append(c.sql);
  }
  return s;
}

// An "update qvnkjkm set … where …" that also advances the versions of the rows it changes.
std::string Versioned(const std::string& update) {
  // The version assignment goes in before the first " where ", so "set 是否明细=1 where …" becomes
  // "set 是否明细=1,<version> where …". The update must contain that text, and no value in its set
  // list may contain it.
  const std::string::size_type where = update.find(" where ");
  return update.substr(0, where) + "," + AdvanceVersionSql() + update.substr(where);
}

}  // namespace

std::string InsertAccountSql(const AccountRecord& r) {
  std::string names = "科目ID";
  std::string values = SqlNumber(r.科目ID);
  for (const auto& c : SavedColumns(r)) {
    names.append(",").append(c.column);
    values.append(",").append(c.sql);
  }
  return "insert into qvnkjkm (" + names + ") values (" + values + ")";
}

std::string UpdateAccountSql(const AccountRecord& r) {
  return "update qvnkjkm set " + SetList(SavedColumns(r)) + " where 科目ID=" + SqlNumber(r.科目ID);
}

std::string UpdateShownAccountSql(const AccountRecord& r, std::optional<int64_t> shown) {
  return "update qvnkjkm set " + SetList(SavedColumns(r)) + "," + AdvanceVersionSql() + " where " +
         AsShown(r.科目ID, shown);
}

std::string CountSubAccountsSql(std::string_view parent) {
  const auto len = static_cast<long>(platform::CharLength(parent));
  // The strict > leaves the parent itself out: for 1001, the code 100101 counts and 1001 does not.
  return "select count(*) from qvnkjkm where " + CodeBeginsWith(parent) + " and len(科目编码)>" +
         SqlNumber(len);
}

std::string SetDetailFlagSql(std::string_view code, int32_t flag) {
  return "update qvnkjkm set 是否明细=" + SqlNumber(flag) + " where 科目编码=" + SqlText(code);
}

// The prefix reaches the saved account and deeper levels as well: with parent 1001, saving 100101
// also writes its settings to 100102 and 10010201.
std::string CopyInheritedSql(const AccountRecord& r, std::string_view parent) {
  return "update qvnkjkm set " + SetList(InheritedColumns(r)) + " where " + CodeBeginsWith(parent) +
         " and 科目编码<>" + SqlText(parent);
}

std::string InsertNewAccount(host::Database& db, host::IdAllocator& ids, const AccountRecord& r,
                             int32_t& new_id, int64_t& version) {
  int32_t id = 0;
  std::string err = ids.NewId("qvnkjkm", "科目ID", id);
  if (!err.empty()) return err;
  AccountRecord with_id = r;
  with_id.科目ID = id;
  err = RunStatement(db, InsertAccountSql(with_id));
  if (!err.empty()) return err;
  try {
    version = std::llround(QueryScalar(db, "select " + std::string(kRowVersionColumn) +
                                               " from qvnkjkm where 科目ID=" + SqlNumber(id))
                               .ToNumber());
  } catch (const StoreError& e) {
    return e.what();
  }
  // Set last, so the caller's new_id changes only once both the insert and the reading of the
  // version have succeeded.
  new_id = id;
  return "";
}

std::string UpdateStoredAccount(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                                const AccountRecord& r, std::string_view stored_code,
                                SaveVersions& v) {
  try {
    if (RunVersionedUpdate(db, UpdateShownAccountSql(r, v.shown), v.steps) == 0) {
      v.conflict = true;
      return "";
    }
    const std::string former = calc.ParentCode(std::string(stored_code), std::string(rule));
    if (former.empty()) return "";
    // Counted after the update, when the account already has its new code. If 100101 was the only
    // account under 1001 and became 100201, the count is 0 and 1001 turns into a detail account;
    // if it stayed under 1001, it is counted itself and the flag is left alone.
    const platform::Value count = QueryScalar(db, CountSubAccountsSql(former));
    if (platform::NumericValue(count.ToText()) > 0) return "";
    RunVersionedUpdate(db, Versioned(SetDetailFlagSql(former, 1)), v.steps);
    return "";
  } catch (const StoreError& e) {
    return e.what();
  }
}

std::string RepairParentAfterSave(host::Database& db, host::CodeRuleCalc& calc,
                                  std::string_view rule, const AccountRecord& r, bool stored,
                                  VersionSteps& steps) {
  const std::string parent = calc.ParentCode(r.科目编码, std::string(rule));
  if (parent.empty()) return "";
  try {
    // A new account skips this copy, so adding one leaves the settings of its siblings as they
    // are.
    if (stored) RunVersionedUpdate(db, Versioned(CopyInheritedSql(r, parent)), steps);
    RunVersionedUpdate(db, Versioned(SetDetailFlagSql(parent, 0)), steps);
    return "";
  } catch (const StoreError& e) {
    return e.what();
  }
}

}  // namespace QVN_J_RWT
