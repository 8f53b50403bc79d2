/*
 * Builds a new store from a chart template and hands every outcome back as text, with "" for
 * success, so each step can return the first message it meets. CreateStoreFromTemplate checks its
 * input, rehearses the build in memory, and only then opens the target and runs the same
 * BuildStore there, followed by the firm's settings. One transaction covers all writes to the
 * target, and a failed file store is deleted afterwards.
 */
#include "apps/chart/new_store.h"

#include <filesystem>

#include "apps/chart/import_write.h"
#include "apps/chart/store_settings.h"
#include "apps/chart/store_snapshot.h"
#include "apps/chart/templates.h"
#include "apps/demostore/demo_store.h"
#include "apps/demostore/sqlite_file.h"
#include "apps/demostore/store_setup.h"
#include "control/account/code_rule.h"
#include "control/account/schema.h"
#include "control/account/store_log.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/store_address.h"

namespace chart {
namespace {

std::string RunAll(host::Database& db, const std::vector<std::string>& statements) {
  // Stops at the first failing statement. The earlier ones have already run, so undoing them is
  // left to the surrounding transaction.
  for (const std::string& s : statements)
    if (std::string e = QVN_J_RWT::RunStatement(db, s); !e.empty()) return e;
  return {};
}

std::string TemplateRefusal(std::string_view name, std::string_view rule, const Rejection& r) {
  return "模板 " + std::string(name) + " 不适用于编码规则 " + std::string(rule) + "：第 " +
         std::to_string(r.line) + " 行 " + r.value + " " + r.reason;
}

// Builds the store in a throw-away store in memory: the checks of rule and template
// without touching the target.
std::string TryInMemory(std::string_view template_name, std::string_view rule) {
  auto db = std::make_shared<host::Database>();
  if (!db->Open(":memory:")) return db->LastError().Description();
  // BuildStore needs an open transaction here as well. The rehearsal store disappears with its
  // last shared_ptr, so nothing has to be cleaned up.
  return InTransaction(*db, [&] { return BuildStore(db, template_name, rule); });
}

// Opens the new store at target in db: a file that is not there yet, created (when that
// fails nothing is left and the folder's reason is added), or a server database that holds
// no table yet. "" or the message, naming a server store without its password.
std::string OpenNewStore(host::Database& db, const std::string& target, bool server) {
  std::error_code ec;
  // With ec given, a failing lookup does not throw. It counts as "not there", and the Open below
  // then reports the problem.
  if (!server && std::filesystem::exists(target, ec)) return "文件已存在：" + target;
  if (!db.Open(target, {.create = true})) {
    std::string e = db.LastError().Description();  // names a server store as shown
    // A server store returns before the folder check and the file removal, which only make sense
    // for a path on disk.
    if (server) return "无法建立账套：" + e;
    if (std::string why = demostore::FolderRefusal(target); !why.empty()) e += ": " + why;
    demostore::RemoveNewStoreFiles(target);
    return "无法建立账套 " + target + "：" + e;
  }
  if (!server) return {};
  bool holds_tables = false;
  std::string e = demostore::ServerStoreHoldsTables(db, holds_tables);
  // holds_tables counts only when the query itself succeeded; otherwise its error text is kept as
  // the reason.
  if (e.empty() && holds_tables) e = "数据库中已有数据表，新账套只能建在空数据库中";
  return e.empty() ? e : "无法建立账套 " + db.DisplayName() + "：" + e;
}

}  // namespace

std::string BuildStore(const std::shared_ptr<host::Database>& db, std::string_view template_name,
                       std::string_view rule) {
  // The name is resolved before the first statement, so an unknown template writes nothing.
  const auto id = FindTemplate(template_name);
  if (!id)
    return "没有名为 " + std::string(template_name) + " 的模板（可选：" + TemplateNameList() + "）";
  if (std::string e = RunAll(*db, QVN_J_RWT::SchemaStatements()); !e.empty()) return e;
  if (std::string e = QVN_J_RWT::CreateStoreLog(*db); !e.empty()) return e;
  if (std::string e = RunAll(*db, demostore::LookupTableStatements()); !e.empty()) return e;
  if (std::string e = WriteStoreCodeRule(*db, rule); !e.empty()) return e;
  try {
    // The snapshot is read from the store just filled, so the lookup tables must be in place
    // first: a category name missing from the snapshot gets its row rejected.
    const ImportPlan plan = PlanImport(TemplateChart(*id), LoadSnapshot(*db), rule, false);
    // A single rejected row refuses the whole template, and only the first one is reported.
    if (!plan.rejections.empty()) return TemplateRefusal(template_name, rule, plan.rejections[0]);
    return WritePlanStatements(db, plan);
  } catch (const QVN_J_RWT::StoreError& e) {
    return e.what();
  }
}

std::string CreateStoreFromTemplate(const std::string& target, std::string_view template_name,
                                    std::string_view rule, const StoreFirm& firm) {
  if (std::string e = QVN_J_RWT::NewStoreCodeRuleProblem(rule); !e.empty()) return e;
  if (std::string e = FirmNameProblem(firm.name); !e.empty()) return e;
  if (std::string e = StartPeriodProblem(firm.start); !e.empty()) return e;
  if (std::string e = TryInMemory(template_name, rule); !e.empty()) return e;
  const bool server = host::IsServerAddress(target);
  auto db = std::make_shared<host::Database>();
  if (std::string e = OpenNewStore(*db, target, server); !e.empty()) return e;
  db->NextOperation("建账（模板 " + std::string(template_name) + "，编码规则 " + std::string(rule) +
                    "）");
  std::string e = InTransaction(*db, [&] {
    // The firm goes last because its rows belong in the settings table, which must exist by then.
    // Its error rolls back the whole build too.
    if (std::string built = BuildStore(db, template_name, rule); !built.empty()) return built;
    return WriteStoreFirm(*db, firm);
  });
  if (e.empty()) return {};
  // The name is taken while the store is still open, and the store is closed before its files are
  // removed, since Windows can refuse to delete an open file.
  const std::string name = db->DisplayName();
  db->Close();
  if (!server) demostore::RemoveNewStoreFiles(target);  // a server store's writes rolled back
  return "无法建立账套 " + name + "：" + e;
}

}  // namespace chart
