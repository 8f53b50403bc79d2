// The host's store: the SQLite file it works on, created as the demo store on first
// start, and the system object the account list control is given.
#pragma once

#include <memory>
#include <string>

#include "host/Database.h"
#include "host/SystemObject.h"

namespace kjkm_host {

// The store used when the command line names none, in the working folder.
inline constexpr const char* kDefaultStore = "demo-store.db";

struct Store {
  std::shared_ptr<host::Database> database;  // null when error is set
  bool created = false;                      // the demo store was written just now
  std::string error;                         // "" on success
};

// Opens the SQLite store at path; when no file is there yet, first writes the demo store
// (demostore::WriteDemoStoreFile) to it. On failure error tells why and database is null.
Store OpenStore(const std::string& path);

// The system object over database: the code rule as host parameter (12, 15) and the
// environment path (the base folder of the control's status files) set.
std::shared_ptr<host::SystemObject> MakeSystemObject(std::shared_ptr<host::Database> database,
                                                     const std::string& code_rule,
                                                     const std::string& status_folder);

}  // namespace kjkm_host
