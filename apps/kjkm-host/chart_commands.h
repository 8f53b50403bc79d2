// The host's chart commands without a window: a new store from a template (--new-store),
// export (--export) and import (--import). Each tells out what it did and err what failed,
// and answers the process's exit status (command_line.h).
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "apps/chart/store_firm.h"
#include "apps/kjkm-host/command_line.h"
#include "apps/kjkm-host/log_file.h"

namespace host {
class Database;
}

namespace kjkm_host {

// True when the options ask for one of the chart commands.
bool IsChartCommand(const Options& options);

// Runs the chart command the options ask for; the store of --export is the one the options
// name (the default store when none), that of --import must exist. log_pdf writes the PDF
// of --log --export (log_file.h; none: a PDF is refused).
int RunChartCommand(const Options& options, std::ostream& out, std::ostream& err,
                    const LogPdfWriter& log_pdf = {});

// --new-store: kExitOk when the store was made, kExitFailed when not (nothing written).
// The firm (--company, --start) is kept in the store when given.
int NewStoreCommand(const std::string& path, const std::string& template_name,
                    const std::string& rule, std::ostream& out, std::ostream& err,
                    const chart::StoreFirm& firm = {});

// --export: kExitOk when the file was written, kExitFailed when not; kExitUsage, the file
// left as it is, when it would overwrite a store (StoreTargetProblem against db's store).
int ExportCommand(host::Database& db, const std::string& file, std::ostream& out,
                  std::ostream& err);

// --import: each rejected row on a line of its own on out as "LINE:COLUMN: VALUE: REASON",
// then a summary. kExitOk when every row was taken (and, unless dry_run, written),
// kExitRejected when rows were rejected (nothing written), kExitFailed for any other
// failure (on err); a dry run whose rows all pass the check on a store that cannot be
// written (Database::IsReadOnly) says they pass, names the store's refusal on err and
// answers kExitFailed.
int ImportCommand(const std::shared_ptr<host::Database>& db, const std::string& file, bool update,
                  bool dry_run, std::ostream& out, std::ostream& err);

// --grant ROLE --as LEVEL: kExitOk when the server role has exactly the rights of LEVEL on
// the store; kExitFailed when refused (SQLite, an unknown role, a session that may not grant)
// or the server refused a grant (nothing changed).
int GrantCommand(host::Database& db, const std::string& role, const std::string& level,
                 std::ostream& out, std::ostream& err);

}  // namespace kjkm_host
