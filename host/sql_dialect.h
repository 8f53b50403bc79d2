// The SQL text the store runs for a statement the system wrote in the Jet or the SQL Server
// form (internal to the database object).
//
// A small tokenizer that respects quoted texts, quoted names and comments rewrites:
//   - jet: inside the pattern literal that directly follows LIKE, each "*" becomes "%",
//     so SQLite's LIKE optimisation still applies to the literal;
//   - not jet: a statement that begins "DELETE <table>" becomes "DELETE FROM <table>";
//   - both: a call "left(" becomes a call of the store's left function (LEFT is a join
//     keyword in SQLite, so the bare name cannot be called), and a call "len(" becomes
//     SQLite's own length(), which counts the characters of a text too; being built in,
//     it can stand in an index (the account table indexes the length of its codes).
// Everything else is copied unchanged.
#pragma once

#include <string>
#include <string_view>

namespace host::detail {

std::string StoreSql(std::string_view sql, bool jet);

}  // namespace host::detail
