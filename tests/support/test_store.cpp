/*
 * Makes, fills, opens and drops one test store. The constructor settles target_, which
 * FillWithDemoStore and Open then use; pg_database_ is set only for PostgreSQL and tells the
 * destructor whether there is a database to drop.
 */
#include "support/test_store.h"

#include <stdexcept>

#include "apps/demostore/demo_store.h"
#include "support/pg_server.h"

namespace testsupport {

TestStore::TestStore(Engine engine, Place place) : engine_(engine) {
  if (engine == Engine::SQLite) {
    target_ = place == Place::Memory ? ":memory:" : dir_.File("store.db");
    return;
  }
  const std::string admin = PgTestUri();
  if (admin.empty())
    throw std::runtime_error("KJKM_TEST_PG_URI is not set: the PostgreSQL cases need a server");
  pg_database_ = CreatePgDatabase(admin);
  target_ = WithDatabase(admin, pg_database_);
}

TestStore::~TestStore() {
  if (!pg_database_.empty()) DropPgDatabase(PgTestUri(), pg_database_);
}

void TestStore::FillWithDemoStore() const {
  // The database object from Open is a temporary, so this function's hold on it ends with this
  // statement, before the error check.
  const std::string e = engine_ == Engine::SQLite ? demostore::WriteDemoStoreFile(target_)
                                                  : demostore::CreateDemoStore(*Open("sqlserver"));
  if (!e.empty())
    throw std::runtime_error("cannot write the demo store to " + WithoutPassword(target_) + ": " +
                             e);
}

std::shared_ptr<host::Database> TestStore::Open(const std::string& driver) const {
  auto db = std::make_shared<host::Database>();
  db->Settings().Item("driver").Value(driver);
  // target_ can be a URI with a password, so the message shows it through WithoutPassword.
  if (!db->Open(target_))
    throw std::runtime_error("cannot open the test store " + WithoutPassword(target_) + ": " +
                             db->LastError().Description());
  return db;
}

}  // namespace testsupport
