// host::detail::OpenSqliteFile — how a store path becomes an SQLite handle (internal to the
// SQLite connection). Opening never writes to the file: a file that can be written is
// opened read-write, one that cannot (the file, its folder or the medium is read-only) is
// opened read-only, and a read-only store in write-ahead-log mode whose folder cannot hold
// the log's shared-memory file is opened as immutable. A missing file is created only
// when asked.
#pragma once

#include <string>

struct sqlite3;

namespace host::detail {

struct OpenedFile {
  sqlite3* db = nullptr;   // owned by the caller; null when error is set
  bool read_only = false;  // no statement may write to the store
  bool created = false;    // the file did not exist and was created just now
  std::string error;       // "" on success, else SQLite's text
};

// Opens path (a file path, or ":memory:"), creating a missing file when create is set,
// and reads the schema once, which fails at once for a file that is not an SQLite store;
// a store that another connection holds is waited for up to busy_ms milliseconds.
// Paths are plain file names: a "file:" prefix is never taken as a URI.
OpenedFile OpenSqliteFile(const std::string& path, bool create, int busy_ms);

}  // namespace host::detail
