#include "apps/chart/import_write.h"

#include "control/account/account_save.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/IdAllocator.h"

namespace chart {

std::string WritePlanStatements(const std::shared_ptr<host::Database>& db, const ImportPlan& plan,
                                const WriteProgress& progress) {
  const std::size_t total = plan.inserts.size() + plan.updates.size();
  std::size_t done = 0;
  auto step = [&] {
    if (progress && (++done % 1000 == 0 || done == total)) progress(done, total);
  };
  int32_t id = 0;
  if (!plan.inserts.empty()) {
    host::IdAllocator ids;
    ids.Database(db);
    if (std::string e = ids.NewId("qvnkjkm", "科目ID", id); !e.empty()) return e;
  }
  for (QVN_J_RWT::AccountRecord rec : plan.inserts) {
    rec.科目ID = id++;
    if (std::string e = QVN_J_RWT::RunStatement(*db, QVN_J_RWT::InsertAccountSql(rec)); !e.empty())
      return e;
    step();
  }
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
  if (!e.empty()) db.RollbackTrans();
  return e;
}

}  // namespace chart
