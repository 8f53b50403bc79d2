/*
 * Runs the chart commands of the command line without a window and turns each result into text on
 * out or err and an exit status. RunChartCommand picks one command by a fixed order of tests:
 * making a store comes first, since it needs no open one, and the others share the store that
 * OpenStoreFor gives them. The functions keep no state between calls; they hand the work to the
 * chart and host functions and read a non-empty error string as failure.
 */
#include "apps/kjkm-host/chart_commands.h"

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_import.h"
#include "apps/chart/new_store.h"
#include "apps/chart/store_settings.h"
#include "apps/kjkm-host/log_commands.h"
#include "apps/kjkm-host/rule_command.h"
#include "apps/kjkm-host/startup.h"
#include "apps/kjkm-host/store_target.h"
#include "control/account/store_log.h"
#include "host/Database.h"
#include "host/store_address.h"
#include "host/store_roles.h"
#include "platform/text.h"

namespace kjkm_host {

// Has to cover each command RunChartCommand can run. The import is that function's last step and
// has no test of its own, so options that ask for no command would end there as an import with an
// empty file name.
bool IsChartCommand(const Options& options) {
  return !options.new_store.empty() || !options.export_file.empty() ||
         !options.import_file.empty() || !options.change_rule.empty() || options.verify_log ||
         options.log || !options.grant_role.empty();
}

int RunChartCommand(const Options& options, std::ostream& out, std::ostream& err,
                    const LogPdfWriter& log_pdf) {
  if (!options.new_store.empty())
    return NewStoreCommand(options.new_store, options.template_name, CodeRuleToUse(options), out,
                           err, {options.company, options.start_period});
  const Store store = OpenStoreFor(options);
  if (!store.error.empty()) {
    ReportStartupError(store.error, err);
    return kExitFailed;
  }
  if (store.created) out << "Created the demo store " << store.name << "\n";
  // Set before any command runs, so that log entries written by a rule change or an import can
  // carry the clerk's name.
  store.database->OperatorName(options.operator_name);
  if (options.verify_log) return VerifyLogCommand(*store.database, out, err);
  if (!options.grant_role.empty())
    return GrantCommand(*store.database, options.grant_role, options.grant_level, out, err);
  // Tested before export_file, because --log takes its output file from the same option: with both
  // given, the log is exported and not the chart.
  if (options.log)
    return LogCommand(*store.database,
                      {.clerk = options.operator_name,
                       .from = options.log_from,
                       .to = options.log_to,
                       .code_prefix = options.log_code,
                       .action = options.log_action},
                      options.export_file, out, err, log_pdf);
  if (!options.export_file.empty())
    return ExportCommand(*store.database, options.export_file, out, err);
  if (!options.change_rule.empty())
    return ChangeRuleCommand(*store.database, options.change_rule, options.dry_run,
                             options.map_file, out, err);
  return ImportCommand(store.database, options.import_file, options.update, options.dry_run, out,
                       err);
}

int NewStoreCommand(const std::string& path, const std::string& template_name,
                    const std::string& rule, std::ostream& out, std::ostream& err,
                    const chart::StoreFirm& firm) {
  if (std::string e = chart::CreateStoreFromTemplate(path, template_name, rule, firm); !e.empty()) {
    err << "kjkm-host: " << e << "\n";
    return kExitFailed;
  }
  out << "已建立账套 " << host::StoreDisplayName(path) << "（模板 " << template_name
      << "，编码规则 " << rule;
  // The firm went to CreateStoreFromTemplate as given; trimming here serves the message, and an
  // empty field leaves out its part.
  if (!firm.name.empty()) out << "，单位名称 " << platform::Trim(firm.name);
  if (!firm.start.empty()) out << "，启用期间 " << platform::Trim(firm.start);
  out << "）\n";
  return kExitOk;
}

int ExportCommand(host::Database& db, const std::string& file, std::ostream& out,
                  std::ostream& err) {
  // Comes before ExportChart touches the file: a target that is a store is a usage error, while an
  // export that fails later answers kExitFailed.
  if (std::string e = StoreTargetProblem(db.DisplayName(), file); !e.empty()) {
    err << "kjkm-host: " << e << "\n";
    return kExitUsage;
  }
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
  // Rejections decide before the read-only check below. With 10 rows of which 2 are rejected, two
  // lines and the summary go to out and the answer is kExitRejected, in a dry run too.
  if (!r.rejected.empty()) {
    out << "共 " << r.rows << " 行，" << r.rejected.size() << " 行被拒绝，未写入任何科目\n";
    return kExitRejected;
  }
  // A dry run writes nothing: only the store can tell that the write would be refused.
  const bool refused = dry_run && db->IsReadOnly();
  out << "共 " << r.rows << " 行，"
      << (refused   ? "全部通过检查"
          : dry_run ? "全部可以导入"
                    : "已导入")
      << "（新增 " << r.added << "，更新 " << r.updated << "）" << (dry_run ? "；未写入" : "")
      << "\n";
  if (r.upgraded) out << chart::UpgradeNote() << "\n";
  // The summary is already on out here; a refused dry run adds the store's reason on err, so a
  // script sees failure although each row passed.
  if (!refused) return kExitOk;
  err << "kjkm-host: " << chart::ReadOnlyRefusal(*db) << "\n";
  return kExitFailed;
}

int GrantCommand(host::Database& db, const std::string& role, const std::string& level,
                 std::ostream& out, std::ostream& err) {
  // The level is parsed before the store is asked for anything, so a mistyped word changes no
  // rights and answers kExitUsage.
  const std::optional<host::StoreRole> as = host::StoreRoleNamed(level);
  if (!as) {
    err << "kjkm-host: --as takes viewer, editor or admin, not " << level << "\n";
    return kExitUsage;
  }
  if (std::string e = host::GrantStoreRole(db, QVN_J_RWT::StoreRoleTables(), role, *as);
      !e.empty()) {
    err << "kjkm-host: " << e << "\n";
    return kExitFailed;
  }
  out << "已授予角色 " << role << " 账套 " << db.DisplayName() << " 的" << host::StoreRoleTitle(*as)
      << "权限（" << level << "）\n";
  return kExitOk;
}

}  // namespace kjkm_host
