// The text functions the system's statements call, added to an SQLite connection
// (internal to the database object): len(text) -> number of characters; left(text, n) ->
// the first n characters ("" for n <= 0). Both count UTF-8 characters; NULL gives NULL;
// a number is taken as its text.
#pragma once

struct sqlite3;

namespace host::detail {

// Returns false when SQLite refused a function (the connection's error text says why).
bool AddTextFunctions(sqlite3* db);

}  // namespace host::detail
