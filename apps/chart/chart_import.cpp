#include "apps/chart/chart_import.h"

#include "apps/chart/csv_read.h"
#include "apps/chart/import_write.h"
#include "apps/chart/store_settings.h"
#include "apps/chart/store_snapshot.h"
#include "apps/chart/text_decode.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/operation_log.h"
#include "platform/files.h"

namespace chart {
namespace {

void Tell(const ImportOptions& o, std::string_view stage, std::size_t done, std::size_t total) {
  if (o.progress) o.progress(stage, total ? static_cast<int>(done * 100 / total) : 100);
}

// A store that keeps no rule gets the first write's upgrade with the rows (result.upgraded).
std::string WritePlan(const std::shared_ptr<host::Database>& db, const ImportPlan& plan,
                      const StoreCodeRule& rule, const ImportOptions& o, ImportResult& result) {
  if (!rule.stored || !host::HasOperationLog(*db))
    if (std::string e = QVN_J_RWT::MakeStoreCurrent(*db, &result.upgraded); !e.empty()) return e;
  return WritePlanStatements(
      db, plan, [&](std::size_t done, std::size_t total) { Tell(o, "正在写入", done, total); });
}

// Checks the rows against the store and, when every row is taken and this is no dry run,
// writes them, all in one transaction: what is checked is what is written on, as no other
// writer can change the store in between. Fills result; answers "" or the error text (the
// transaction then rolled back).
std::string CheckAndWrite(const std::shared_ptr<host::Database>& db, const ChartTable& table,
                          const StoreCodeRule& rule, const ImportOptions& o, ImportResult& result) {
  if (!db->BeginTrans()) return db->LastError().Description();
  ImportPlan plan;
  try {
    plan = PlanImport(table, LoadSnapshot(*db), rule.rule, o.update);
  } catch (const QVN_J_RWT::StoreError& e) {
    db->RollbackTrans();
    return e.what();
  }
  result.rows = plan.rows;
  result.rejected = std::move(plan.rejections);
  result.added = plan.inserts.size();
  result.updated = plan.updates.size();
  if (!result.rejected.empty() || o.dry_run) {
    db->RollbackTrans();
    return {};
  }
  std::string e = WritePlan(db, plan, rule, o, result);
  if (e.empty() && !db->CommitTrans()) e = db->LastError().Description();
  if (!e.empty()) {
    db->RollbackTrans();
    result.upgraded = false;
    return e;
  }
  result.written = true;
  return {};
}

}  // namespace

int ImportResult::ExitStatus() const {
  if (!error.empty()) return 1;
  return rejected.empty() ? 0 : 2;
}

ImportResult ImportChartText(const std::shared_ptr<host::Database>& db, std::string_view bytes,
                             const ImportOptions& options) {
  ImportResult result;
  ChartTable table;
  const std::string text = DecodeChartText(bytes);
  if (!ReadChartCsv(text, table, result.error, [&](std::size_t done, std::size_t total) {
        Tell(options, "正在读取文件", done, total);
      }))
    return result;
  if (result.error = HeaderProblem(table); !result.error.empty()) return result;
  // Read before the transaction: on a server store a failed lookup (a store without the
  // settings table) would end the transaction it ran in.
  const StoreCodeRule rule = ReadStoreCodeRule(*db);
  if (result.error = rule.error; !result.error.empty()) return result;
  Tell(options, "正在检查", 0, 1);
  result.error = CheckAndWrite(db, table, rule, options, result);
  return result;
}

ImportResult ImportChartFile(const std::shared_ptr<host::Database>& db, const std::string& path,
                             const ImportOptions& options) {
  std::string bytes;
  try {
    bytes = platform::ReadWholeFile(path);
  } catch (const std::exception& e) {
    ImportResult r;
    r.error = "无法读取文件 " + path + "：" + e.what();
    return r;
  }
  return ImportChartText(db, bytes, options);
}

}  // namespace chart
