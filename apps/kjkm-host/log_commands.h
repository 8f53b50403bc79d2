// The host's operation-log commands without a window: --verify-log (the chain checked) and
// --log (the entries that pass a filter, as lines or to a file).
#pragma once

#include <ostream>
#include <string>

#include "apps/kjkm-host/log_file.h"
#include "host/operation_log.h"

namespace host {
class Database;
}

namespace kjkm_host {

// Exit status of --verify-log when the chain is broken.
inline constexpr int kExitLogBroken = 3;

// kExitOk with the count and the last hash when the log is whole (or the store has none
// yet, said so); kExitLogBroken naming the first entry that breaks the chain; kExitFailed
// when the log cannot be read.
int VerifyLogCommand(host::Database& db, std::ostream& out, std::ostream& err);

// The entries that pass filter, one line each on out, then their count; with export_file
// they are written there instead (WriteLogFile, pdf writing a PDF; a PDF listing is titled
// with the store's DisplayName and the filter). kExitOk; kExitUsage, nothing read or
// written, when export_file names no format (LogFileNameProblem) or would overwrite a store
// (StoreTargetProblem); kExitFailed when the log cannot be read or the file written (the
// old file kept).
int LogCommand(host::Database& db, const host::LogFilter& filter, const std::string& export_file,
               std::ostream& out, std::ostream& err, const LogPdfWriter& pdf = {});

}  // namespace kjkm_host
