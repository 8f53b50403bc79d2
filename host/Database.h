// host::Database — the host's database object over a store: statements as SQL text (Jet or
// SQL Server forms), transactions, the last error and the "driver" setting.
//
// Engines: what Open is given chooses the engine. A PostgreSQL connection URI
// ("postgresql://…", "postgres://…") or a libpq key-word string ("host=h dbname=d …",
// "service=NAME …"; see host/store_address.h) opens a PostgreSQL store over libpq;
// anything else is an SQLite file path (or ":memory:"). Everything in this contract holds for both;
// where they differ it says so.
//
// Dialect: the "driver" setting (Settings().Item("driver").Value()) is read before each
// statement. Under the text "jet" (exact, case-sensitive) a LIKE pattern literal treats
// "*" as the any-run wildcard, as "%" still is; under any other value "DELETE <table> ..."
// (the SQL Server form without FROM) runs as "DELETE FROM <table> ...". Under both, the
// functions len(text) and left(text, n) count characters (UTF-8), LIKE is case-sensitive
// and takes a backslash as an ordinary character, and "COLLATE BINARY" orders texts by
// their bytes, so such an index on a text column serves "LIKE '1001%'" and max().
// Unquoted names: SQLite keeps their letter case, PostgreSQL folds ASCII letters to lower
// case (field names of a recordset come back so; Recordset finds fields case-blind).
//
// Errors: no member throws for a store error. A failure records the store's own text as
// LastError().Description(); every success sets it to "". Failures of a PostgreSQL
// connection (opening, a lost connection, a busy store) name the store by DisplayName().
//
// Transactions are real, and BeginTrans makes the caller the store's only writer until it
// commits or rolls back: SQLite takes the write lock at once (BEGIN IMMEDIATE);
// PostgreSQL begins a READ COMMITTED transaction and takes a transaction-level advisory
// lock whose key every client of the store shares (made of the database's and the store
// schema's oids, so two stores on one server do not share it), so each statement of the
// transaction sees every change committed before it and no other writer's half-done one;
// an INSERT, UPDATE or DELETE run outside a transaction takes that lock for itself, as
// every SQLite write takes the write lock.
// A store another client holds is waited for up to BusyTimeout() milliseconds (on
// PostgreSQL also each row lock, through lock_timeout), then the operation fails: SQLite's
// text is "database is locked", PostgreSQL's names the store and the wait. On PostgreSQL a
// statement the server refuses inside a transaction ends what that transaction can do: later
// statements fail and CommitTrans refuses, until RollbackTrans (the system rolls back after any
// failed statement anyway).
//
// Read transactions: between BeginRead and EndRead every statement reads the store as one
// commit left it, so a read of several statements never holds half of another client's
// transaction; writers are not held up. SQLite runs a deferred BEGIN (the first statement
// fixes the view) and refuses a statement that would write; PostgreSQL runs REPEATABLE READ
// READ ONLY. Inside a write transaction, or inside another read, a read only counts: the
// view is that transaction's. ReadTransaction below is the scope to use.
//
// A PostgreSQL connection that is lost: the statement running fails with the server's
// text; the next operation reconnects once by itself, or fails saying it cannot. If the
// loss ended a transaction, every statement and CommitTrans fail with the text of the loss
// until RollbackTrans, so nothing after the loss is stored as part of it. A server that
// gives no answer for a statement's bound (ServerOptions) and two seconds more is taken
// as lost: the connection is closed and the text names the store and the wait; a
// statement the server itself stops at its bound fails with a text naming the store.
//
// One object per connection, used from one thread at a time; two objects may open the same
// store (in one process or several). Shared by reference counting (commands keep the
// connection alive).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Command.h"
#include "host/DatabaseHooks.h"
#include "host/ParameterSet.h"
#include "host/RowSource.h"
#include "host/StreamedRow.h"

namespace host {

class Database;
namespace detail {
class Connection;
// The connection behind a database object, for the store functions of host/ itself.
Connection& ConnectionOf(Database& db);
}  // namespace detail

// The database object's error: its description, "" after a success.
class DatabaseError {
 public:
  explicit DatabaseError(std::string description = {}) : description_(std::move(description)) {}
  const std::string& Description() const { return description_; }

 private:
  std::string description_;
};

// What a PostgreSQL store's session is opened with (nothing of it applies to SQLite).
struct ServerOptions {
  // The schema that holds the store's tables. Every session looks names up in pg_catalog
  // first and then in this schema only (no "$user" schema, pg_temp last), so
  // current_schema() is pg_catalog; what a CREATE TABLE, VIEW, SEQUENCE or FUNCTION with
  // an unqualified name makes is put in this schema.
  std::string schema = "public";
  // Each statement outside a write transaction may run this long (milliseconds) ...
  int read_timeout_ms = 60000;
  // ... and each statement inside one (BeginTrans, or a row change outside a transaction).
  int write_timeout_ms = 600000;
  // A write transaction its client leaves idle this long ends the session on the server,
  // which frees the write lock of a client that vanished or stopped (any other transaction
  // is left idle up to write_timeout_ms).
  int idle_transaction_timeout_ms = 30000;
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

