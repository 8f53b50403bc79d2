#include "apps/kjkm-host/chart_commands.h"

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_import.h"
#include "apps/chart/new_store.h"

namespace kjkm_host {

int NewStoreCommand(const std::string& path, const std::string& template_name,
                    const std::string& rule, std::FILE* out, std::FILE* err) {
  if (std::string e = chart::CreateStoreFromTemplate(path, template_name, rule); !e.empty()) {
    std::fprintf(err, "kjkm-host: %s\n", e.c_str());
    return 1;
  }
  std::fprintf(out, "已建立账套 %s（模板 %s，编码规则 %s）\n", path.c_str(), template_name.c_str(),
               rule.c_str());
  return 0;
}

int ExportCommand(host::Database& db, const std::string& file, std::FILE* out, std::FILE* err) {
  if (std::string e = chart::ExportChart(db, file); !e.empty()) {
    std::fprintf(err, "kjkm-host: %s\n", e.c_str());
    return 1;
  }
  std::fprintf(out, "已导出会计科目到 %s\n", file.c_str());
  return 0;
}

int ImportCommand(const std::shared_ptr<host::Database>& db, const std::string& file, bool update,
                  bool dry_run, std::FILE* out, std::FILE* err) {
  chart::ImportOptions options;
  options.update = update;
  options.dry_run = dry_run;
  const chart::ImportResult r = chart::ImportChartFile(db, file, options);
  if (!r.error.empty()) {
    std::fprintf(err, "kjkm-host: %s\n", r.error.c_str());
    return r.ExitStatus();
  }
  for (const chart::Rejection& x : r.rejected)
    std::fprintf(out, "%s\n", chart::FormatRejection(x).c_str());
  if (!r.rejected.empty())
    std::fprintf(out, "共 %zu 行，%zu 行被拒绝，未写入任何科目\n", r.rows, r.rejected.size());
  else if (dry_run)
    std::fprintf(out, "共 %zu 行，全部可以导入（新增 %zu，更新 %zu）；未写入\n", r.rows, r.added,
                 r.updated);
  else
    std::fprintf(out, "共 %zu 行，已导入（新增 %zu，更新 %zu）\n", r.rows, r.added, r.updated);
  return r.ExitStatus();
}

}  // namespace kjkm_host
