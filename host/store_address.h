// host::IsServerAddress — whether a store named to Database::Open is a PostgreSQL server
// rather than an SQLite file: a connection URI ("postgresql://…" or "postgres://…") or a
// key-word string that names a service ("service=NAME", with more key words after it if
// wanted). Every other text is a file path (":memory:" included).
#pragma once

#include <string_view>

namespace host {

bool IsServerAddress(std::string_view store);

}  // namespace host
