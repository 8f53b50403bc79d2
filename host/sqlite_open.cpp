#include "host/sqlite_open.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/files.h"

namespace host::detail {
namespace {

bool IsMemory(const std::string& path) { return path.empty() || path == ":memory:"; }

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// True when both the file and its folder may be written by this process (the folder holds
// the journal or the write-ahead log). The system decides, so a read-only medium counts.
bool CanWrite(const std::string& path) {
  return ::access(path.c_str(), W_OK) == 0 && ::access(FolderOf(path).c_str(), W_OK) == 0;
}

// True when the file holds an SQLite header that says write-ahead-log mode (bytes 18 and
// 19 are 2).
bool IsWalStore(const std::string& path) {
  unsigned char header[20] = {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const std::size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  return n == sizeof header && header[18] == 2 && header[19] == 2;
}

// True when no write-ahead log with content lies beside the file: then the file alone
// holds every committed change, and reading it as immutable loses nothing.
bool HasNoPendingLog(const std::string& path) {
  struct stat st {};
  return ::stat((path + "-wal").c_str(), &st) != 0 || st.st_size == 0;
}

std::string ImmutableUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '_' || c == '~' || c == '-';
    if (plain) {
      uri += ch;
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// Opens with flags and reads the schema, waiting up to busy_ms for a store another
// connection holds; on failure the handle is closed and error set. A connection is used
// by one thread at a time (host::Database), so it is opened without SQLite's own
// per-connection mutex: every call on it would otherwise lock and unlock one.
OpenedFile OpenAndProbe(const std::string& name, int flags, int busy_ms) {
  OpenedFile opened;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, busy_ms);
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    opened.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (opened.error.empty()) opened.error = sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return opened;
  }
  opened.db = db;
  opened.read_only = sqlite3_db_readonly(db, "main") == 1;
  return opened;
}

}  // namespace

OpenedFile OpenSqliteFile(const std::string& path, bool create, int busy_ms) {
  if (IsMemory(path))
    return OpenAndProbe(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busy_ms);
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A folder, FIFO or device is no store; a FIFO would also block the reads below.
    OpenedFile refused;
    refused.error = path + " is " + platform::KindOfFile(st.st_mode) + ", not a store file";
    return refused;
  }
  if (!exists && create) {
    OpenedFile opened = OpenAndProbe(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busy_ms);
    opened.created = opened.db != nullptr;
    return opened;
  }
  if (!exists || CanWrite(path)) return OpenAndProbe(path, SQLITE_OPEN_READWRITE, busy_ms);
  OpenedFile opened = OpenAndProbe(path, SQLITE_OPEN_READONLY, busy_ms);
  // A write-ahead-log store needs its shared-memory file beside it even for reading; a
  // folder that cannot hold one leaves only the immutable form.
  if (!opened.db && IsWalStore(path) && HasNoPendingLog(path))
    opened = OpenAndProbe(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, busy_ms);
  opened.read_only = opened.db != nullptr;
  return opened;
}

}  // namespace host::detail
