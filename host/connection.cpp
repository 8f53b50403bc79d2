/*
 * Runs statements, bulk inserts and transactions on one store through an engine that Open picks by
 * the form of the address. Failures are not thrown here but kept as text in error_, which Fail
 * sets and Done sets or clears. A write transaction is paired with log_, which is told of its
 * start, its coming commit and its end. Read transactions are counted separately and exclude
 * Begin, Commit and Rollback while the engine holds one.
 */
#include "host/connection.h"

#include "host/Command.h"
#include "host/Database.h"
#include "host/pg/pg_engine.h"
#include "host/sql_dialect.h"
#include "host/sqlite_connection.h"
#include "host/store_address.h"

namespace host::detail {
namespace {

constexpr const char* kNotOpen = "the database is not open";

// Why the store cannot take row as a row of so many columns; "" when it can.
std::string RowProblem(const platform::ValueArray::Row& row, std::size_t columns) {
  if (row.size() != columns)
    return "a row of " + std::to_string(row.size()) + " values for " + std::to_string(columns) +
           " columns";
  for (const platform::Value& v : row)
    if (v.IsObject()) return "an object cannot be stored as a value";
  return "";
}

}  // namespace

Connection::Connection() : busy_timeout_ms_(Database::kDefaultBusyTimeoutMs) {}
Connection::~Connection() = default;

bool Connection::Fail(std::string text) {
  error_ = text.empty() ? "unknown error" : std::move(text);
  return false;
}

bool Connection::Done(const std::string& error) {
  if (!error.empty()) return Fail(error);
  ClearError();
  return true;
}

bool Connection::Open(const std::string& store, bool create) {
  Close();
  std::string error;
  if (IsServerAddress(store))
    engine_ = PgEngine::Open(store, busy_timeout_ms_, server_, error);
  else
    engine_ = SqliteEngine::Open(store, create, busy_timeout_ms_, error);
  return Done(engine_ ? "" : error);
}

void Connection::Close() {
  engine_.reset();
  // The read count belongs to the closed engine; left over, it would keep BeginRead from starting
  // a read on the next one.
  reads_ = 0;
  engine_read_ = false;
}

std::string Connection::DisplayName() const { return engine_ ? engine_->DisplayName() : ""; }

void Connection::BusyTimeout(int ms) {
  // The value is kept for a later Open as well as applied to an open engine; -5 becomes 0.
  busy_timeout_ms_ = ms < 0 ? 0 : ms;
  if (engine_) engine_->BusyTimeout(busy_timeout_ms_);
}

bool Connection::IsJet() {
  const platform::Value& driver = settings_.Item("driver").Value();
  return driver.IsText() && driver.TextRef() == "jet";
}

bool Connection::InTransaction() const {
  // A transaction held only for reading is not reported as one.
  return engine_ && !engine_read_ && engine_->InTransaction();
}

bool Connection::Begin() {
  if (engine_read_) return Fail("cannot start a transaction within a read transaction");
  if (!engine_) return Fail(kNotOpen);
  if (std::string e = engine_->Begin(); !e.empty()) {
    log_.Ended();  // the operation said for this transaction goes with it
    return Fail(std::move(e));
  }
  if (std::string e = log_.Started(*engine_); !e.empty()) {
    // The engine's transaction is already open here, so it is undone rather than left behind by a
    // failed Begin.
    engine_->Rollback();
    log_.Ended();
    return Fail(std::move(e));
  }
  return Done("");
}

bool Connection::Commit() {
  if (engine_read_) return Fail("cannot commit - no transaction is active");
  if (!engine_) return Fail(kNotOpen);
  if (engine_->InTransaction()) {
    // Runs while the transaction is still open; if it fails, nothing is committed and the caller
    // can still roll back.
    if (std::string e = log_.BeforeCommit(*engine_); !e.empty()) return Fail(std::move(e));
  }
  if (std::string e = engine_->Commit(); !e.empty()) return Fail(std::move(e));
  log_.Ended();
  return Done("");
}

bool Connection::Rollback() {
  if (engine_read_) return Fail("cannot rollback - no transaction is active");
  if (!engine_) return Fail(kNotOpen);
  log_.Ended();
  return Done(engine_->Rollback());
}

RunResult Connection::RunAlone(const std::string& sql, Fetch fetch) {
  RunResult failed;
  if (!Begin()) {
    failed.error = error_;
    return failed;
  }
  RunResult result = engine_->Run(sql, fetch);
  if (!result.ok) {
    Rollback();
    return result;
  }
  if (!Commit()) {
    // Copied first, because a successful Rollback clears error_.
    failed.error = error_;
    Rollback();
    return failed;
  }
  return result;
}

bool Connection::BeginRead() {
  if (!engine_) return Fail(kNotOpen);
  // Within an open transaction, reads are only counted. Otherwise the first BeginRead opens the
  // engine's read and the matching last EndRead closes it: with two nested pairs reads_ goes 1, 2,
  // 1, 0 and the engine is called only at the ends.
  if (reads_ == 0 && !engine_->InTransaction()) {
    if (!Done(engine_->BeginRead())) return false;
    engine_read_ = true;
  }
  ++reads_;
  ClearError();
  return true;
}

// A success leaves the error text as the last statement left it.
bool Connection::EndRead() {
  if (reads_ == 0) return Fail("no read transaction is open");
  if (--reads_ > 0 || !engine_read_) return true;
  engine_read_ = false;
  std::string e = engine_->EndRead();
  return e.empty() || Fail(std::move(e));
}

RunResult Connection::Failed(std::string text) {
  Fail(std::move(text));
  return {};
}

RunResult Connection::Run(std::string_view sql, int32_t type, Fetch fetch) {
  if (!engine_) return Failed(kNotOpen);
  if (type != kCommandText) return Failed("the store runs only SQL text commands (type 1)");
  if (hooks_) {
    if (std::string refused = hooks_->BeforeStatement(sql); !refused.empty())
      return Failed(std::move(refused));
  }
  const std::string store_sql = StoreSql(sql, IsJet(), engine_->Target());
  // A row-changing statement outside a transaction gets one of its own, so that log_ takes part in
  // it too; the choice is made on the client's text, not the translated one.
  RunResult result = !engine_->InTransaction() && !engine_->IsReadOnly() && ChangesRows(sql)
                         ? RunAlone(store_sql, fetch)
                         : engine_->Run(store_sql, fetch);
  if (!result.ok) return Failed(std::move(result.error));
  ClearError();
  return result;
}

bool Connection::ReadRows(std::string_view sql, const RowVisitor& each) {
  if (!engine_) return Fail(kNotOpen);
  if (hooks_) {
    if (std::string refused = hooks_->BeforeStatement(sql); !refused.empty())
      return Fail(std::move(refused));
  }
  return Done(engine_->ReadRows(StoreSql(sql, IsJet(), engine_->Target()), each));
}

int64_t Connection::InsertRows(std::string_view table, const std::vector<std::string>& columns,
                               const RowSource& next) {
  std::string refused = engine_ ? "" : kNotOpen;
  if (engine_ && hooks_) refused = hooks_->BeforeStatement(PreparedInsertSql(table, columns));
  if (!refused.empty()) {
    Fail(std::move(refused));
    return -1;
  }
  const RowSource checked = [&](platform::ValueArray::Row& row) {
    if (!next(row)) return false;
    // Returning false looks to the engine like the end of the rows, so refused carries the reason
    // out and is checked even when the engine reports success.
    refused = RowProblem(row, columns.size());
    return refused.empty();
  };
  // Only a transaction begun here is committed or rolled back here; the caller's stays open on
  // failure.
  const bool own = !engine_->InTransaction();
  if (own && !Begin()) return -1;
  RunResult result = engine_->InsertRows(std::string(table), columns, checked);
  if (result.ok && refused.empty() && (!own || Commit())) {
    ClearError();
    return result.changes;
  }
  if (!result.ok) refused = std::move(result.error);
  if (refused.empty()) refused = error_;  // the commit's
  if (own) {
    // The engine is called directly, leaving error_ alone; Fail then records the first cause,
    // whatever the rollback answers.
    engine_->Rollback();
    log_.Ended();
  }
  Fail(std::move(refused));
  return -1;
}

}  // namespace host::detail
