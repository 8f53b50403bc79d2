// A throwaway store on one engine for a test: an SQLite database (in memory, or a file in
// a private folder) or a fresh database on the PostgreSQL test server, dropped again when
// the object goes. The store starts empty; CreateDemoStore fills it.
#pragma once

#include <memory>
#include <string>

#include "host/Database.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"

namespace testsupport {

class TestStore {
 public:
  // Where an SQLite store lives; PostgreSQL stores are always on the server.
  enum class Place { Memory, File };

  // Makes the store. Throws std::runtime_error when the PostgreSQL test server is not set
  // or cannot make the database. An in-memory store exists only inside the database
  // object Open gives: Open it once.
  explicit TestStore(Engine engine, Place place = Place::Memory);
  // Drops the PostgreSQL database (ending connections still open to it).
  ~TestStore();
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  Engine engine() const { return engine_; }
  // What host::Database::Open is given: a path, ":memory:" or a connection URI.
  const std::string& Target() const { return target_; }

  // Fills the empty store with the demo store (demostore): an SQLite file is written as
  // the programs write one, a server database through the database object. Throws
  // std::runtime_error with the store's text on failure. Not for an in-memory store.
  void FillWithDemoStore() const;

  // A database object open on the store with the driver set. Throws std::runtime_error
  // with the store's text when it cannot be opened.
  std::shared_ptr<host::Database> Open(const std::string& driver) const;

 private:
  Engine engine_;
  testing_support::TempDir dir_;
  std::string target_;
  std::string pg_database_;  // "" for SQLite
};

}  // namespace testsupport
