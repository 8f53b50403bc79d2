// Setting a store up for the programs: the demo store written to a store that is new, on
// either engine. A store is named as host::Database::Open takes it: a file path, or a
// PostgreSQL server address (host::IsServerAddress).
#pragma once

#include <string>
#include <vector>

namespace host {
class Database;
}

namespace demostore {

// What EnsureDemoStore did.
struct StoreSetup {
  bool created = false;  // the demo store was written just now
  std::string name;      // the store as it may be shown: the path, or the server address
                         // without its password
  std::string error;     // "" on success; else why, naming the store as name does
};

// Writes the demo store to `store` when it is new, and leaves any other store as it is:
// a file path where no file is yet is written as WriteDemoStoreFile writes it; a server
// database that holds no table yet (just made with CREATE DATABASE) gets the schema and
// the demo chart through the database object, in one transaction (on failure nothing is
// left of it). A server that cannot be reached is an error; a store that exists is not
// checked here (opening it tells whether it is one).
StoreSetup EnsureDemoStore(const std::string& store);

// The part of EnsureDemoStore for an open server database: fills it when it holds no
// table, with the server's storage settings of ServerTableSettings between the schema and
// the rows. error: the store's text.
StoreSetup FillEmptyServerStore(host::Database& db);

// Whether the open server database holds any table yet in the schema a store's tables go
// to (its current schema): "" with holds set, else the store's text.
std::string ServerStoreHoldsTables(host::Database& db, bool& holds);

// PostgreSQL storage settings of the account table, run after its CREATE and before any
// row: half of each page is left free, so a change of a flag (是否使用, 是否明细) writes the
// new row version beside the old one and no index entry (a heap-only update); disabling a
// subtree of 10 000 accounts then rewrites no index.
const std::vector<std::string>& ServerTableSettings();

}  // namespace demostore
