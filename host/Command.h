// host::Command — one SQL statement for the database object, made by
// Database::CreateCommand. It is run when Execute, ExecuteScalar or OpenRecordset is
// called, each time anew, in the dialect of the database's "driver" setting at that moment.
//
// Failure never throws: a statement the store refuses (syntax, constraint, a locked store
// after the busy wait, a closed database) records the store's own text as the database's
// LastError().Description() and the call returns its empty result; every success sets
// LastError to "". A command holds the database's connection alive; copying is cheap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/Recordset.h"
#include "platform/Value.h"

namespace host {

namespace detail {
class Connection;
}

// The command type of a SQL text, the only type the store runs.
inline constexpr int32_t kCommandText = 1;

class Command {
 public:
  Command(std::shared_ptr<detail::Connection> connection, std::string sql, int32_t type)
      : connection_(std::move(connection)), sql_(std::move(sql)), type_(type) {}

  const std::string& CommandText() const { return sql_; }

  // Runs the statement. Returns the number of rows it inserted, changed or deleted (0 for
  // a statement that changes none), or -1 when it failed.
  int64_t Execute();
  // Runs the query and returns the first field of its first row; the empty Value when it
  // gave no row or failed.
  platform::Value ExecuteScalar();
  // Runs the query and returns all its rows; an empty recordset when it failed.
  Recordset OpenRecordset();

 private:
  std::shared_ptr<detail::Connection> connection_;
  std::string sql_;
  int32_t type_;
};

}  // namespace host
