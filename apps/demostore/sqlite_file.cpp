/*
 * Runs SQL on one SQLite connection and hands failures back as text, an empty string standing for
 * success. ExecuteAll wraps Execute calls in one transaction, and the two free functions explain a
 * refused folder and clear away a half-made store.
 */
#include "apps/demostore/sqlite_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace demostore {

SqliteFile::SqliteFile(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK) return;
  // A failed sqlite3_open normally still yields a handle: the message is read from it, and the
  // destructor closes it.
  error_ = sqlite3_errmsg(db_);
  if (std::string why = FolderRefusal(path); !why.empty()) error_ += ": " + why;
}

SqliteFile::~SqliteFile() { sqlite3_close(db_); }

std::string SqliteFile::Execute(const std::string& sql) {
  char* msg = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &msg) == SQLITE_OK) return {};
  std::string text = msg ? msg : sqlite3_errmsg(db_);
  sqlite3_free(msg);
  return text;
}

std::string SqliteFile::ExecuteAll(const std::vector<std::string>& statements) {
  // Takes the write lock at once, so a locked store fails before a statement has run.
  if (std::string e = Execute("BEGIN IMMEDIATE"); !e.empty()) return e;
  for (const std::string& s : statements) {
    if (std::string e = Execute(s); !e.empty()) {
      // The result is dropped so that the caller gets the statement's own error.
      Execute("ROLLBACK");
      return e;
    }
  }
  return Execute("COMMIT");
}

std::string FolderRefusal(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare name such as demo-store.db has no parent: the working folder is tested.
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK) == 0) return {};
  return folder + ": " + std::strerror(errno);
}

void RemoveNewStoreFiles(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    std::filesystem::remove(path + suffix, ignored);
}

}  // namespace demostore
