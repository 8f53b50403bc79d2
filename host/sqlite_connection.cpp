#include "host/sqlite_connection.h"

#include <sqlite3.h>

#include "host/Command.h"
#include "host/sql_dialect.h"
#include "host/sqlite_functions.h"

namespace host::detail {
namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

platform::Value ColumnValue(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return platform::Value(static_cast<double>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
      return platform::Value(sqlite3_column_double(s, i));
    case SQLITE_NULL:
      return platform::Value::Null();
    default: {  // text and blob: the bytes as they are stored
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
      return platform::Value(
          std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
    }
  }
}

platform::ValueArray::Row ReadRow(sqlite3_stmt* s, int cols) {
  platform::ValueArray::Row row;
  row.reserve(static_cast<std::size_t>(cols));
  for (int i = 0; i < cols; ++i) row.push_back(ColumnValue(s, i));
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

Connection::~Connection() { Close(); }

bool Connection::Fail(std::string text) {
  error_ = text.empty() ? "unknown error" : std::move(text);
  return false;
}

bool Connection::Open(const std::string& path) {
  Close();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_ = db;  // set even on failure so the message can be read, then closed
  if (rc != SQLITE_OK || !Configure()) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    Close();
    return Fail(std::move(text));
  }
  ClearError();
  return true;
}

// Settings of every connection: the busy wait, no double-quoted texts (a misspelt name in
// double quotes is an error, not a text), case-sensitive LIKE (so a BINARY index serves
// prefix patterns), the text functions; then a read of the schema, which fails at once
// for a file that is not an SQLite store. A store file is switched to write-ahead
// logging: a commit then costs one synced append instead of a journal and a rewrite, and
// readers in other processes never block the writer; synchronous stays FULL, so a
// committed save survives a crash of the process or of the machine. A store that cannot
// switch (read-only, in memory) keeps its journal.
bool Connection::Configure() {
  sqlite3_busy_timeout(db_, busy_timeout_ms_);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  return AddTextFunctions(db_) &&
         sqlite3_exec(db_, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         (sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), true) &&
         sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Connection::Close() {
  if (db_) sqlite3_close_v2(db_);  // an open transaction is rolled back
  db_ = nullptr;
}

void Connection::BusyTimeout(int ms) {
  busy_timeout_ms_ = ms < 0 ? 0 : ms;
  if (db_) sqlite3_busy_timeout(db_, busy_timeout_ms_);
}

bool Connection::IsJet() {
  const platform::Value& driver = settings_.Item("driver").Value();
  return driver.IsText() && driver.TextRef() == "jet";
}

bool Connection::InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

bool Connection::RunControl(const char* sql) {
  if (!db_) return Fail("the database is not open");
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail(sqlite3_errmsg(db_));
  ClearError();
  return true;
}

RunResult Connection::Failed(std::string text) {
  Fail(std::move(text));
  return {};
}

RunResult Connection::Run(std::string_view sql, int32_t type, Fetch fetch) {
  if (!db_) return Failed("the database is not open");
  if (type != kCommandText) return Failed("the store runs only SQL text commands (type 1)");
  if (hooks_) {
    if (std::string refused = hooks_->BeforeStatement(sql); !refused.empty())
      return Failed(std::move(refused));
  }
  const std::string text = StoreSql(sql, IsJet());
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &raw, &tail) !=
      SQLITE_OK)
    return Failed(sqlite3_errmsg(db_));
  Statement stmt(raw);
  if (!stmt) return Failed("the command holds no statement");
  if (!OnlyBlanksFollow(tail)) return Failed("a command runs one statement");
  return Step(stmt.get(), fetch);
}

// True when the text after the first statement holds no further statement.
bool Connection::OnlyBlanksFollow(const char* tail) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_, tail, -1, &raw, nullptr);
  Statement next(raw);
  return rc == SQLITE_OK && !next;
}

RunResult Connection::Step(sqlite3_stmt* s, Fetch fetch) {
  RunResult result;
  const sqlite3_int64 changes_before = sqlite3_total_changes64(db_);
  const int cols = sqlite3_column_count(s);
  if (fetch != Fetch::None) result.names = ColumnNames(s);
  int rc = SQLITE_DONE;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (fetch == Fetch::None) continue;
    result.rows.push_back(ReadRow(s, cols));
    if (fetch == Fetch::FirstRow) {
      rc = SQLITE_DONE;
      break;
    }
  }
  if (rc != SQLITE_DONE) return Failed(sqlite3_errmsg(db_));
  result.changes = sqlite3_total_changes64(db_) - changes_before;
  result.ok = true;
  ClearError();
  return result;
}

}  // namespace host::detail
