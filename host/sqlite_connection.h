// host::detail::SqliteEngine — the SQLite store behind the database object: a file path or
// ":memory:" (internal: no public header includes it). It runs one statement at a time and
// reads its rows whole. Transactions take the write lock at once (BEGIN IMMEDIATE); a store
// another connection holds is waited for up to the busy timeout. A read transaction is a
// deferred BEGIN: its first statement fixes what every later one sees, until COMMIT, and a
// statement that would write is refused in it.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host::detail {

class SqliteEngine final : public Engine {
 public:
  ~SqliteEngine() override;
  SqliteEngine(const SqliteEngine&) = delete;
  SqliteEngine& operator=(const SqliteEngine&) = delete;

  // Opens the store at path as OpenSqliteFile does (sqlite_open.h), creating a missing
  // file when create is set; a file created so is switched to write-ahead logging. Null
  // when the file cannot be opened or is not an SQLite store, with SQLite's text in error.
  static std::unique_ptr<SqliteEngine> Open(const std::string& path, bool create,
                                            int busy_timeout_ms, std::string& error);

  SqlTarget Target() const override { return SqlTarget::SQLite; }
  bool IsReadOnly() const override { return read_only_; }
  const std::string& DisplayName() const override { return path_; }
  // The last kRecentStatements texts run stay prepared, so a statement run again (a save's
  // repair of the same parent, a look-up repeated) is not parsed and coded again with the
  // triggers it fires.
  RunResult Run(const std::string& sql, Fetch fetch) override;
  // Prepared once per connection and text.
  RunResult RunKept(const std::string& sql, Fetch fetch) override;
  std::string ReadRows(const std::string& sql, const RowVisitor& each) override;
  // One prepared insert (kept as RunKept's statements are), bound and run for each row.
  RunResult InsertRows(const std::string& table, const std::vector<std::string>& columns,
                       const RowSource& next) override;
  std::string Begin() override;
  std::string Commit() override { return Ended(Control("COMMIT")); }
  std::string Rollback() override { return Ended(Control("ROLLBACK")); }
  bool InTransaction() const override;
  std::string BeginRead() override;
  std::string EndRead() override;
  void BusyTimeout(int ms) override;
  // PRAGMA data_version moved: it does for every commit of another connection, never for
  // this one's own.
  bool StoreChanged() override;

 private:
  SqliteEngine(sqlite3* db, std::string path, bool read_only)
      : db_(db), path_(std::move(path)), read_only_(read_only) {}
  bool Configure(int busy_timeout_ms);
  bool UseWriteAheadLog();
  std::string Control(const char* sql);
  // After COMMIT or ROLLBACK (error their text): once no transaction is open, temporary
  // storage goes back to files. Answers error.
  std::string Ended(std::string error);
  bool OnlyBlanksFollow(const char* tail);
  RunResult Step(sqlite3_stmt* s, Fetch fetch);
  // Steps a statement this engine keeps prepared and resets it for its next run; a null
  // stmt answers the refusal error.
  RunResult StepKept(sqlite3_stmt* stmt, const std::string& error, Fetch fetch);
  // The one statement of sql, prepared (the caller finalizes it); null with the reason
  // in error.
  sqlite3_stmt* PrepareOne(const std::string& sql, std::string& error);
  // The prepared statement of sql that RunKept keeps (prepared on its first use); null
  // with the reason in error.
  sqlite3_stmt* Kept(const std::string& sql, std::string& error);
  // The prepared statement of sql among the recent ones (prepared now when it is not, the
  // oldest then finalized); null with the reason in error.
  sqlite3_stmt* Recent(const std::string& sql, std::string& error);
  // False (the reason in error) when a read transaction is open and stmt would write.
  bool MayRunNow(sqlite3_stmt* stmt, std::string& error) const;
  bool BindRow(sqlite3_stmt* s, const platform::ValueArray::Row& row, std::string& error);
  RunResult Failed() const;

  sqlite3* db_;
  std::string path_;
  bool read_only_;
  bool reading_ = false;       // a read transaction is open
  int64_t data_version_ = -1;  // as the last StoreChanged read it; -1 before the first
  std::map<std::string, sqlite3_stmt*, std::less<>> kept_;  // RunKept's, finalized at the end
  static constexpr std::size_t kRecentStatements = 16;
  std::list<std::pair<std::string, sqlite3_stmt*>> recent_;  // Run's, the last used first
};

}  // namespace host::detail
