/*
 * Puts the demo store where no store is yet, going by the kind of name: a file is written
 * directly, a server database is opened and filled through the database object. EnsureDemoStore
 * makes that choice and adds the context to error texts, while FillEmptyServerStore does the
 * server's part in one transaction. A store already there comes back with created false and no
 * error.
 */
#include "apps/demostore/store_setup.h"

#include <sys/stat.h>

#include "apps/demostore/demo_store.h"
#include "control/account/schema.h"
#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "host/store_address.h"

namespace demostore {
namespace {

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

const std::vector<std::string>& ServerTableSettings() {
  static const std::vector<std::string> settings = {"ALTER TABLE qvnkjkm SET (fillfactor = 50)"};
  return settings;
}

std::string ServerStoreHoldsTables(host::Database& db, bool& holds) {
  // The session looks names up in pg_catalog first, so current_schema() is pg_catalog.
  const double tables =
      db.CreateCommand("select count(*) from information_schema.tables where table_schema = " +
                       QVN_J_RWT::SqlText(db.Server().schema))
          .ExecuteScalar()
          .ToNumber();
  // After a failed query holds means nothing, so callers test the returned text first.
  holds = tables > 0;
  return db.LastError().Description();
}

StoreSetup FillEmptyServerStore(host::Database& db) {
  StoreSetup out;
  bool holds = false;
  if (out.error = ServerStoreHoldsTables(db, holds); !out.error.empty() || holds) return out;
  std::vector<std::string> statements = DemoStoreStatements();
  // Relies on DemoStoreStatements beginning with the schema statements: with n of them, the
  // settings go in at index n, ahead of the first row.
  const auto rows =
      statements.begin() + static_cast<std::ptrdiff_t>(QVN_J_RWT::SchemaStatements().size());
  statements.insert(rows, ServerTableSettings().begin(), ServerTableSettings().end());
  out.error = RunInOneTransaction(db, statements);
  out.created = out.error.empty();
  return out;
}

StoreSetup EnsureDemoStore(const std::string& store) {
  StoreSetup out;
  out.name = store;
  if (!host::IsServerAddress(store)) {
    if (FileExists(store)) return out;
    out.error = WriteDemoStoreFile(store);
    if (!out.error.empty()) out.error = "cannot create the demo store " + store + ": " + out.error;
    out.created = out.error.empty();
    return out;
  }
  host::Database db;
  if (!db.Open(store)) {
    // The address may carry a password, so a store that did not open gets a general name.
    out.name = "the server store";
    out.error = db.LastError().Description();
    return out;
  }
  out = FillEmptyServerStore(db);
  // Set after the call, whose fresh StoreSetup has overwritten name.
  out.name = db.DisplayName();
  if (!out.error.empty())
    out.error = "cannot create the demo store in " + out.name + ": " + out.error;
  return out;
}

}  // namespace demostore
