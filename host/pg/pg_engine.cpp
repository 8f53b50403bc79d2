#include "host/pg/pg_engine.h"

#include <libpq-fe.h>

#include <algorithm>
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

// The writers' lock: a transaction-level advisory lock whose key ("kjkm") every client of
// a database shares.
constexpr const char* kBeginWaiting =
    "BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_advisory_xact_lock(1801087853)";
constexpr const char* kBeginTrying =
    "BEGIN ISOLATION LEVEL READ COMMITTED; SELECT pg_try_advisory_xact_lock(1801087853)";
constexpr const char* kTakeLock = "SELECT pg_advisory_xact_lock(1801087853)";
// SQLSTATE of a lock not granted within lock_timeout.
constexpr const char* kLockNotAvailable = "55P03";

void IgnoreNotice(void*, const char*) {}

bool Succeeded(PGresult* r) {
  const ExecStatusType s = PQresultStatus(r);
  return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

RunResult Failure(std::string text) {
  RunResult r;
  r.error = std::move(text);
  return r;
}

}  // namespace

PgEngine::PgEngine(PgAddress address, int busy_timeout_ms)
    : address_(std::move(address)), busy_timeout_ms_(busy_timeout_ms) {}

PgEngine::~PgEngine() { PQfinish(conn_); }  // an open transaction is rolled back by the server

std::unique_ptr<PgEngine> PgEngine::Open(const std::string& address, int busy_timeout_ms,
                                         std::string& error) {
  PgAddress parsed;
  if (!ParsePgAddress(address, parsed, error)) return nullptr;
  std::unique_ptr<PgEngine> engine(new PgEngine(std::move(parsed), busy_timeout_ms));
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

// The session's settings, and whether its transactions may write (a standby server, or a
// database or role set to read-only transactions), in one round trip.
std::string PgEngine::Configure() {
  const std::string sql = "SET standard_conforming_strings = on; SET lock_timeout = " +
                          std::to_string(busy_timeout_ms_ > 0 ? busy_timeout_ms_ : 1) +
                          "; SHOW transaction_read_only";
  Result r(PQexec(conn_, sql.c_str()));
  if (!Succeeded(r.get()) || PQntuples(r.get()) != 1)
    return "cannot set up the connection to the store " + address_.display + ": " +
           ServerText(r.get());
  read_only_ = std::strcmp(PQgetvalue(r.get(), 0, 0), "on") == 0;
  if (std::strcmp(pg_encoding_to_char(PQclientEncoding(conn_)), "UTF8") != 0)
    return "the store " + address_.display + " does not talk UTF-8 to its clients";
  timeout_stale_ = false;
  return "";
}

std::string PgEngine::ConnectionText() const {
  return WithoutPassword(OneLine(PQerrorMessage(conn_)), address_.password);
}

std::string PgEngine::ServerText(PGresult* r) const {
  const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  return primary ? std::string(primary) : ConnectionText();
}

std::string PgEngine::BusyText() const {
  const std::string busy = "the store " + address_.display + " is busy: another client ";
  if (busy_timeout_ms_ <= 0) return busy + "holds its write lock";
  return busy + "held its write lock for " + std::to_string(busy_timeout_ms_) + " ms";
}

std::string PgEngine::Lost(std::string server_text, bool in_transaction) {
  std::string text = "the connection to the store " + address_.display + " was lost (" +
                     std::move(server_text) + ")";
  if (!in_transaction) return text;
  ended_ = text + "; the server rolled the transaction back: roll it back here too";
  return ended_;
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
  if (timeout_stale_ && !ServerInTransaction()) return Configure();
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

RunResult PgEngine::Run(const std::string& sql, Fetch fetch) {
  if (std::string e = Usable(); !e.empty()) return Failure(std::move(e));
  const bool in_transaction = ServerInTransaction();
  if (!in_transaction && ChangesRows(sql)) return RunAsWriter(sql, fetch);
  Result r(PQexecParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0));
  if (Succeeded(r.get())) return ReadPgResult(r.get(), fetch);
  if (PQresultStatus(r.get()) == PGRES_EMPTY_QUERY)
    return Failure("the command holds no statement");
  if (PQstatus(conn_) != CONNECTION_OK) return Failure(Lost(ServerText(r.get()), in_transaction));
  return Failure(ServerText(r.get()));
}

// A row change outside a transaction runs in a transaction of its own that holds the
// writers' lock, as SQLite's write lock serializes it with every other writer. The four
// statements go out as one pipeline: one round trip, each statement on its own.
RunResult PgEngine::RunAsWriter(const std::string& sql, Fetch fetch) {
  const char* const statements[] = {"BEGIN ISOLATION LEVEL READ COMMITTED", kTakeLock, sql.c_str(),
                                    "COMMIT"};
  std::vector<Result> results = RunPipeline(statements);
  const bool all_ran = results.size() == std::size(statements) &&
                       std::all_of(results.begin(), results.end(),
                                   [](const Result& r) { return Succeeded(r.get()); }) &&
                       std::strcmp(PQcmdStatus(results.back().get()), "COMMIT") == 0;
  if (all_ran) return ReadPgResult(results[2].get(), fetch);
  PGresult* failed = nullptr;
  for (const Result& r : results)
    if (!failed && !Succeeded(r.get())) failed = r.get();
  const char* state = failed ? PQresultErrorField(failed, PG_DIAG_SQLSTATE) : nullptr;
  std::string text =
      state && std::strcmp(state, kLockNotAvailable) == 0 ? BusyText() : ServerText(failed);
  if (PQstatus(conn_) != CONNECTION_OK) return Failure(Lost(std::move(text), false));
  if (ServerInTransaction()) Result(PQexec(conn_, "ROLLBACK"));
  return Failure(std::move(text));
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
    Result first(PQgetResult(conn_));
    if (!first) break;
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);  // to the end of statement i
    results.push_back(std::move(first));
  }
  while (PGresult* r = PQgetResult(conn_)) {  // up to the sync point
    const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (sync) break;
  }
  PQexitPipelineMode(conn_);
  return results;
}

