// host::Database — the host's database object over a store: statements as SQL text (Jet or
// SQL Server forms), transactions, the last error and the "driver" setting. The store is
// run by an engine chosen by what Open is given (an SQLite file today); everything in this
// contract holds for every engine.
//
// Dialect: the "driver" setting (Settings().Item("driver").Value()) is read before each
// statement. Under the text "jet" (exact, case-sensitive) a LIKE pattern literal treats
// "*" as the any-run wildcard, as "%" still is; under any other value "DELETE <table> ..."
// (the SQL Server form without FROM) runs as "DELETE FROM <table> ...". Under both, the
// functions len(text) and left(text, n) count characters (UTF-8), and LIKE is
// case-sensitive, so a BINARY index on a text column serves "LIKE '1001%'".
//
// Errors: no member throws for a store error. A failure records the store's own text as
// LastError().Description(); every success sets it to "". Transactions are real: BeginTrans
// takes the write lock at once (BEGIN IMMEDIATE); a store that another connection holds
// is waited for up to BusyTimeout() milliseconds before the operation fails.
//
// One object per connection, used from one thread at a time; two objects may open the same
// file (in one process or several). Shared by reference counting (commands keep the
// connection alive).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/Command.h"
#include "host/DatabaseHooks.h"
#include "host/ParameterSet.h"

namespace host {

// The database object's error: its description, "" after a success.
class DatabaseError {
 public:
  explicit DatabaseError(std::string description = {}) : description_(std::move(description)) {}
  const std::string& Description() const { return description_; }

 private:
  std::string description_;
};

class Database {
 public:
  // How long a busy store is waited for by default, in milliseconds.
  static constexpr int kDefaultBusyTimeoutMs = 5000;

  // A database object with no store open: every statement fails with a LastError text.
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  struct OpenOptions {
    // Create the store file when none is there; a store file created so is switched to
    // write-ahead logging. Default: false (a missing file fails the open).
    bool create = false;
  };

  // Opens the store at path, a file path or ":memory:", closing any store open before.
  // Opening writes nothing to an existing file (its journal mode included), so a file that
  // turns out not to be a store is left as it was. A store that this process cannot write
  // (the file, its folder or the medium is read-only) is opened read-only: it can be read,
  // and every write fails with LastError set (see IsReadOnly). Returns true on success;
  // false when the file is missing (and not to be created), cannot be opened or is not
  // an SQLite store, with LastError set and no store open. Settings are kept.
  bool Open(const std::string& path, const OpenOptions& options);
  bool Open(const std::string& path) { return Open(path, OpenOptions{}); }
  bool IsOpen() const;
  // True while the open store is read-only; false when it can be written or none is open.
  bool IsReadOnly() const;
  // The store open now as it may be shown to a user (the path as given); "" when none.
  std::string DisplayName() const;
  // Closes the store (a transaction still open is rolled back). Commands made before
  // then fail with a LastError text.
  void Close();

  // Settings of the object; "driver" selects the dialect (see above).
  ParameterSet& Settings();

  // A command for the SQL text; type kCommandText (1) is the only type the store runs,
  // a command of another type fails when run. Nothing runs until the command does.
  Command CreateCommand(std::string_view sql, int32_t type = kCommandText);

  // The error of the last operation, "" after a success.
  DatabaseError LastError() const;

  // Starts a transaction holding the write lock. Returns false (LastError set) when one
  // is already open or the store stayed busy.
  bool BeginTrans();
  // Commits the open transaction. On failure the transaction stays open (roll it back).
  bool CommitTrans();
  // Rolls the open transaction back; false (LastError set) when none is open.
  bool RollbackTrans();
  // True between a successful BeginTrans and its commit or roll-back.
  bool InTransaction() const;

  // Ends one lookup. Query results are read whole when the query runs, so there is no
  // open statement to release: always true, and LastError is "".
  bool EndQuery();

  // Milliseconds a busy store is waited for (kDefaultBusyTimeoutMs until set; 0: fail at
  // once). Applies to the store open now and to those opened later.
  int BusyTimeout() const;
  void BusyTimeout(int ms);

  // The fault-injection seam (null: none, the default).
  void Hooks(std::shared_ptr<DatabaseHooks> hooks);
  std::shared_ptr<DatabaseHooks> Hooks() const;

 private:
  std::shared_ptr<detail::Connection> connection_;
};

}  // namespace host
