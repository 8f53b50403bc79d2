// host::DatabaseHooks — an optional seam in the database object through which a test makes
// chosen operations fail (the N-th statement, the commit, an id allocation) without
// touching the store. Installed with Database::Hooks; none is installed by default.
//
// Each hook answers "" to let the operation run, or the error description to make it fail:
// the operation then does not reach the store, the caller gets the operation's empty
// result and the database's LastError carries that description.
#pragma once

#include <string>
#include <string_view>

namespace host {

class DatabaseHooks {
 public:
  virtual ~DatabaseHooks() = default;
  // Before each statement of a command (the text as the client gave it), the one that
  // IdAllocator::NewId runs included.
  virtual std::string BeforeStatement(std::string_view sql) = 0;
  // Before CommitTrans; a failed commit leaves the transaction open, as a real one does.
  virtual std::string BeforeCommit() = 0;
  // Before IdAllocator::NewId reads the highest id of table.column.
  virtual std::string BeforeNewId(std::string_view table, std::string_view column) = 0;
};

}  // namespace host
