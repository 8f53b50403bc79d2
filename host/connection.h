// host::detail::Connection — what the database object, its commands and its recordsets share
// (internal: no public header includes it): the engine of the store open now, the settings,
// the hooks, the busy timeout and the last error text. It asks the hooks, checks the
// command type and translates the dialect before the engine runs a statement, so every
// engine behaves alike in those.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Database.h"
#include "host/DatabaseHooks.h"
#include "host/ParameterSet.h"
#include "host/engine.h"
#include "host/log_session.h"

namespace host::detail {

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // See Database::Open.
  bool Open(const std::string& store, bool create);
  void Close();
  bool IsOpen() const { return engine_ != nullptr; }
  bool IsReadOnly() const { return engine_ && engine_->IsReadOnly(); }
  // The store open now as it may be shown ("" when none is open).
  std::string DisplayName() const;

  // A client statement: the hooks are asked first, then it runs in the dialect of the
  // "driver" setting. Sets the error text ("" on success).
  RunResult Run(std::string_view sql, int32_t type, Fetch fetch);
  // Database::InsertRows: the hooks are asked once, then the engine writes the rows, in
  // a transaction of their own when none is open. Sets the error text.
  int64_t InsertRows(std::string_view table, const std::vector<std::string>& columns,
                     const RowSource& next);
  // Database::ReadRows: the hooks, then the query in the dialect of the "driver" setting.
  bool ReadRows(std::string_view sql, const RowVisitor& each);
  // Transaction control, no hooks. Sets the error text.
  bool Begin();
  bool Commit();
  bool Rollback();
  // True while a write transaction is open (a read transaction is not one).
  bool InTransaction() const;
  // See Database::BeginRead and EndRead: a read transaction of the engine for the outermost
  // read begun outside a write transaction; a nested one only counts.
  bool BeginRead();
  bool EndRead();

  // See Database::StoreChanged.
  bool StoreChanged() { return engine_ && engine_->StoreChanged(); }

  const std::string& Error() const { return error_; }
  // Records a failure's text (never empty) and answers false.
  bool Fail(std::string text);
  void ClearError() { error_.clear(); }

  ParameterSet& Settings() { return settings_; }
  int BusyTimeout() const { return busy_timeout_ms_; }
  void BusyTimeout(int ms);
  const ServerOptions& Server() const { return server_; }
  void Server(const ServerOptions& options) { server_ = options; }
  LogSession& Log() { return log_; }
  const LogSession& Log() const { return log_; }
  // The engine of the store open now (REQUIRES: IsOpen()).
  Engine& StoreEngine() { return *engine_; }
  const std::shared_ptr<DatabaseHooks>& Hooks() const { return hooks_; }
  void Hooks(std::shared_ptr<DatabaseHooks> h) { hooks_ = std::move(h); }

 private:
  bool IsJet();
  RunResult Failed(std::string text);
  bool Done(const std::string& error);
  // A statement that changes rows, run outside a transaction: in a transaction of its own,
  // so the operation log learns who made it.
  RunResult RunAlone(const std::string& sql, Fetch fetch);

  std::unique_ptr<Engine> engine_;
  int reads_ = 0;             // reads begun and not yet ended
  bool engine_read_ = false;  // the outermost of them is the engine's read transaction
  std::string error_;
  ParameterSet settings_;
  int busy_timeout_ms_;
  ServerOptions server_;
  std::shared_ptr<DatabaseHooks> hooks_;
  LogSession log_;
};

}  // namespace host::detail
