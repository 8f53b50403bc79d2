/*
 * Carries out a checked import plan as SQL: batched inserts, then one update per changed account,
 * then the detail flag of stored parents. WritePlanStatements stops at the first error text and
 * leaves the rollback to the caller, whose transaction must already be open. InTransaction
 * supplies such a transaction around a given body.
 */
#include "apps/chart/import_write.h"

#include <algorithm>

#include "control/account/account_save.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/IdAllocator.h"

namespace chart {
namespace {

// Rows per insert: one statement of many rows costs the store one parse instead of many.
constexpr std::size_t kRowsPerInsert = 200;

// One insert of rows [from, to) of the plan, ids counting up from first_id.
std::string InsertRowsSql(const std::vector<QVN_J_RWT::AccountRecord>& rows, std::size_t from,
                          std::size_t to, int32_t first_id) {
  // The column list comes from the first row alone, so SavedColumns must give the same columns in
  // the same order for every row of the batch.
  std::string sql = "insert into qvnkjkm (科目ID";
  for (const auto& c : QVN_J_RWT::SavedColumns(rows[from])) sql.append(",").append(c.column);
  sql += ") values ";
  for (std::size_t i = from; i < to; ++i) {
    sql += i == from ? "(" : ",(";
    sql += QVN_J_RWT::SqlNumber(first_id + static_cast<int32_t>(i - from));
    for (const auto& c : QVN_J_RWT::SavedColumns(rows[i])) sql.append(",").append(c.sql);
    sql += ')';
  }
  return sql;
}

}  // namespace

std::string WritePlanStatements(const std::shared_ptr<host::Database>& db, const ImportPlan& plan,
                                const WriteProgress& progress) {
  const std::size_t total = plan.inserts.size() + plan.updates.size();
  std::size_t done = 0;
  auto step = [&] {
    // With 2500 accounts this reports at 1000, 2000 and 2500. Without a callback, done is not
    // counted at all.
    if (progress && (++done % 1000 == 0 || done == total)) progress(done, total);
  };
  int32_t id = 0;
  if (!plan.inserts.empty()) {
    host::IdAllocator ids;
    ids.Database(db);
    // One id is fetched for the whole plan, and the rest count up from it.
    if (std::string e = ids.NewId("qvnkjkm", "科目ID", id); !e.empty()) return e;
  }
  for (std::size_t from = 0; from < plan.inserts.size(); from += kRowsPerInsert) {
    const std::size_t to = std::min(plan.inserts.size(), from + kRowsPerInsert);
    // If the first id is 501, the batch starting at row 200 starts at id 701.
    const std::string sql = InsertRowsSql(plan.inserts, from, to, id + static_cast<int32_t>(from));
    if (std::string e = QVN_J_RWT::RunStatement(*db, sql); !e.empty()) return e;
    for (std::size_t i = from; i < to; ++i) step();
  }
  for (const QVN_J_RWT::AccountRecord& rec : plan.updates) {
    if (std::string e = QVN_J_RWT::RunStatement(*db, QVN_J_RWT::UpdateAccountSql(rec)); !e.empty())
      return e;
    step();
  }
  // Runs after the updates, so a parent that was itself updated still ends with 0. These
  // statements are not part of the progress total.
  for (const std::string& parent : plan.parents_to_mark)
    if (std::string e = QVN_J_RWT::RunStatement(*db, QVN_J_RWT::SetDetailFlagSql(parent, 0));
        !e.empty())
      return e;
  return {};
}

std::string InTransaction(host::Database& db, const std::function<std::string()>& body) {
  if (!db.BeginTrans()) return db.LastError().Description();
  std::string e = body();
  // The error text is read before the rollback, which could replace it.
  if (e.empty() && !db.CommitTrans()) e = db.LastError().Description();
  if (!e.empty()) db.RollbackTrans();
  return e;
}

}  // namespace chart
