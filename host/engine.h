// host::detail::Engine — one kind of store behind the database object (internal: no public
// header includes it). The database object's connection does what every store shares (the
// hooks, the command type, the dialect translation, the last error); an engine runs the
// translated text on its own store and reports failures as the store's own text.
//
// An engine is made open by its Open… function and stays usable until destroyed; a lost
// server connection is the engine's to recover from. Used from one thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/RowSource.h"
#include "host/StreamedRow.h"
#include "host/sql_dialect.h"
#include "platform/ValueArray.h"

namespace host::detail {

// How many rows a run reads.
enum class Fetch { None, FirstRow, AllRows };

// What a run gave. ok false: nothing was read and error holds the store's text.
struct RunResult {
  bool ok = false;
  std::string error;
  std::vector<std::string> names;
  std::vector<platform::ValueArray::Row> rows;
  int64_t changes = 0;  // rows inserted, changed or deleted
};

class Engine {
 public:
  virtual ~Engine() = default;

  virtual SqlTarget Target() const = 0;
  // True when the store can be read but not written (the engine found it so at open).
  virtual bool IsReadOnly() const { return false; }
  // The store as it may be shown to a user: never a password.
  virtual const std::string& DisplayName() const = 0;

  // Runs one statement already in the store's SQL. Reads the rows fetch asks for.
  virtual RunResult Run(const std::string& sql, Fetch fetch) = 0;

  // Run for one of the program's own statements whose text never changes (no value from
  // outside): an engine may keep it prepared for its next run (SQLite does).
  virtual RunResult RunKept(const std::string& sql, Fetch fetch) { return Run(sql, fetch); }

  // Inserts every row next gives into table: changes holds the number of rows.
  // REQUIRES: a transaction is open; the names are the schema's; every row next gives has
  // one value per column, none an object.
  virtual RunResult InsertRows(const std::string& table, const std::vector<std::string>& columns,
                               const RowSource& next) = 0;

  // Runs one query already in the store's SQL, handing each row to each: "" or the store's
  // text.
  virtual std::string ReadRows(const std::string& sql, const RowVisitor& each) = 0;

  // Transaction control: "" on success, else the store's text. Begin holds the store's
  // write lock for the whole transaction (how, is the engine's: see Database.h).
  virtual std::string Begin() = 0;
  virtual std::string Commit() = 0;
  virtual std::string Rollback() = 0;
  virtual bool InTransaction() const = 0;

  // A read transaction, REQUIRES: no transaction open. BeginRead makes the statements up to
  // EndRead read the store as one commit left it (how, is the engine's: see Database.h);
  // "" on success, else the store's text with no transaction open. EndRead ends it: "" or
  // the store's text, no transaction open either way. InTransaction is true in between.
  virtual std::string BeginRead() = 0;
  virtual std::string EndRead() = 0;

  // True when another client committed a change to the store since the call before; the
  // first call starts watching and answers false. Never waits. Outside a transaction only
  // (in one it answers false and watches nothing).
  virtual bool StoreChanged() = 0;

  // Milliseconds a busy store is waited for (0: fail at once).
  virtual void BusyTimeout(int ms) = 0;
};

}  // namespace host::detail
