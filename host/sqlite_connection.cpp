#include "host/sqlite_connection.h"

#include <sqlite3.h>

#include <string_view>

#include "host/sqlite_functions.h"
#include "host/sqlite_open.h"

namespace host::detail {
namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The value of column i. A text equal to the same column's text in the previous row
// shares that row's copy: the rows come in code order, so names of categories and
// currencies repeat row after row, and a big chart keeps each run of them once.
platform::Value ColumnValue(sqlite3_stmt* s, int i, const platform::Value* above) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return platform::Value(static_cast<double>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
      return platform::Value(sqlite3_column_double(s, i));
    case SQLITE_NULL:
      return platform::Value::Null();
    default: {  // text and blob: the bytes as they are stored
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
      const std::string_view bytes(p ? p : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
      if (above && above->IsText() && above->TextRef() == bytes) return *above;
      return platform::Value(std::string(bytes));
    }
  }
}

// The current row; previous is the row read before it, or null for the first.
platform::ValueArray::Row ReadRow(sqlite3_stmt* s, int cols,
                                  const platform::ValueArray::Row* previous) {
  platform::ValueArray::Row row;
  row.reserve(static_cast<std::size_t>(cols));
  for (int i = 0; i < cols; ++i)
    row.push_back(
        ColumnValue(s, i, previous ? &(*previous)[static_cast<std::size_t>(i)] : nullptr));
  return row;
}

std::vector<std::string> ColumnNames(sqlite3_stmt* s) {
  std::vector<std::string> names;
  for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
    const char* name = sqlite3_column_name(s, i);
    names.emplace_back(name ? name : "");
  }
  return names;
}

}  // namespace

SqliteEngine::~SqliteEngine() { sqlite3_close_v2(db_); }  // an open transaction is rolled back

std::unique_ptr<SqliteEngine> SqliteEngine::Open(const std::string& path, bool create,
                                                 int busy_timeout_ms, std::string& error) {
  OpenedFile opened = OpenSqliteFile(path, create, busy_timeout_ms);
  if (!opened.db) {
    error = std::move(opened.error);
    return nullptr;
  }
  std::unique_ptr<SqliteEngine> engine(new SqliteEngine(opened.db, path, opened.read_only));
  if (!engine->Configure(busy_timeout_ms) || (opened.created && !engine->UseWriteAheadLog())) {
    error = sqlite3_errmsg(opened.db);
    return nullptr;  // the engine closes the handle
  }
  return engine;
}

// Settings of every connection, none of which writes to the file: the busy wait, no
// double-quoted texts (a misspelt name in double quotes is an error, not a text),
// case-sensitive LIKE (so a BINARY index serves prefix patterns), the text functions, and
// synchronous FULL, so a committed save survives a crash of the process or of the machine.
bool SqliteEngine::Configure(int busy_timeout_ms) {
  BusyTimeout(busy_timeout_ms);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  return AddTextFunctions(db_) &&
         sqlite3_exec(db_, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A store file created here is switched to write-ahead logging, which the file then keeps:
// a commit costs one synced append instead of a journal and a rewrite, and readers in
// other processes never block the writer. Existing files keep the mode they have.
bool SqliteEngine::UseWriteAheadLog() {
  return sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteEngine::BusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

bool SqliteEngine::InTransaction() const { return !sqlite3_get_autocommit(db_); }

std::string SqliteEngine::BeginRead() {
  std::string e = Control("BEGIN");
  reading_ = e.empty();
  return e;
}

std::string SqliteEngine::EndRead() {
  reading_ = false;
  if (sqlite3_get_autocommit(db_)) return "";  // the store ended it already
  std::string e = Control("COMMIT");
  if (!e.empty() && !sqlite3_get_autocommit(db_)) Control("ROLLBACK");
  return e;
}

std::string SqliteEngine::Control(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db_);
  return "";
}

RunResult SqliteEngine::Failed() const {
  RunResult r;
  r.error = sqlite3_errmsg(db_);
  return r;
}

RunResult SqliteEngine::Run(const std::string& sql, Fetch fetch) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK)
    return Failed();
  Statement stmt(raw);
  RunResult refused;
  if (!stmt) refused.error = "the command holds no statement";
  if (stmt && !OnlyBlanksFollow(tail)) refused.error = "a command runs one statement";
  if (stmt && reading_ && !sqlite3_stmt_readonly(stmt.get()))
    refused.error = "a read transaction cannot change the store";
  if (!refused.error.empty()) return refused;
  return Step(stmt.get(), fetch);
}

// True when the text after the first statement holds no further statement.
bool SqliteEngine::OnlyBlanksFollow(const char* tail) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, tail, -1, &raw, nullptr);
  Statement next(raw);
  return rc == SQLITE_OK && !next;
}

RunResult SqliteEngine::Step(sqlite3_stmt* s, Fetch fetch) {
  RunResult result;
  const sqlite3_int64 changes_before = sqlite3_total_changes64(db_);
  const int cols = sqlite3_column_count(s);
  if (fetch != Fetch::None) result.names = ColumnNames(s);
  int rc = SQLITE_DONE;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (fetch == Fetch::None) continue;
    result.rows.push_back(ReadRow(s, cols, result.rows.empty() ? nullptr : &result.rows.back()));
    if (fetch == Fetch::FirstRow) {
      rc = SQLITE_DONE;
      break;
    }
  }
  if (rc != SQLITE_DONE) return Failed();
  // The rows the statement itself changed, not those its triggers (the operation log) wrote.
  result.changes = sqlite3_total_changes64(db_) != changes_before ? sqlite3_changes64(db_) : 0;
  result.ok = true;
  return result;
}

}  // namespace host::detail
