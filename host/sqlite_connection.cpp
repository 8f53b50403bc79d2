#include "host/sqlite_connection.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "host/sql_dialect.h"
#include "host/sqlite_functions.h"
#include "host/sqlite_open.h"

namespace host::detail {
namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Column i of the current row as a streamed cell.
Cell StreamedCell(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return {Cell::Kind::Number, static_cast<double>(sqlite3_column_int64(s, i)), {}};
    case SQLITE_FLOAT:
      return {Cell::Kind::Number, sqlite3_column_double(s, i), {}};
    case SQLITE_NULL:
      return {};
    default: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
      return {Cell::Kind::Text, 0,
              std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)))};
    }
  }
}

// The value of column i. A text equal to the same column's text in the previous row
// shares that row's copy: the rows come in code order, so names of categories and
// currencies repeat row after row, and a big chart keeps each run of them once.
platform::Value ColumnValue(sqlite3_stmt* s, int i, const platform::Value* above) {
  const Cell cell = StreamedCell(s, i);
  switch (cell.kind) {
    case Cell::Kind::Number:
      return platform::Value(cell.number);
    case Cell::Kind::Null:
      return platform::Value::Null();
    case Cell::Kind::Text:
      break;
  }
  if (above && above->IsText() && above->TextRef() == cell.text) return *above;
  return platform::Value(cell.text);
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

// Binds value to parameter i; a text is bound without a copy (it outlives the step).
int BindValue(sqlite3_stmt* s, int i, const platform::Value& v) {
  using Kind = platform::Value::Kind;
  switch (v.kind()) {
    case Kind::Empty:
    case Kind::Null:
      return sqlite3_bind_null(s, i);
    case Kind::Boolean:
      return sqlite3_bind_int(s, i, v.ToNumber() != 0 ? 1 : 0);
    case Kind::Number: {
      const double d = v.ToNumber();
      const bool whole =
          d >= -9.2e18 && d <= 9.2e18 && d == static_cast<double>(static_cast<sqlite3_int64>(d));
      return whole ? sqlite3_bind_int64(s, i, static_cast<sqlite3_int64>(d))
                   : sqlite3_bind_double(s, i, d);
    }
    case Kind::Text:
      return sqlite3_bind_text(s, i, v.TextRef().data(), static_cast<int>(v.TextRef().size()),
                               SQLITE_STATIC);
    case Kind::Object:  // refused before (Connection::InsertRows)
      break;
  }
  return sqlite3_bind_null(s, i);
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

SqliteEngine::~SqliteEngine() {
  for (const auto& [sql, stmt] : kept_) sqlite3_finalize(stmt);
  for (const auto& [sql, stmt] : recent_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);  // an open transaction is rolled back
}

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

// A write transaction keeps its statement journals in memory: every statement that fires
// a trigger writing another table (the operation log's) keeps one, and once one outgrows
// SQLite's small in-memory limit it becomes a temporary file, written page by page by
// every later statement of the transaction. The setting must be made before BEGIN; it
// also keeps the transaction's sorts in memory, so it ends with the transaction.
std::string SqliteEngine::Begin() {
  if (std::string e = Control("PRAGMA temp_store = MEMORY"); !e.empty()) return e;
  return Ended(Control("BEGIN IMMEDIATE"));
}

std::string SqliteEngine::Ended(std::string error) {
  if (sqlite3_get_autocommit(db_)) Control("PRAGMA temp_store = DEFAULT");
  return error;
}

bool SqliteEngine::InTransaction() const { return !sqlite3_get_autocommit(db_); }

bool SqliteEngine::StoreChanged() {
  if (InTransaction()) return false;
  const RunResult r = Run("PRAGMA data_version", Fetch::FirstRow);
  if (!r.ok || r.rows.empty()) return false;
  const auto version = static_cast<int64_t>(r.rows[0].at(0).ToNumber());
  const bool changed = data_version_ >= 0 && version != data_version_;
  data_version_ = version;
  return changed;
}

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

sqlite3_stmt* SqliteEngine::PrepareOne(const std::string& sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) !=
      SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    return nullptr;
  }
  Statement stmt(raw);
  if (!stmt) error = "the command holds no statement";
  if (stmt && !OnlyBlanksFollow(tail)) error = "a command runs one statement";
  if (stmt) MayRunNow(stmt.get(), error);
  return error.empty() ? stmt.release() : nullptr;
}

