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
    engine_ = PgEngine::Open(store, busy_timeout_ms_, error);
  else
    engine_ = SqliteEngine::Open(store, create, busy_timeout_ms_, error);
  return Done(engine_ ? "" : error);
}

void Connection::Close() { engine_.reset(); }

std::string Connection::DisplayName() const { return engine_ ? engine_->DisplayName() : ""; }

void Connection::BusyTimeout(int ms) {
  busy_timeout_ms_ = ms < 0 ? 0 : ms;
  if (engine_) engine_->BusyTimeout(busy_timeout_ms_);
}

bool Connection::IsJet() {
  const platform::Value& driver = settings_.Item("driver").Value();
  return driver.IsText() && driver.TextRef() == "jet";
}

bool Connection::InTransaction() const { return engine_ && engine_->InTransaction(); }

bool Connection::Begin() { return engine_ ? Done(engine_->Begin()) : Fail(kNotOpen); }
bool Connection::Commit() { return engine_ ? Done(engine_->Commit()) : Fail(kNotOpen); }
bool Connection::Rollback() { return engine_ ? Done(engine_->Rollback()) : Fail(kNotOpen); }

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
  RunResult result = engine_->Run(StoreSql(sql, IsJet(), engine_->Target()), fetch);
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
    refused = RowProblem(row, columns.size());
    return refused.empty();
  };
  const bool own = !engine_->InTransaction();
  if (own && !Begin()) return -1;
  RunResult result = engine_->InsertRows(std::string(table), columns, checked);
  if (result.ok && refused.empty() && (!own || Commit())) {
    ClearError();
    return result.changes;
  }
  if (!result.ok) refused = std::move(result.error);
  if (refused.empty()) refused = error_;  // the commit's
  if (own) engine_->Rollback();
  Fail(std::move(refused));
  return -1;
}

}  // namespace host::detail
