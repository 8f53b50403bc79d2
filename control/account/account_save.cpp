/*
 * Builds the statements that insert, update and re-flag account rows and runs them step by step
 * for a save. After InsertNewAccount or UpdateStoredAccount has written the row,
 * RepairParentAfterSave settles the parent of the new code, while UpdateStoredAccount itself
 * settles the parent that the old code left behind. The first error ends a step and comes back as
 * text, with earlier statements already run, so the caller's rollback has to undo them.
 */
#include "control/account/account_save.h"

#include "control/account/code_prefix.h"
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

}  // namespace

std::string InsertAccountSql(const AccountRecord& r) {
  // The id is put in front by hand because SavedColumns also feeds the update, where the id
  // belongs in the where clause only.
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

std::string CountSubAccountsSql(std::string_view parent) {
  // Counted in characters, as len() counts them, not in bytes. Parent "1001" gives len(科目编码)>4,
  // which leaves the parent itself out of the count.
  const auto len = static_cast<long>(platform::CharLength(parent));
  return "select count(*) from qvnkjkm where " + CodeBeginsWith(parent) + " and len(科目编码)>" +
         SqlNumber(len);
}

std::string SetDetailFlagSql(std::string_view code, int32_t flag) {
  return "update qvnkjkm set 是否明细=" + SqlNumber(flag) + " where 科目编码=" + SqlText(code);
}

std::string CopyInheritedSql(const AccountRecord& r, std::string_view parent) {
  return "update qvnkjkm set " + SetList(InheritedColumns(r)) + " where " + CodeBeginsWith(parent) +
         " and 科目编码<>" + SqlText(parent);
}

std::string InsertNewAccount(host::Database& db, host::IdAllocator& ids, const AccountRecord& r,
                             int32_t& new_id) {
  int32_t id = 0;
  std::string err = ids.NewId("qvnkjkm", "科目ID", id);
  if (!err.empty()) return err;
  AccountRecord with_id = r;
  with_id.科目ID = id;
  err = RunStatement(db, InsertAccountSql(with_id));
  // A failed insert leaves the caller's new_id untouched.
  if (err.empty()) new_id = id;
  return err;
}

std::string UpdateStoredAccount(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                                const AccountRecord& r, std::string_view stored_code) {
  // The update must come before the count: an account that has moved away no longer counts under
  // its former parent, while one that kept its code still does and so keeps the parent's flag at
  // 0.
  std::string err = RunStatement(db, UpdateAccountSql(r));
  if (!err.empty()) return err;
  const std::string former = calc.ParentCode(std::string(stored_code), std::string(rule));
  if (former.empty()) return "";
  platform::Value count;
  try {
    count = QueryScalar(db, CountSubAccountsSql(former));
  } catch (const StoreError& e) {
    // QueryScalar reports failure by throwing, but callers here expect text.
    return e.what();
  }
  if (platform::NumericValue(count.ToText()) > 0) return "";
  return RunStatement(db, SetDetailFlagSql(former, 1));
}

std::string RepairParentAfterSave(host::Database& db, host::CodeRuleCalc& calc,
                                  std::string_view rule, const AccountRecord& r, bool stored) {
  // Taken from the code just saved, not from the stored one as in UpdateStoredAccount.
  const std::string parent = calc.ParentCode(r.科目编码, std::string(rule));
  if (parent.empty()) return "";
  if (stored) {
    std::string err = RunStatement(db, CopyInheritedSql(r, parent));
    if (!err.empty()) return err;
  }
  return RunStatement(db, SetDetailFlagSql(parent, 0));
}

}  // namespace QVN_J_RWT
