// How a store named to Database::Open is read: a PostgreSQL server or an SQLite file, and
// the name it may be shown under.
#pragma once

#include <string>
#include <string_view>

namespace host {

// True when store names a PostgreSQL server rather than an SQLite file: a connection URI
// ("postgresql://…" or "postgres://…"), or a libpq key-word string — any text whose first
// "KEY =" names one of libpq's connection key words ("host=h dbname=d", "service=books",
// "dbname = d password=…"), so every string libpq accepts, and one it would refuse for a
// later fault is refused by the server engine with libpq's reason instead of becoming a
// file. A text that contains "=" stays a file path when it names an existing file or has
// a "/" before its first "=" ("./a=b.db", "books/x=1.db"); any other text is a file path
// (":memory:" included). Reads the file system for a text that looks like a key-word
// string.
bool IsServerAddress(std::string_view store);

// store as it may be shown to a user: a file path as it is; a server address as the
// database object shows it once open ("postgresql://user@host:port/dbname"), never with
// its password, also when the address does not parse.
std::string StoreDisplayName(std::string_view store);

}  // namespace host
