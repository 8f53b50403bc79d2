#include "host/pg/pg_engine.h"

#include <libpq-fe.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "host/pg/pg_copy.h"
#include "host/pg/pg_result.h"
#include "host/sql_dialect.h"

namespace host::detail {

void PgEngine::ResultClearer::operator()(PGresult* r) const { PQclear(r); }

namespace {

constexpr const char* kBeginWriter = "BEGIN ISOLATION LEVEL READ COMMITTED";
// SQLSTATE of a lock not granted within lock_timeout, and of a statement the server
// cancelled (the engine never cancels one itself: statement_timeout).
constexpr const char* kLockNotAvailable = "55P03";
constexpr const char* kQueryCanceled = "57014";
// The table whose write privileges decide whether the store can be written.
constexpr const char* kAccountTable = "qvnkjkm";
// How much longer than a statement's bound the server may stay silent: time for its own
// cancellation of the statement to arrive.
constexpr int kSilenceGraceMs = 2000;

void IgnoreNotice(void*, const char*) {}

bool Succeeded(PGresult* r) {
  const ExecStatusType s = PQresultStatus(r);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

bool HasState(PGresult* r, const char* state) {
  const char* s = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  return s && std::strcmp(s, state) == 0;
}

RunResult Failure(std::string text) {
  RunResult r;
  r.error = std::move(text);
  return r;
}

// text as an SQL literal (identifier false) or a quoted name, for this connection.
std::string Quoted(PGconn* conn, const std::string& text, bool identifier) {
  char* q = identifier ? PQescapeIdentifier(conn, text.c_str(), text.size())
                       : PQescapeLiteral(conn, text.c_str(), text.size());
  if (!q) return "";
  std::string out(q);
  PQfreemem(q);
  return out;
}

std::string Duration(int ms) {
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

}  // namespace

PgEngine::PgEngine(PgAddress address, int busy_timeout_ms, const ServerOptions& options)
    : address_(std::move(address)), options_(options), busy_timeout_ms_(busy_timeout_ms) {}

PgEngine::~PgEngine() { PQfinish(conn_); }  // an open transaction is rolled back by the server

std::unique_ptr<PgEngine> PgEngine::Open(const std::string& address, int busy_timeout_ms,
                                         const ServerOptions& options, std::string& error) {
  PgAddress parsed;
  if (!ParsePgAddress(address, parsed, error)) return nullptr;
  std::unique_ptr<PgEngine> engine(new PgEngine(std::move(parsed), busy_timeout_ms, options));
  error = engine->Connect();
  if (!error.empty()) return nullptr;
  return engine;
}

// Key words before the address are defaults it may override; those after it hold always.
// Over TCP, keepalives and a bound on unacknowledged data find a server that went away
// without closing the connection within seconds instead of the system's minutes.
std::string PgEngine::Connect() {
  const std::pair<const char*, const char*> words[] = {
      {"connect_timeout", "10"},
      {"keepalives_idle", "10"},
      {"keepalives_interval", "5"},
      {"keepalives_count", "3"},
      {"tcp_user_timeout", "20000"},
      {"fallback_application_name", "kjkm"},
      {"dbname", address_.conninfo.c_str()},
      {"client_encoding", "UTF8"},
  };
  std::vector<const char*> keys, values;
  for (const auto& [key, value] : words) {
    keys.push_back(key);
    values.push_back(value);
  }
  keys.push_back(nullptr);
  values.push_back(nullptr);
  conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
  if (!conn_) return "cannot open the store " + address_.display + ": out of memory";
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  if (PQstatus(conn_) != CONNECTION_OK)
    return "cannot open the store " + address_.display + ": " + ConnectionText();
  return Configure();
}

// The session's settings. A transaction left idle is ended after the write bound (Begin
// sets the shorter bound of a write transaction, which holds the lock). The server's side
// of the TCP bounds (a client that vanished is found as the client finds a vanished
// server) is ignored on a unix socket.
std::string PgEngine::SessionSettings() const {
  std::string sql =
      "SET search_path = pg_catalog, " + quoted_schema_ +
      ", pg_temp; SET standard_conforming_strings = on; SET lock_timeout = " +
      std::to_string(busy_timeout_ms_ > 0 ? busy_timeout_ms_ : 1) +
      "; SET statement_timeout = " + std::to_string(options_.read_timeout_ms) +
      "; SET idle_in_transaction_session_timeout = " + std::to_string(options_.write_timeout_ms) +
      "; SET tcp_keepalives_idle = 10; SET tcp_keepalives_interval = 5"
      "; SET tcp_keepalives_count = 3; ";
  if (PQserverVersion(conn_) >= 120000) sql += "SET tcp_user_timeout = 20000; ";
  return sql;
}

// The session's settings, and in the same round trip: whether its transactions may write
// (a standby server, a database or role set to read-only transactions, or a role without
// the write privileges on the account table), and the oids that make the lock's key.
std::string PgEngine::Configure() {
  configured_ = false;  // a failed batch leaves the server's defaults (its SETs roll back)
  quoted_schema_ = Quoted(conn_, options_.schema, true);
  const std::string schema = Quoted(conn_, options_.schema, false);
  if (quoted_schema_.empty() || schema.empty())
    return "cannot set up the connection to the store " + address_.display + ": " +
           ConnectionText();
  const std::string sql =
      SessionSettings() +
      "SELECT pg_catalog.current_setting('transaction_read_only'::pg_catalog.text), "
      "d.oid::pg_catalog.int8, n.oid::pg_catalog.int8, "
      "(SELECT pg_catalog.has_table_privilege(c.oid, 'INSERT'::pg_catalog.text) AND "
      "pg_catalog.has_table_privilege(c.oid, 'UPDATE'::pg_catalog.text) AND "
      "pg_catalog.has_table_privilege(c.oid, 'DELETE'::pg_catalog.text) "
      "FROM pg_catalog.pg_class c WHERE c.relnamespace = n.oid AND c.relname = '" +
      std::string(kAccountTable) +
      "'::pg_catalog.name) FROM pg_catalog.pg_database d LEFT JOIN pg_catalog.pg_namespace n ON "
      "n.nspname = " +
      schema + "::pg_catalog.name WHERE d.datname = pg_catalog.current_database()";
  Result r = Exec(sql.c_str(), false);
  if (!Succeeded(r.get()) || PQntuples(r.get()) != 1)
    return "cannot set up the connection to the store " + address_.display + ": " +
           ServerText(r.get());
  if (PQgetisnull(r.get(), 0, 2))
    return "the store " + address_.display + " has no schema " + quoted_schema_;
  read_only_ = std::strcmp(PQgetvalue(r.get(), 0, 0), "on") == 0 ||
               std::strcmp(PQgetvalue(r.get(), 0, 3), "f") == 0;
  // Oids are 32 bits: the database's above the schema's, kept positive.
  const uint64_t key = (std::strtoull(PQgetvalue(r.get(), 0, 1), nullptr, 10) << 32 |
                        std::strtoull(PQgetvalue(r.get(), 0, 2), nullptr, 10)) &
                       INT64_MAX;
  lock_ = "SELECT pg_catalog.pg_advisory_xact_lock(" + std::to_string(key) + "::bigint)";
  try_lock_ = "SELECT pg_catalog.pg_try_advisory_xact_lock(" + std::to_string(key) + "::bigint)";
  if (std::strcmp(pg_encoding_to_char(PQclientEncoding(conn_)), "UTF8") != 0)
    return "the store " + address_.display + " does not talk UTF-8 to its clients";
  timeout_stale_ = false;
  configured_ = true;
  return "";
}

std::string PgEngine::ConnectionText() const {
  return WithoutPassword(OneLine(PQerrorMessage(conn_)), address_.password);
}

// The server's own text of what failed; else the first of libpq's messages on the
// connection (what found it lost: the rest would only repeat it or follow from it).
std::string PgEngine::ServerText(PGresult* r) const {
  const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (primary) return primary;
  return WithoutPassword(FirstMessage(PQerrorMessage(conn_)), address_.password);
}

// The text of a statement the server refused while the connection holds.
std::string PgEngine::FailureText(PGresult* r) const {
  if (HasState(r, kLockNotAvailable)) return BusyText();
  if (HasState(r, kQueryCanceled))
    return "the store " + address_.display + " stopped a statement that ran longer than " +
           Duration(StatementBoundMs()) + " (" + ServerText(r) + ")";
  return ServerText(r);
}

std::string PgEngine::BusyText() const {
  const std::string busy = "the store " + address_.display + " is busy: another client ";
  if (busy_timeout_ms_ <= 0) return busy + "holds its write lock";
  return busy + "held its write lock for " + std::to_string(busy_timeout_ms_) + " ms";
}

// The text of a lost connection (cause: what the server or libpq said). A transaction it
// ended is not stored (the server commits only on the client's COMMIT), and stays refused
// until the client rolls it back.
std::string PgEngine::Lost(const std::string& cause, bool in_transaction) {
  std::string text =
      unanswered_ ? "the store " + address_.display + " did not answer for " +
                        Duration(StatementBoundMs() + kSilenceGraceMs) +
                        ", so the connection to it was closed"
                  : "the connection to the store " + address_.display + " was lost (" + cause + ")";
  unanswered_ = false;
  if (!in_transaction) return text;
  ended_ = text + "; nothing the transaction changed was stored";
  return ended_;
}

int PgEngine::StatementBoundMs() const {
  return writing_ ? options_.write_timeout_ms : options_.read_timeout_ms;
}

// Ready for the next statement: "" when the connection works, or works again after one
// reconnection; else the reason.
std::string PgEngine::Usable() {
  if (!ended_.empty()) return ended_;
  if (PQstatus(conn_) != CONNECTION_OK) {
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
      return "cannot reconnect to the store " + address_.display + ": " + ConnectionText();
    return Configure();
  }
  if (!configured_ || (timeout_stale_ && !ServerInTransaction())) return Configure();
  return "";
}

bool PgEngine::ServerInTransaction() const {
  const PGTransactionStatusType s = PQtransactionStatus(conn_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool PgEngine::InTransaction() const { return !ended_.empty() || ServerInTransaction(); }

void PgEngine::BusyTimeout(int ms) {
  busy_timeout_ms_ = ms;
  timeout_stale_ = true;  // sent before the next statement outside a transaction
}

// Waits until the next result can be read without blocking. A server silent for the
// statement's bound and the grace after it is given up: the socket is shut, so libpq
// takes the connection as lost and every result after is at hand at once.
bool PgEngine::AwaitAnswer() {
  while (PQisBusy(conn_) && PQstatus(conn_) == CONNECTION_OK && PQsocket(conn_) >= 0)
    if (!AwaitInput()) return false;
  return true;
}

// Waits until the server sends something (or the connection fails, which libpq then
// reports), at most the statement's bound and the grace; false when it stayed silent.
bool PgEngine::AwaitInput() {
  for (;;) {
    if (PQsocket(conn_) < 0) return true;
    pollfd p{PQsocket(conn_), POLLIN, 0};
    const int n = ::poll(&p, 1, StatementBoundMs() + kSilenceGraceMs);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      ::shutdown(PQsocket(conn_), SHUT_RDWR);
      unanswered_ = true;
      PQconsumeInput(conn_);
      return false;
    }
    PQconsumeInput(conn_);  // a failure is told by the result or the data read next
    return true;
  }
}

PgEngine::Result PgEngine::NextResult() {
  AwaitAnswer();
  return Result(PQgetResult(conn_));
}

// The next row of a COPY TO STDOUT as PQgetCopyData gives it (-1 at the end, -2 on a
// failure), waiting for it as for a result.
int PgEngine::NextCopyLine(char** line) {
  for (;;) {
    const int n = PQgetCopyData(conn_, line, 1);
    if (n != 0) return n;
    if (!AwaitInput()) return PQgetCopyData(conn_, line, 1);
  }
}

// Sends sql, one statement over the extended protocol (one_statement) or any number over
// the simple one, and reads every result: the last one (the failure, where one failed),
// null when nothing could be sent.
PgEngine::Result PgEngine::Exec(const char* sql, bool one_statement) {
  const int sent = one_statement
                       ? PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)
                       : PQsendQuery(conn_, sql);
  return sent == 1 ? Collect() : Result();
}

// Every result of what was sent: the last one. A COPY's result ends the reading (libpq
// gives it again for as long as the copy is not done).
PgEngine::Result PgEngine::Collect() {
  Result last;
  while (Result r = NextResult()) {
    const ExecStatusType s = PQresultStatus(r.get());
    last = std::move(r);
    if (s == PGRES_COPY_IN || s == PGRES_COPY_OUT || s == PGRES_COPY_BOTH) break;
  }
  return last;
}

RunResult PgEngine::Run(const std::string& sql, Fetch fetch) {
  if (std::string e = Usable(); !e.empty()) return Failure(std::move(e));
  const bool in_transaction = ServerInTransaction();
  const std::string statement = InSchema(sql, quoted_schema_);
  if (!in_transaction && ChangesRows(statement)) return RunAsWriter(statement, fetch);
  Result r = Exec(statement.c_str(), true);
  if (Succeeded(r.get())) return ReadPgResult(r.get(), fetch);
  if (PQresultStatus(r.get()) == PGRES_EMPTY_QUERY)
    return Failure("the command holds no statement");
  if (PQstatus(conn_) != CONNECTION_OK) return Failure(Lost(ServerText(r.get()), in_transaction));
  return Failure(FailureText(r.get()));
}

// A row change outside a transaction runs in a transaction of its own that holds the
// writers' lock, as SQLite's write lock serializes it with every other writer. The
// statements go out as one pipeline: one round trip, each statement on its own. When the
// connection is lost before the server refused one of them, the COMMIT may have run.
RunResult PgEngine::RunAsWriter(const std::string& sql, Fetch fetch) {
  const std::string bound =
      "SET LOCAL statement_timeout = " + std::to_string(options_.write_timeout_ms);
  const char* const statements[] = {kBeginWriter, bound.c_str(), lock_.c_str(), sql.c_str(),
                                    "COMMIT"};
  writing_ = true;
  std::vector<Result> results = RunPipeline(statements);
  const bool all_ran = results.size() == std::size(statements) &&
                       std::all_of(results.begin(), results.end(),
                                   [](const Result& r) { return Succeeded(r.get()); }) &&
                       std::strcmp(PQcmdStatus(results.back().get()), "COMMIT") == 0;
  RunResult outcome;
  if (all_ran) {
    outcome = ReadPgResult(results[3].get(), fetch);
  } else {
    PGresult* failed = nullptr;
    for (const Result& r : results)
      if (!failed && !Succeeded(r.get())) failed = r.get();
    if (PQstatus(conn_) != CONNECTION_OK) {
      const bool refused = failed && PQresultErrorField(failed, PG_DIAG_SQLSTATE);
      outcome = Failure(Lost(ServerText(failed), false) +
                        (refused ? "" : "; whether the change was stored is not known"));
    } else {
      outcome = Failure(FailureText(failed));
      if (ServerInTransaction()) Exec("ROLLBACK", false);
    }
  }
  writing_ = false;
  return outcome;
}

// Sends the statements as one pipeline and reads the first result of each, up to the
// first that is missing (a lost connection); the connection leaves pipeline mode again.
template <std::size_t N>
std::vector<PgEngine::Result> PgEngine::RunPipeline(const char* const (&statements)[N]) {
  std::vector<Result> results;
  bool sent = PQenterPipelineMode(conn_) == 1;
  for (const char* s : statements)
    sent = sent && PQsendQueryParams(conn_, s, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
  sent = sent && PQpipelineSync(conn_) == 1;
  for (std::size_t i = 0; sent && i < N; ++i) {
    Result first = NextResult();
    if (!first) break;
    while (NextResult()) {
    }  // to the end of statement i
    results.push_back(std::move(first));
  }
  while (Result r = NextResult())  // up to the sync point
    if (PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
  PQexitPipelineMode(conn_);
  return results;
}

std::string PgEngine::Begin() {
  if (InTransaction()) return "cannot start a transaction within a transaction";
  if (std::string e = Usable(); !e.empty()) return e;
  const bool waiting = busy_timeout_ms_ > 0;
  writing_ = true;
  const std::string sql =
      std::string(kBeginWriter) +
      "; SET LOCAL statement_timeout = " + std::to_string(options_.write_timeout_ms) +
      "; SET LOCAL idle_in_transaction_session_timeout = " +
      std::to_string(options_.idle_transaction_timeout_ms) + "; " + (waiting ? lock_ : try_lock_);
  Result r = Exec(sql.c_str(), false);
  if (Succeeded(r.get()) && (waiting || std::strcmp(PQgetvalue(r.get(), 0, 0), "t") == 0))
    return "";
  std::string text;
  if (PQstatus(conn_) != CONNECTION_OK) {
    text = Lost(ServerText(r.get()), false);
  } else {
    text = Succeeded(r.get()) ? BusyText() : FailureText(r.get());
    Exec("ROLLBACK", false);
  }
  writing_ = false;
  return text;
}

std::string PgEngine::BeginRead() {
  if (InTransaction()) return "cannot start a transaction within a transaction";
  if (std::string e = Usable(); !e.empty()) return e;
  Result r = Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", false);
  if (Succeeded(r.get())) return "";
  if (PQstatus(conn_) != CONNECTION_OK) return Lost(ServerText(r.get()), false);
  std::string text = FailureText(r.get());
  if (ServerInTransaction()) Exec("ROLLBACK", false);
  return text;
}

// A read-only transaction keeps nothing, so it ends in a roll-back (one that a lost
// connection or a failed statement ended is over all the same).
std::string PgEngine::EndRead() { return InTransaction() ? Rollback() : ""; }

std::string PgEngine::Commit() {
  if (!ended_.empty()) return ended_;
  const PGTransactionStatusType s = PQtransactionStatus(conn_);
  if (s == PQTRANS_IDLE) return "cannot commit - no transaction is active";
  if (s == PQTRANS_INERROR)
    return "the transaction cannot be committed, as a statement in it failed";
  Result r = Exec("COMMIT", false);
  if (Succeeded(r.get()) && std::strcmp(PQcmdStatus(r.get()), "COMMIT") == 0) {
    writing_ = false;
    return "";
  }
  if (PQstatus(conn_) != CONNECTION_OK) {
    ended_ = Lost(ServerText(r.get()), false) +
             " during the commit, so whether the transaction was stored is not known";
    return ended_;
  }
  ended_ = "the store " + address_.display + " refused the commit and rolled the transaction " +
           "back (" + ServerText(r.get()) + ")";
  return ended_;
}

std::string PgEngine::Rollback() {
  writing_ = false;
  if (!ended_.empty()) {
    ended_.clear();
    return "";
  }
  if (!ServerInTransaction()) return "cannot rollback - no transaction is active";
  Result r = Exec("ROLLBACK", false);
  // A connection lost now takes the transaction with it: rolled back either way.
  if (Succeeded(r.get()) || PQstatus(conn_) != CONNECTION_OK) return "";
  return ServerText(r.get());
}

RunResult PgEngine::InsertRows(const std::string& table, const std::vector<std::string>& columns,
                               const RowSource& next) {
  if (std::string e = Usable(); !e.empty()) return Failure(std::move(e));
  std::string sql = "COPY " + table + " (";
  for (std::size_t i = 0; i < columns.size(); ++i) sql.append(i ? "," : "").append(columns[i]);
  sql += ") FROM STDIN";
  const bool in_transaction = ServerInTransaction();
  if (Result start = Exec(sql.c_str(), true); PQresultStatus(start.get()) != PGRES_COPY_IN) {
    if (PQstatus(conn_) != CONNECTION_OK)
      return Failure(Lost(ServerText(start.get()), in_transaction));
    return Failure(ServerText(start.get()));
  }
  std::string refused;
  try {
    refused = SendCopyRows(next);
  } catch (...) {  // the rows' source failed: the server drops the rows sent
    int64_t ignored = 0;
    EndCopy("the rows to insert could not be made", ignored);
    throw;
  }
  RunResult result;
  std::string e = EndCopy(refused, result.changes);
  if (e.empty()) {
    result.ok = true;
    return result;
  }
  if (PQstatus(conn_) != CONNECTION_OK) return Failure(Lost(std::move(e), in_transaction));
  return Failure(std::move(e));
}

// Sends every row of next as COPY data: "" or the connection's text.
std::string PgEngine::SendCopyRows(const RowSource& next) {
  constexpr std::size_t kBlock = 1 << 16;
  std::string block;
  block.reserve(kBlock + kBlock / 4);
  platform::ValueArray::Row row;
  auto send = [&] {
    const bool sent = PQputCopyData(conn_, block.data(), static_cast<int>(block.size())) == 1;
    block.clear();
    return sent;
  };
  while (next(row)) {
    AppendCopyRow(block, row);
    if (block.size() >= kBlock && !send()) return ConnectionText();
  }
  if (!block.empty() && !send()) return ConnectionText();
  return "";
}

// Ends the COPY, failing it with refused when that is not empty: "" with the number of
// rows stored, or the reason it failed.
std::string PgEngine::EndCopy(const std::string& refused, int64_t& rows) {
  PQputCopyEnd(conn_, refused.empty() ? nullptr : refused.c_str());
  Result end = Collect();
  if (refused.empty() && PQresultStatus(end.get()) == PGRES_COMMAND_OK) {
    rows = std::strtoll(PQcmdTuples(end.get()), nullptr, 10);
    return "";
  }
  return refused.empty() ? ServerText(end.get()) : refused;
}

std::string PgEngine::ReadRows(const std::string& sql, const RowVisitor& each) {
  if (std::string e = Usable(); !e.empty()) return e;
  const bool in_transaction = ServerInTransaction();
  std::vector<PgKind> kinds;
  std::string e = DescribeQuery(sql, kinds);
  if (e.empty()) {
    // Over the extended protocol, which runs one statement only; the line break ends a
    // comment the query may close with.
    const std::string copy = "COPY (" + sql + "\n) TO STDOUT";
    Result start = Exec(copy.c_str(), true);
    if (PQresultStatus(start.get()) == PGRES_COPY_OUT)
      e = ReadCopyRows(kinds, each);
    else
      e = ServerText(start.get());
  }
  if (!e.empty() && PQstatus(conn_) != CONNECTION_OK) return Lost(std::move(e), in_transaction);
  return e;
}

// The kinds of the query's columns: "" or the server's text (a query it refuses).
std::string PgEngine::DescribeQuery(const std::string& sql, std::vector<PgKind>& kinds) {
  Result prepared = PQsendPrepare(conn_, "", sql.c_str(), 0, nullptr) == 1 ? Collect() : Result();
  if (!Succeeded(prepared.get())) return ServerText(prepared.get());
  Result described = PQsendDescribePrepared(conn_, "") == 1 ? Collect() : Result();
  if (!Succeeded(described.get())) return ServerText(described.get());
  for (int c = 0; c < PQnfields(described.get()); ++c)
    kinds.push_back(PgKindOf(PQftype(described.get(), c)));
  return "";
}

// Hands each row of the running COPY TO STDOUT to each; when each throws, the rest of the
// data is read and dropped, so the connection is ready again, and the exception goes on.
std::string PgEngine::ReadCopyRows(const std::vector<PgKind>& kinds, const RowVisitor& each) {
  StreamedRow row;
  std::string scratch;
  char* line = nullptr;
  int n = 0;
  try {
    while ((n = NextCopyLine(&line)) > 0) {
      const std::unique_ptr<char, void (*)(void*)> owned(line, PQfreemem);
      ReadCopyLine(std::string_view(line, static_cast<std::size_t>(n)), kinds, scratch, row);
      each(row);
    }
  } catch (...) {
    while (NextCopyLine(&line) > 0) PQfreemem(line);
    EndCopyOut();
    throw;
  }
  std::string e = EndCopyOut();
  return n == -2 && e.empty() ? ConnectionText() : e;
}

// The end of a COPY TO STDOUT: "" or the server's text.
std::string PgEngine::EndCopyOut() {
  Result end = Collect();
  return Succeeded(end.get()) ? "" : ServerText(end.get());
}

}  // namespace host::detail
