/*
 * Opens a store in steps and hands out its database only after the last check has passed.
 * OpenStore looks at the path, writes the demo store if asked to, opens the database, fills an
 * empty server store and then probes for the account table. Each failure returns at once with
 * error set, and database is still null because it is assigned at the very end. MakeSystemObject
 * then wraps an open database for the control.
 */
#include "apps/kjkm-host/store.h"

#include <sys/stat.h>

#include "apps/demostore/demo_store.h"
#include "apps/demostore/store_setup.h"
#include "host/store_address.h"

namespace kjkm_host {
namespace {

// What is at path: nothing, a folder, or something to try as a store file.
enum class AtPath { Nothing, Folder, File };

// stat follows symbolic links, so a link to a folder is a Folder and a dangling link is Nothing,
// as is a path that stat cannot reach.
AtPath WhatIsAt(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return AtPath::Nothing;
  return S_ISDIR(st.st_mode) ? AtPath::Folder : AtPath::File;
}

std::string MissingText(const std::string& path) {
  return "there is no store " + path +
         "; started without a store, kjkm-host creates the demo store " + kDefaultStore +
         " in the working folder";
}

// "" when the open database holds the account table, else why it is no store of ours.
std::string NotOurStore(host::Database& db) {
  // The condition matches no row, so nothing is counted, yet the statement still fails when the
  // table is missing; the answer is the error text, not the count.
  db.CreateCommand("select count(*) from qvnkjkm where 1 = 0").ExecuteScalar();
  return db.LastError().Description();
}

}  // namespace

bool IsFileStore(const std::string& store) { return !host::IsServerAddress(store); }

Store OpenStore(const std::string& path, MissingStore missing) {
  Store s;
  // A server address has no file to look at; File lets it pass both checks below.
  const AtPath at = IsFileStore(path) ? WhatIsAt(path) : AtPath::File;
  if (at == AtPath::Folder) {
    s.error = path + " is a folder, not a store file";
    return s;
  }
  if (at == AtPath::Nothing) {
    if (missing == MissingStore::Refuse) {
      s.error = MissingText(path);
      return s;
    }
    if (std::string e = demostore::WriteDemoStoreFile(path); !e.empty()) {
      s.error = "cannot create the demo store " + path + ": " + e;
      return s;
    }
    // Stays set if a later step fails, so callers test error before created.
    s.created = true;
  }
  auto db = std::make_shared<host::Database>();
  if (!db->Open(path)) {
    s.error = IsFileStore(path)
                  ? "cannot open the store " + path + ": " + db->LastError().Description()
                  : db->LastError().Description();  // names the server store
    return s;
  }
  // Later messages use this name, since path may hold the server's password.
  s.name = db->DisplayName();
  if (!IsFileStore(path)) {
    // Must come before NotOurStore, which would refuse a server database that has no tables yet.
    const demostore::StoreSetup filled = demostore::FillEmptyServerStore(*db);
    if (!filled.error.empty()) {
      s.error = "cannot create the demo store in " + s.name + ": " + filled.error;
      return s;
    }
    s.created = filled.created;
  }
  if (std::string why = NotOurStore(*db); !why.empty()) {
    s.error = s.name + " is not a chart-of-accounts store: " + why;
    return s;
  }
  s.read_only = db->IsReadOnly();
  s.database = std::move(db);
  return s;
}

std::shared_ptr<host::SystemObject> MakeSystemObject(std::shared_ptr<host::Database> database,
                                                     const std::string& code_rule,
                                                     const std::string& status_folder) {
  auto system = std::make_shared<host::SystemObject>(std::move(database));
  system->GetParameter(12, 15).Value(code_rule);
  system->Environment().Path(status_folder);
  return system;
}

}  // namespace kjkm_host
