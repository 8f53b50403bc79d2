// The text function the system's statements call that SQLite lacks, added to an SQLite
// connection (internal to the database object): left(text, n) -> the first n characters
// ("" for n <= 0), counting UTF-8 characters; NULL gives NULL; a number is taken as its
// text. (len(text) runs as SQLite's own length(), see sql_dialect.h.)
#pragma once

struct sqlite3;

namespace host::detail {

// Returns false when SQLite refused a function (the connection's error text says why).
bool AddTextFunctions(sqlite3* db);

}  // namespace host::detail
