// The SQL text the store runs for a statement the system wrote in the Jet or the SQL Server
// form (internal to the database object).
//
// A small tokenizer that respects quoted texts, quoted names and comments rewrites:
//   - jet: inside the pattern literal that directly follows LIKE, each "*" becomes "%",
//     so the store's prefix optimisation of LIKE still applies to the literal;
//   - not jet: a statement that begins "DELETE <table>" becomes "DELETE FROM <table>";
//   - both: a call "left(" becomes a call of the quoted name "left" (LEFT is a join
//     keyword in SQLite, so the bare name cannot be called there; both stores find their
//     left function under the quoted name), and a call "len(" becomes length(), which
//     counts the characters of a text on both stores; being built in, it can stand in an
//     index (the account table indexes the length of its codes).
//   - PostgreSQL only: a LIKE pattern literal without an ESCAPE clause gets ESCAPE '', so a
//     backslash in a pattern is an ordinary character as on SQLite; "COLLATE BINARY"
//     (SQLite's byte order) becomes COLLATE "C", the same order on PostgreSQL.
// Everything else is copied unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::detail {

// Which SQL a store speaks.
enum class SqlTarget { SQLite, PostgreSQL };

std::string StoreSql(std::string_view sql, bool jet, SqlTarget target = SqlTarget::SQLite);

// True when the statement's first word (after blanks and comments) is INSERT, UPDATE or
// DELETE: a statement that changes rows of a table.
bool ChangesRows(std::string_view sql);

// The statement with the object that "CREATE [OR REPLACE] TABLE|VIEW|SEQUENCE|FUNCTION
// [IF NOT EXISTS] name ..." makes put in the schema quoted_schema (a quoted name) when name
// is not qualified; any other statement as it is.
std::string InSchema(std::string_view sql, std::string_view quoted_schema);

// "insert into TABLE (C1,C2,...) values (?,?,...)": the prepared insert of one row.
std::string PreparedInsertSql(std::string_view table, const std::vector<std::string>& columns);

}  // namespace host::detail
