// The host's store: the file it works on (created as the demo store on first start when
// the command line names none), and the system object the account list control is given.
#pragma once

#include <memory>
#include <string>

#include "host/Database.h"
#include "host/SystemObject.h"

namespace kjkm_host {

// The store used when the command line names none, in the working folder.
inline constexpr const char* kDefaultStore = "demo-store.db";

// What OpenStore does when no store is at the path.
enum class MissingStore {
  Refuse,      // an error that says how to get a store
  CreateDemo,  // write the demo store there first (the default store on first start)
};

struct Store {
  std::shared_ptr<host::Database> database;  // null when error is set
  bool created = false;                      // the demo store was written just now
  bool read_only = false;                    // the store can be read but not changed
  std::string name;   // the store as it may be shown: the path, or the server address
                      // without its password
  std::string error;  // "" on success
};

// True when store names a store file, whose presence the file system answers; false for a
// PostgreSQL server address (host::IsServerAddress). The one place the host decides it.
bool IsFileStore(const std::string& store);

// Opens the store at path, as missing says when there is no file. Nothing in an existing
// file is changed by opening it: a file that is not a chart-of-accounts store (no account
// table, not an SQLite file, empty) is refused as it is; one that cannot be written is
// opened read-only. A server database that holds no table yet gets the demo store (as a
// new default file does); one with tables but no account table is refused as it is. On
// failure error tells why, naming the store without a password, and database is null.
Store OpenStore(const std::string& path, MissingStore missing);

// The system object over database: the code rule as host parameter (12, 15) and the
// environment path (the base folder of the control's status files) set.
std::shared_ptr<host::SystemObject> MakeSystemObject(std::shared_ptr<host::Database> database,
                                                     const std::string& code_rule,
                                                     const std::string& status_folder);

}  // namespace kjkm_host