bool SqliteEngine::MayRunNow(sqlite3_stmt* stmt, std::string& error) const {
  if (!reading_ || sqlite3_stmt_readonly(stmt)) return true;
  error = "a read transaction cannot change the store";
  return false;
}

sqlite3_stmt* SqliteEngine::Recent(const std::string& sql, std::string& error) {
  for (auto it = recent_.begin(); it != recent_.end(); ++it) {
    if (it->first != sql) continue;
    if (!MayRunNow(it->second, error)) return nullptr;
    recent_.splice(recent_.begin(), recent_, it);
    return it->second;
  }
  sqlite3_stmt* stmt = PrepareOne(sql, error);
  if (!stmt) return nullptr;
  recent_.emplace_front(sql, stmt);
  if (recent_.size() > kRecentStatements) {
    sqlite3_finalize(recent_.back().second);
    recent_.pop_back();
  }
  return stmt;
}

RunResult SqliteEngine::Run(const std::string& sql, Fetch fetch) {
  std::string error;
  sqlite3_stmt* stmt = Recent(sql, error);
  return StepKept(stmt, error, fetch);
}

sqlite3_stmt* SqliteEngine::Kept(const std::string& sql, std::string& error) {
  auto kept = kept_.find(sql);
  if (kept == kept_.end()) {
    sqlite3_stmt* stmt = PrepareOne(sql, error);
    if (!stmt) return nullptr;
    kept = kept_.emplace(sql, stmt).first;
  } else if (!MayRunNow(kept->second, error)) {
    return nullptr;
  }
  return kept->second;
}

RunResult SqliteEngine::RunKept(const std::string& sql, Fetch fetch) {
  std::string error;
  sqlite3_stmt* stmt = Kept(sql, error);
  return StepKept(stmt, error, fetch);
}

RunResult SqliteEngine::StepKept(sqlite3_stmt* stmt, const std::string& error, Fetch fetch) {
  if (!stmt) {
    RunResult refused;
    refused.error = error;
    return refused;
  }
  RunResult result = Step(stmt, fetch);
  sqlite3_reset(stmt);
  return result;
}

std::string SqliteEngine::ReadRows(const std::string& sql, const RowVisitor& each) {
  std::string error;
  Statement stmt(PrepareOne(sql, error));
  if (!stmt) return error;
  sqlite3_stmt* s = stmt.get();
  StreamedRow row(static_cast<std::size_t>(sqlite3_column_count(s)));
  int rc = SQLITE_DONE;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = StreamedCell(s, static_cast<int>(i));
    each(row);
  }
  return rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
}

RunResult SqliteEngine::InsertRows(const std::string& table,
                                   const std::vector<std::string>& columns, const RowSource& next) {
  if (reading_) {
    RunResult refused;
    refused.error = "a read transaction cannot change the store";
    return refused;
  }
  RunResult result;
  sqlite3_stmt* stmt = Kept(PreparedInsertSql(table, columns), result.error);
  if (!stmt) return result;
  platform::ValueArray::Row row;
  while (next(row)) {
    if (!BindRow(stmt, row, result.error)) break;
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
      result.error = sqlite3_errmsg(db_);
      break;
    }
    ++result.changes;
  }
  sqlite3_clear_bindings(stmt);  // the texts bound are the caller's
  result.ok = result.error.empty();
  return result;
}

// Binds the values of row to s's parameters; false with SQLite's text in error.
bool SqliteEngine::BindRow(sqlite3_stmt* s, const platform::ValueArray::Row& row,
                           std::string& error) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (BindValue(s, static_cast<int>(i) + 1, row[i]) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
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
  // The columns are read after the first step: a statement kept prepared across a change
  // of the schema is prepared again by that step, and may then have other columns.
  int rc = sqlite3_step(s);
  const int cols = sqlite3_column_count(s);
  if (fetch != Fetch::None) result.names = ColumnNames(s);
  for (; rc == SQLITE_ROW; rc = sqlite3_step(s)) {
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
