/*
 * Turns a checked plan into writes on the store and supplies the transaction such writes run in.
 * WritePlanStatements stops at its first error and returns the text without rolling back;
 * InTransaction takes a non-empty text from its body as the signal to roll back.
 */
#include "apps/chart/import_write.h"

#include "control/account/account_record.h"
#include "control/account/account_save.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/IdAllocator.h"

namespace chart {
namespace {

// The columns of an inserted account: 科目ID, then those of a save.
std::vector<std::string> InsertColumns() {
  // This order must match the row source in WritePlanStatements, which puts the id first and then
  // appends the saved values.
  std::vector<std::string> columns = {"科目ID"};
  const std::vector<std::string>& saved = QVN_J_RWT::SavedColumnNames();
  columns.insert(columns.end(), saved.begin(), saved.end());
  return columns;
}

}  // namespace

std::string WritePlanStatements(const std::shared_ptr<host::Database>& db, const ImportPlan& plan,
                                const WriteProgress& progress) {
  const std::size_t total = plan.inserts.size() + plan.updates.size();
  std::size_t done = 0;
  auto step = [&] {
    // Reports at each 1000th account and at the last one: 2500 accounts give 1000, 2000 and 2500.
    if (progress && (++done % 1000 == 0 || done == total)) progress(done, total);
  };
  int32_t id = 0;
  if (!plan.inserts.empty()) {
    host::IdAllocator ids;
    ids.Database(db);
    if (std::string e = ids.NewId("qvnkjkm", "科目ID", id); !e.empty()) return e;
  }
  std::size_t next = 0;
  const host::RowSource rows = [&](platform::ValueArray::Row& row) {
    if (next == plan.inserts.size()) return false;
    row.clear();
    // The id uses next before the following line advances it: with a first id of 500, three
    // inserts get 500, 501 and 502.
    row.emplace_back(static_cast<double>(id + static_cast<int32_t>(next)));
    QVN_J_RWT::AppendSavedValues(plan.inserts[next++], row);
    step();
    return true;
  };
  // Calls the row source until it answers false; a negative result means failure.
  if (!plan.inserts.empty() && db->InsertRows("qvnkjkm", InsertColumns(), rows) < 0)
    return db->LastError().Description();
  for (const QVN_J_RWT::AccountRecord& rec : plan.updates) {
    if (std::string e = QVN_J_RWT::RunStatement(*db, QVN_J_RWT::UpdateAccountSql(rec)); !e.empty())
      return e;
    step();
  }
  for (const std::string& parent : plan.parents_to_mark)
    if (std::string e = QVN_J_RWT::RunStatement(*db, QVN_J_RWT::SetDetailFlagSql(parent, 0));
        !e.empty())
      return e;
  return {};
}

std::string InTransaction(host::Database& db, const std::function<std::string()>& body) {
  if (!db.BeginTrans()) return db.LastError().Description();
  std::string e = body();
  if (e.empty() && !db.CommitTrans()) e = db.LastError().Description();
  // Reached both when body reports an error and when the commit itself fails.
  if (!e.empty()) db.RollbackTrans();
  return e;
}

}  // namespace chart
