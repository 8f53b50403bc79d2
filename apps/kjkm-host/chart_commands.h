// The host's chart commands without a window: a new store from a template, export and
// import. Each writes what it did to out, failures to err, and answers the process's exit
// status.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace host {
class Database;
}

namespace kjkm_host {

// --new-store PATH --template NAME [--code-rule R]: 0 when the store was made, 1 when not
// (the reason on err; nothing was written).
int NewStoreCommand(const std::string& path, const std::string& template_name,
                    const std::string& rule, std::FILE* out, std::FILE* err);

// --export FILE [--store S]: 0 when the file was written, 1 when not.
int ExportCommand(host::Database& db, const std::string& file, std::FILE* out, std::FILE* err);

// --import FILE --store S [--update] [--dry-run]: each rejected row on a line of its own on
// out as "LINE:COLUMN: VALUE: REASON", then a summary. 0 when every row was taken (and,
// unless dry_run, written), 2 when rows were rejected (nothing written), 1 for any other
// failure (on err).
int ImportCommand(const std::shared_ptr<host::Database>& db, const std::string& file, bool update,
                  bool dry_run, std::FILE* out, std::FILE* err);

}  // namespace kjkm_host
