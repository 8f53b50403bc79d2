// Texts of the stores that tests look for, as each engine words them.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// True when text is a store's refusal of a duplicate in a unique index: SQLite's "UNIQUE
// constraint failed: …" or PostgreSQL's "duplicate key value violates unique constraint …".
inline bool IsUniqueViolation(std::string_view text) {
  return text.find("UNIQUE constraint failed") != std::string_view::npos ||
         text.find("violates unique constraint") != std::string_view::npos;
}

}  // namespace testsupport
