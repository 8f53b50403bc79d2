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

}  // namespace host::detail
