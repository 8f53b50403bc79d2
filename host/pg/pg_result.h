// host::detail::ReadPgResult — the rows of a PostgreSQL result as the database object's
// values (internal to the PostgreSQL engine). Whole numbers, floating and numeric columns
// and booleans (as 1 and 0, as SQLite gives a comparison) are numbers; NULL is null;
// every other type is its text as the server writes it (UTF-8, the connection's encoding).
#pragma once

#include "host/engine.h"

typedef struct pg_result PGresult;

namespace host::detail {

// How a column of a server type is read: a whole number, another number, a boolean, text.
enum class PgKind { Integer, Number, Flag, Text };
PgKind PgKindOf(unsigned type);

// The number the server wrote as text for a column of kind (REQUIRES: not Text); a Flag
// is 1 for "t", else 0.
double PgNumber(const char* text, int length, PgKind kind);

// REQUIRES: result holds rows or a command's completion. Reads the names and the rows
// fetch asks for, and the number of rows a command changed. Sets ok.
RunResult ReadPgResult(PGresult* result, Fetch fetch);

}  // namespace host::detail
