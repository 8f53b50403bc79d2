// host::detail::PgEngine — a PostgreSQL store behind the database object, over libpq
// (internal: no public header includes it).
//
// Every connection runs with client_encoding UTF8 and standard_conforming_strings on (so
// the one SQL literal helper of the system is the only escaping needed), with lock_timeout
// at the busy timeout, and with search_path "pg_catalog, <the store's schema>, pg_temp":
// no name the system writes resolves through another role's schema ("$user" included),
// and no object in the store's schema shadows a built-in of the same signature. The
// engine's own calls of system functions are qualified and typed exactly. A CREATE TABLE,
// VIEW, SEQUENCE or FUNCTION with an unqualified name makes its object in the store's
// schema (InSchema). Statements go out one at a time over the extended protocol, which
// refuses a text of more than one statement.
//
// Bounds (ServerOptions): statement_timeout at the read bound for the session and at the
// write bound inside a write transaction, idle_in_transaction_session_timeout (the server
// ends a session whose client left its write transaction idle, and with it the write lock;
// another transaction after the write bound), and on TCP keepalives, tcp_user_timeout on
// both sides. A server that sends nothing for the statement's bound and two seconds more
// (a result, a row of a COPY) is taken as lost: the engine closes the connection itself
// instead of waiting on. Sending is not bounded so: a statement or COPY data larger than
// the socket's buffers can wait on a server that stopped reading.
//
// Writers: Begin starts a READ COMMITTED transaction and takes one transaction-level
// advisory lock, the same key for every client of the store (the database's oid and the
// store schema's oid), so writers follow one another as under SQLite's BEGIN IMMEDIATE;
// each statement of the transaction then sees every change committed before it. An
// INSERT, UPDATE or DELETE outside a transaction takes the same lock in a transaction of
// its own (one pipelined round trip). A lock not granted within the busy timeout ends the
// begin or the statement with a "busy" text (with a timeout of 0 the begin only tries the
// lock).
//
// Readers: BeginRead starts a REPEATABLE READ READ ONLY transaction, so every statement up
// to EndRead sees the snapshot its first statement took, and the server refuses a write in
// it. It takes no lock: writers go on meanwhile.
//
// A lost connection: the statement running fails with a text naming the store and what
// the server or libpq said; the next one reconnects once, and fails with a text naming the
// store when that does not succeed. A transaction the loss ended stays "open" to this
// client, every statement and the commit failing with the text of the loss, until it is
// rolled back: nothing after the loss can be stored as if the transaction still held.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Database.h"
#include "host/engine.h"
#include "host/pg/pg_address.h"
#include "host/pg/pg_result.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace host::detail {

class PgEngine final : public Engine {
 public:
  ~PgEngine() override;
  PgEngine(const PgEngine&) = delete;
  PgEngine& operator=(const PgEngine&) = delete;

  // Connects to the store at address (a URI or a key-word string). Null on failure, with
  // a text in error that names the store without its password.
  static std::unique_ptr<PgEngine> Open(const std::string& address, int busy_timeout_ms,
                                        const ServerOptions& options, std::string& error);

  SqlTarget Target() const override { return SqlTarget::PostgreSQL; }
  // True when the server lets this session read only (a standby, or read-only transactions
  // set for the database or the role), or when the role may not insert, update and delete
  // on the store's account table, as found at the last (re)connection.
  bool IsReadOnly() const override { return read_only_; }
  const std::string& DisplayName() const override { return address_.display; }
  RunResult Run(const std::string& sql, Fetch fetch) override;
  // The query's column types from a describe of it prepared, then its rows as COPY (query)
  // TO STDOUT in text form.
  std::string ReadRows(const std::string& sql, const RowVisitor& each) override;
  // One COPY ... FROM STDIN in text form, the rows sent in blocks of about 64 KB.
  RunResult InsertRows(const std::string& table, const std::vector<std::string>& columns,
                       const RowSource& next) override;
  std::string Begin() override;
  std::string Commit() override;
  std::string Rollback() override;
  bool InTransaction() const override;
  std::string BeginRead() override;
  std::string EndRead() override;
  void BusyTimeout(int ms) override;
  // A notification on the operation log's channel from another session (the log's trigger
  // sends one per entry, delivered at the commit). The first call, and the first after a
  // reconnection, LISTENs; the one after a reconnection answers true, as notifications
  // may have been missed meanwhile.
  bool StoreChanged() override;

 private:
  struct ResultClearer {
    void operator()(PGresult* r) const;
  };
  using Result = std::unique_ptr<PGresult, ResultClearer>;

  PgEngine(PgAddress address, int busy_timeout_ms, const ServerOptions& options);
  RunResult RunAsWriter(const std::string& sql, Fetch fetch);
  template <std::size_t N>
  std::vector<Result> RunPipeline(const char* const (&statements)[N]);
  Result Exec(const char* sql, bool one_statement);
  Result Collect();
  Result NextResult();
  int NextCopyLine(char** line);
  bool AwaitAnswer();
  bool AwaitInput();
  std::string SendCopyRows(const RowSource& next);
  std::string DescribeQuery(const std::string& sql, std::vector<PgKind>& kinds);
  std::string ReadCopyRows(const std::vector<PgKind>& kinds, const RowVisitor& each);
  std::string EndCopyOut();
  std::string EndCopy(const std::string& refused, int64_t& rows);
  std::string Connect();
  std::string Configure();
  std::string SessionSettings() const;
  std::string Usable();
  std::string ConnectionText() const;
  std::string ServerText(PGresult* r) const;
  std::string FailureText(PGresult* r) const;
  std::string Lost(const std::string& cause, bool in_transaction);
  std::string BusyText() const;
  int StatementBoundMs() const;
  bool ServerInTransaction() const;

  PgAddress address_;
  ServerOptions options_;
  PGconn* conn_ = nullptr;
  int busy_timeout_ms_;
  bool read_only_ = false;
  bool configured_ = false;     // the session's settings hold
  bool timeout_stale_ = false;  // the server's lock_timeout differs from busy_timeout_ms_
  bool writing_ = false;        // in a transaction Begin started
  bool unanswered_ = false;     // the connection was closed as the server stayed silent
  std::string quoted_schema_;   // the store's schema as a quoted name
  std::string lock_;            // the statement that takes the writers' lock
  std::string try_lock_;        // the statement that tries it
  std::string ended_;           // why the transaction ended without the client's roll-back
  int listening_pid_ = 0;       // the server process that LISTENs for this client, 0: none
};

}  // namespace host::detail
