// A minimal SQLite connection for writing seed and benchmark stores straight to a file,
// without the host's database object, and the clean-up of a store file whose creation
// failed (also used by chart_io's new stores).
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace demostore {

class SqliteFile {
 public:
  // Opens (creating) the file; error() tells why it failed.
  explicit SqliteFile(const std::string& path);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  const std::string& error() const { return error_; }
  sqlite3* handle() const { return db_; }
  // Runs the statements in one transaction; "" on success, else the store's text after
  // rolling back.
  std::string ExecuteAll(const std::vector<std::string>& statements);
  // Runs one statement; "" on success, else the store's text.
  std::string Execute(const std::string& sql);
  // Switches the store just written to write-ahead logging, which the file keeps (the
  // database object never switches a file it did not create). "" or the store's text.
  std::string UseWriteAheadLog() { return Execute("PRAGMA journal_mode = WAL"); }

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

// Why the folder that is to hold a new file at path cannot take it, as "FOLDER: REASON"
// (the system's text: missing, read-only, not permitted); "" when this process may write
// there. SQLite's own text for such a failure ("unable to open database file") says
// neither.
std::string FolderRefusal(const std::string& path);

// Removes a store file that was being created, with the files SQLite keeps beside it (its
// rollback journal, write-ahead log and shared-memory index), so a failed creation leaves
// nothing at path. Only for a file the caller created itself; errors are ignored.
void RemoveNewStoreFiles(const std::string& path);

}  // namespace demostore
