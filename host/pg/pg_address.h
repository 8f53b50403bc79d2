// host::detail::PgAddress — a PostgreSQL store address as libpq reads it (a URI or a
// key-word string), with the name it may be shown under (internal to the PostgreSQL engine).
//
// The shown name never holds the password: it is rebuilt from the parsed parts as
// "postgresql://user@host:port/dbname" (a socket folder or a service as "?host=…",
// "?service=…"). Passwords come from libpq's own means (PGPASSFILE, ~/.pgpass, the service
// file) or from the address itself; either way they stay out of every text this module
// makes.
#pragma once

#include <string>
#include <string_view>

namespace host::detail {

struct PgAddress {
  std::string conninfo;  // the address as given, for libpq
  std::string display;   // the shown name
  // The password libpq read in the address; else what the address holds where a URI's
  // password stands (between the first ":" of the user part and the last "@"), in case
  // libpq read it as something else. "" when there is neither.
  std::string password;
};

// Parses the address. On failure returns false with error naming the address by its
// shown name; quoted parts of libpq's text (they echo the address) are left out.
bool ParsePgAddress(const std::string& address, PgAddress& out, std::string& error);

// libpq's multi-line text (null: "") on one line: its messages (each a line and the lines
// after it that begin with a tab) in order, each distinct one once, without the closing
// line feed.
std::string OneLine(const char* text);

// The first message of libpq's text alone, on one line (null: "").
std::string FirstMessage(const char* text);

// The address with what may be a password cut out, for one that did not parse.
std::string MaskedAddress(std::string_view address);

// text with every occurrence of password (of three characters or more) replaced by "***",
// and each quoted part of it ("…") that is a piece of password written as "…".
std::string WithoutPassword(std::string text, std::string_view password);

}  // namespace host::detail