  // Opens the store at path, closing any store open before. A PostgreSQL address (see
  // above) connects to its server: true on success; false when the address is malformed,
  // the server cannot be reached or refuses the login, or the database has no schema
  // Server().schema, with LastError naming the store without its password; options do not
  // apply (the database must exist). Otherwise path
  // is a file path or ":memory:":
  // Opening writes nothing to an existing file (its journal mode included), so a file that
  // turns out not to be a store is left as it was. A store that this process cannot write
  // (the file, its folder or the medium is read-only) is opened read-only: it can be read,
  // and every write fails with LastError set (see IsReadOnly). Returns true on success;
  // false when the file is missing (and not to be created), cannot be opened or is not
  // an SQLite store, with LastError set and no store open. Settings are kept.
  bool Open(const std::string& path, const OpenOptions& options);
  bool Open(const std::string& path) { return Open(path, OpenOptions{}); }
  bool IsOpen() const;
  // True while the open store is read-only (on PostgreSQL, as found at the last
  // connection: the server lets the session only read, a standby or read-only transactions
  // by default, or the role may not insert, update and delete all three on the account
  // table qvnkjkm of the store's schema); false when it can be written or none is open.
  bool IsReadOnly() const;
  // The store open now as it may be shown to a user, never with a password: the path as
  // given, or "postgresql://user@host:port/dbname" rebuilt from the address; "" when none.
  std::string DisplayName() const;
  // Closes the store (a transaction still open is rolled back). Commands made before
  // then fail with a LastError text.
  void Close();

  // Settings of the object; "driver" selects the dialect (see above).
  ParameterSet& Settings();

  // A command for the SQL text; type kCommandText (1) is the only type the store runs,
  // a command of another type fails when run. Nothing runs until the command does.
  Command CreateCommand(std::string_view sql, int32_t type = kCommandText);

  // Inserts every row that next gives into table, the values in the order of columns:
  // many rows at the cost of few statements (SQLite: one prepared insert run per row;
  // PostgreSQL: one COPY). Inside an open transaction the rows become part of it; outside
  // one they are written in a transaction of their own holding the write lock, all or none.
  // The hooks are asked once, with the text "insert into TABLE (COLUMNS) values (?,...)".
  // Returns the number of rows inserted, or -1 with LastError set: the store's text (a
  // duplicate key, a busy store), or "a row of N values for M columns", or "an object
  // cannot be stored as a value". After a failure inside an open transaction, roll it back:
  // rows before the failed one may be in it, and on PostgreSQL a refused COPY ends what the
  // transaction can do, as a refused statement does.
  // REQUIRES: table and columns are plain names of the store's schema, never outside input.
  int64_t InsertRows(std::string_view table, const std::vector<std::string>& columns,
                     const RowSource& next);

  // Runs one query (a SELECT) and hands its rows to each as they are read, one at a time,
  // so memory stays bounded whatever the result's size (on PostgreSQL the rows come as
  // COPY (query) TO STDOUT, the server's fastest way out). The hooks and the dialect apply
  // as to a command. Returns true when every row was read; false (LastError set) when the
  // query failed, also after some rows were handed over. Cells: integer and floating
  // columns are numbers, NULL is null, every other type its text (as Recordset reads it).
  bool ReadRows(std::string_view sql, const RowVisitor& each);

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

  // Begins a read transaction (see above). Every BeginRead that answers true is ended by one
  // EndRead. False (LastError set) when the store cannot begin one: no transaction is then
  // open. While the engine's read is open BeginTrans, CommitTrans and RollbackTrans refuse.
  bool BeginRead();
  // Ends the innermost read; the outermost ends the engine's read transaction (SQLite: a
  // COMMIT, and a roll-back when that fails; PostgreSQL: a roll-back, as it changed nothing).
  // True with LastError as the last statement left it; false (LastError set) when no read was
  // open or the store's end failed, the transaction ended all the same (what was read is
  // whole either way).
  bool EndRead();

  // Ends one lookup. Query results are read whole when the query runs, so there is no
  // open statement to release: always true, and LastError is "".
  bool EndQuery();

  // Milliseconds a busy store is waited for (kDefaultBusyTimeoutMs until set; 0: fail at
  // once, on PostgreSQL a row lock after 1 ms). Applies to the store open now and to those
  // opened later.
  int BusyTimeout() const;
  void BusyTimeout(int ms);

  // The schema and the session bounds of a PostgreSQL store (ServerOptions{} until set),
  // for the stores opened from then on.
  const ServerOptions& Server() const;
  void Server(const ServerOptions& options);

  // The operation log (host/operation_log.h): the clerk's name that the entries of this
  // object's transactions carry ("" by default: none given), and what the next transaction
  // it starts does (an operation's words and its file), for that one transaction only.
  void OperatorName(std::string name);
  std::string OperatorName() const;
  void NextOperation(std::string operation, std::string file = {});

  // Changes of other clients, for a view of the store to follow them: true when another
  // client (another database object, in this process or another) committed a change since
  // the call before; this object's own commits never count. The first call after Open
  // starts watching and answers false. It never waits and writes nothing; inside a
  // transaction, or with no store open, it answers false. SQLite: PRAGMA data_version moved.
  // PostgreSQL: the operation log's trigger notified (stores whose log predates the
  // notification are not heard); after a reconnection true, as changes may have been
  // missed.
  bool StoreChanged();
  // True when operation_id (an entry's 操作ID) is one of the last 256 transactions this
  // object began: an entry of its own.
  bool MadeOperation(const std::string& operation_id) const;

  // The fault-injection seam (null: none, the default).
  void Hooks(std::shared_ptr<DatabaseHooks> hooks);
  std::shared_ptr<DatabaseHooks> Hooks() const;

 private:
  friend detail::Connection& detail::ConnectionOf(Database& db);
  std::shared_ptr<detail::Connection> connection_;
};

// One read transaction of a database object for the reads of one scope: begun on
// construction, ended on destruction, on every way out.
class ReadTransaction {
 public:
  explicit ReadTransaction(Database& db);
  ~ReadTransaction();
  ReadTransaction(const ReadTransaction&) = delete;
  ReadTransaction& operator=(const ReadTransaction&) = delete;

  // "" when it began, else the store's text (the reads would not be one view).
  const std::string& Error() const { return error_; }

 private:
  Database& db_;
  bool began_;
  std::string error_;
};

}  // namespace host
