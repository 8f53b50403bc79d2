// host::detail::Connection — the SQLite connection behind Database, Command and Recordset
// (internal: no public header includes it). It runs one statement at a time, reads its
// rows whole and keeps the last error text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/DatabaseHooks.h"
#include "host/ParameterSet.h"
#include "platform/ValueArray.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host::detail {

// How many rows a run reads.
enum class Fetch { None, FirstRow, AllRows };

// What a run gave. ok false: nothing was read and the error text is the connection's.
struct RunResult {
  bool ok = false;
  std::vector<std::string> names;
  std::vector<platform::ValueArray::Row> rows;
  int64_t changes = 0;  // rows inserted, changed or deleted
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // See Database::Open.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // A client statement: the hooks are asked first, then it runs in the dialect of the
  // "driver" setting. Sets the error text ("" on success).
  RunResult Run(std::string_view sql, int32_t type, Fetch fetch);
  // A transaction statement (BEGIN IMMEDIATE, COMMIT, ROLLBACK), run as given, no hooks.
  bool RunControl(const char* sql);
  bool InTransaction() const;

  const std::string& Error() const { return error_; }
  // Records a failure's text (never empty) and answers false.
  bool Fail(std::string text);
  void ClearError() { error_.clear(); }

  ParameterSet& Settings() { return settings_; }
  int BusyTimeout() const { return busy_timeout_ms_; }
  void BusyTimeout(int ms);
  const std::shared_ptr<DatabaseHooks>& Hooks() const { return hooks_; }
  void Hooks(std::shared_ptr<DatabaseHooks> h) { hooks_ = std::move(h); }

 private:
  bool Configure();
  bool IsJet();
  RunResult Failed(std::string text);
  bool OnlyBlanksFollow(const char* tail);
  RunResult Step(sqlite3_stmt* s, Fetch fetch);

  sqlite3* db_ = nullptr;
  std::string error_;
  ParameterSet settings_;
  int busy_timeout_ms_ = 5000;
  std::shared_ptr<DatabaseHooks> hooks_;
};

}  // namespace host::detail
