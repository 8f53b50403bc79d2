/*
 * Runs the two log commands against an open store and turns each outcome into text and an exit
 * status. Results go to out, refusals and failures to err; a broken chain counts as a result, so
 * it goes to out with a status of its own. The listing command settles the export name before it
 * reads, so a bad name costs no query.
 */
#include "apps/kjkm-host/log_commands.h"

#include "apps/chart/log_export.h"
#include "apps/kjkm-host/command_line.h"
#include "apps/kjkm-host/store_target.h"
#include "host/Database.h"

namespace kjkm_host {

int VerifyLogCommand(host::Database& db, std::ostream& out, std::ostream& err) {
  if (!host::HasOperationLog(db)) {
    out << "账套 " << db.DisplayName() << " 还没有操作日志（它在第一次写入时建立）\n";
    return kExitOk;
  }
  const host::LogCheck check = host::VerifyOperationLog(db);
  // Tested before intact: a log that could not be read says nothing about its chain and must not
  // end as kExitLogBroken.
  if (!check.error.empty()) {
    err << "kjkm-host: 无法读取操作日志：" << check.error << "\n";
    return kExitFailed;
  }
  if (!check.intact) {
    out << "操作日志不完整：" << check.problem << "\n";
    return kExitLogBroken;
  }
  out << "操作日志完整：共 " << check.entries << " 条";
  // An empty log has no last entry, hence no hash to print.
  if (check.entries > 0) out << "，最后一条的哈希 " << check.last_hash;
  out << "\n";
  return kExitOk;
}

int LogCommand(host::Database& db, const host::LogFilter& filter, const std::string& export_file,
               std::ostream& out, std::ostream& err, const LogPdfWriter& pdf) {
  if (!export_file.empty()) {
    std::string e = StoreTargetProblem(db.DisplayName(), export_file);
    if (e.empty()) e = LogFileNameProblem(export_file);
    if (!e.empty()) {
      err << "kjkm-host: " << e << "\n";
      return kExitUsage;
    }
  }
  std::vector<host::LogEntry> entries;
  std::string error;
  // Without a log the query is skipped and entries stays empty, so the command lists or exports
  // zero entries and still succeeds.
  if (host::HasOperationLog(db) && !host::QueryOperationLog(db, filter, entries, error)) {
    err << "kjkm-host: 无法读取操作日志：" << error << "\n";
    return kExitFailed;
  }
  if (!export_file.empty()) {
    const LogListingFrame frame{db.DisplayName(), LogFilterText(filter)};
    if (std::string e = WriteLogFile(entries, frame, export_file, pdf); !e.empty()) {
      err << "kjkm-host: " << e << "\n";
      return kExitFailed;
    }
    out << "已导出 " << entries.size() << " 条操作日志到 " << export_file << "\n";
    return kExitOk;
  }
  for (const host::LogEntry& e : entries) out << chart::EntryLine(e) << "\n";
  out << "共 " << entries.size() << " 条\n";
  return kExitOk;
}

}  // namespace kjkm_host