std::string PgEngine::Begin() {
  if (InTransaction()) return "cannot start a transaction within a transaction";
  if (std::string e = Usable(); !e.empty()) return e;
  const bool waiting = busy_timeout_ms_ > 0;
  Result r(PQexec(conn_, waiting ? kBeginWaiting : kBeginTrying));
  if (Succeeded(r.get()) && (waiting || std::strcmp(PQgetvalue(r.get(), 0, 0), "t") == 0))
    return "";
  if (PQstatus(conn_) != CONNECTION_OK) return Lost(ServerText(r.get()), false);
  const char* state =
      Succeeded(r.get()) ? kLockNotAvailable : PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
  std::string text =
      state && std::strcmp(state, kLockNotAvailable) == 0 ? BusyText() : ServerText(r.get());
  Result(PQexec(conn_, "ROLLBACK"));
  return text;
}

std::string PgEngine::BeginRead() {
  if (InTransaction()) return "cannot start a transaction within a transaction";
  if (std::string e = Usable(); !e.empty()) return e;
  Result r(PQexec(conn_, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
  if (Succeeded(r.get())) return "";
  if (PQstatus(conn_) != CONNECTION_OK) return Lost(ServerText(r.get()), false);
  std::string text = ServerText(r.get());
  if (ServerInTransaction()) Result(PQexec(conn_, "ROLLBACK"));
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
    return "the transaction cannot be committed: a statement in it failed; roll it back";
  Result r(PQexec(conn_, "COMMIT"));
  if (Succeeded(r.get()) && std::strcmp(PQcmdStatus(r.get()), "COMMIT") == 0) return "";
  if (PQstatus(conn_) != CONNECTION_OK) {
    ended_ = "the connection to the store " + address_.display +
             " was lost during the commit, so whether the transaction was stored is not known (" +
             ServerText(r.get()) + "): roll it back here";
    return ended_;
  }
  ended_ = "the store " + address_.display + " refused the commit and rolled the transaction " +
           "back (" + ServerText(r.get()) + "): roll it back here";
  return ended_;
}

std::string PgEngine::Rollback() {
  if (!ended_.empty()) {
    ended_.clear();
    return "";
  }
  if (!ServerInTransaction()) return "cannot rollback - no transaction is active";
  Result r(PQexec(conn_, "ROLLBACK"));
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
  if (Result start(PQexec(conn_, sql.c_str())); PQresultStatus(start.get()) != PGRES_COPY_IN) {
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
  Result end(PQgetResult(conn_));
  while (PGresult* more = PQgetResult(conn_)) PQclear(more);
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
    Result start(PQexecParams(conn_, copy.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0));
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
  Result prepared(PQprepare(conn_, "", sql.c_str(), 0, nullptr));
  if (!Succeeded(prepared.get())) return ServerText(prepared.get());
  Result described(PQdescribePrepared(conn_, ""));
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
    while ((n = PQgetCopyData(conn_, &line, 0)) > 0) {
      const std::unique_ptr<char, void (*)(void*)> owned(line, PQfreemem);
      ReadCopyLine(std::string_view(line, static_cast<std::size_t>(n)), kinds, scratch, row);
      each(row);
    }
  } catch (...) {
    while (PQgetCopyData(conn_, &line, 0) > 0) PQfreemem(line);
    EndCopyOut();
    throw;
  }
  std::string e = EndCopyOut();
  return n == -2 && e.empty() ? ConnectionText() : e;
}

// The end of a COPY TO STDOUT: "" or the server's text.
std::string PgEngine::EndCopyOut() {
  Result end(PQgetResult(conn_));
  while (PGresult* more = PQgetResult(conn_)) PQclear(more);
  return Succeeded(end.get()) ? "" : ServerText(end.get());
}

}  // namespace host::detail
