// Running the account rules' statements through the host's database object.
//
// The database object does not throw: a failed statement leaves its text in
// LastError().Description(). These helpers turn that into the two ways the rules need:
// queries whose failure is unexpected throw StoreError with the store's text, and
// statements of a save answer the store's text ("" on success) for the caller to report.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/ValueArray.h"

namespace host {
class Database;
}

namespace QVN_J_RWT {

// A query failed; what() is the store's own error text.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every row of the query as a column x row array (0 rows when nothing matches).
// Throws StoreError when the database reports an error.
platform::ValueArray QueryRows(host::Database& db, const std::string& sql);

// The first row of the query, its fields in column order; std::nullopt when no row comes
// back. Reads no further row. Throws StoreError when the database reports an error.
std::optional<std::vector<platform::Value>> QueryFirstRow(host::Database& db,
                                                          const std::string& sql);

// The single value of a scalar query (null when the query gives none).
// Throws StoreError when the database reports an error.
platform::Value QueryScalar(host::Database& db, const std::string& sql);

// Runs a statement that changes the store. Returns "" on success, else the store's text.
std::string RunStatement(host::Database& db, const std::string& sql);

}  // namespace QVN_J_RWT
