// Whether a file the host is about to write (a report, an export) would overwrite a store.
// The command line refuses such a target with kExitUsage; the window's choosers refuse it
// and ask again (file_chooser.h).
#pragma once

#include <string>

namespace kjkm_host {

// "" when target may be written while store is open; otherwise why not, naming target:
//   - target is the store file, or names it through a symbolic or hard link;
//   - target is one of the files SQLite keeps beside the store (STORE-wal, STORE-shm,
//     STORE-journal), whether it exists yet or not;
//   - target is an existing SQLite database file (any store, not only this one).
// store is the store as opened (Database::DisplayName()); a server address or ":memory:"
// has no file, and only the last check applies. Reads the file system, writes nothing.
std::string StoreTargetProblem(const std::string& store, const std::string& target);

}  // namespace kjkm_host
