// host::IdAllocator — hands out new record ids: one more than the highest id stored in a
// table's id column (1 for an empty table, or when no stored id is above 0).
//
// Safe under concurrent connections and processes when NewId is called inside the
// caller's transaction (Database::BeginTrans holds the store's write lock on every engine,
// so no other writer can read the same highest id before this one's insert is committed).
// Table and column are written into the statement as plain names (letters, digits, "_",
// non-ASCII) or else as quoted names, never as free SQL text. A service: one per UI
// thread; not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class Database;

class IdAllocator {
 public:
  // The database the ids come from (the control's Init hands over the system's).
  void Database(std::shared_ptr<host::Database> db) { db_ = std::move(db); }
  std::shared_ptr<host::Database> Database() const { return db_; }

  // Writes the new id of table.column into id and returns "". On failure id is left as
  // it was and the result is the error text: the store's own (no such table or column,
  // a busy store), or a text of this service's (no database, a column that holds
  // something other than whole numbers, ids exhausted).
  std::string NewId(std::string_view table, std::string_view column, int32_t& id);

 private:
  std::shared_ptr<host::Database> db_;
};

}  // namespace host
