#include "apps/kjkm-host/chart_commands.h"

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_import.h"
#include "apps/chart/new_store.h"
#include "apps/kjkm-host/startup.h"

namespace kjkm_host {

bool IsChartCommand(const Options& options) {
  return !options.new_store.empty() || !options.export_file.empty() || !options.import_file.empty();
}

int RunChartCommand(const Options& options, std::ostream& out, std::ostream& err) {
  if (!options.new_store.empty())
    return NewStoreCommand(options.new_store, options.template_name, CodeRuleToUse(options), out,
                           err);
  const Store store = OpenStoreFor(options);
  if (!store.error.empty()) {
    ReportStartupError(store.error, false, err);
    return kExitFailed;
  }
  if (store.created) out << "Created the demo store " << store.name << "\n";
  if (!options.export_file.empty())
    return ExportCommand(*store.database, options.export_file, out, err);
  return ImportCommand(store.database, options.import_file, options.update, options.dry_run, out,
                       err);
}

int NewStoreCommand(const std::string& path, const std::string& template_name,
                    const std::string& rule, std::ostream& out, std::ostream& err) {
  if (std::string e = chart::CreateStoreFromTemplate(path, template_name, rule); !e.empty()) {
    err << "kjkm-host: " << e << "\n";
    return kExitFailed;
  }
  out << "已建立账套 " << path << "（模板 " << template_name << "，编码规则 " << rule << "）\n";
  return kExitOk;
}

int ExportCommand(host::Database& db, const std::string& file, std::ostream& out,
                  std::ostream& err) {
  if (std::string e = chart::ExportChart(db, file); !e.empty()) {
    err << "kjkm-host: " << e << "\n";
    return kExitFailed;
  }
  out << "已导出会计科目到 " << file << "\n";
  return kExitOk;
}

int ImportCommand(const std::shared_ptr<host::Database>& db, const std::string& file, bool update,
                  bool dry_run, std::ostream& out, std::ostream& err) {
  chart::ImportOptions options;
  options.update = update;
  options.dry_run = dry_run;
  const chart::ImportResult r = chart::ImportChartFile(db, file, options);
  if (!r.error.empty()) {
    err << "kjkm-host: " << r.error << "\n";
    return kExitFailed;
  }
  for (const chart::Rejection& x : r.rejected) out << chart::FormatRejection(x) << "\n";
  if (!r.rejected.empty()) {
    out << "共 " << r.rows << " 行，" << r.rejected.size() << " 行被拒绝，未写入任何科目\n";
    return kExitRejected;
  }
  // The check does not write, so only the store can tell that the write would be refused.
  const bool refused = dry_run && db->IsReadOnly();
  out << "共 " << r.rows << " 行，"
      << (refused   ? "全部通过检查"
          : dry_run ? "全部可以导入"
                    : "已导入")
      << "（新增 " << r.added << "，更新 " << r.updated << "）"
      << (refused ? "；但账套只读，不能导入" : "") << (dry_run ? "；未写入" : "") << "\n";
  return refused ? kExitFailed : kExitOk;
}

}  // namespace kjkm_host
