#include "control/listctl/store_transaction.h"

#include "control/account/schema.h"
#include "host/Database.h"

namespace QVN_J_RWT::listctl {

StoreTransaction::StoreTransaction(host::Database& db) : db_(db) {
  db_.BeginTrans();
  open_ = Error().empty();
  // Every change of the control holds the accounts' row version: an older store gets it first.
  if (open_) error_ = EnsureRowVersion(db_);
}

StoreTransaction::~StoreTransaction() {
  if (open_) db_.RollbackTrans();
}

std::string StoreTransaction::Error() const {
  return error_.empty() ? db_.LastError().Description() : error_;
}

std::string StoreTransaction::Execute(const std::string& sql) {
  db_.CreateCommand(sql, 1).Execute();
  return Error();
}

std::string StoreTransaction::Commit() {
  db_.CommitTrans();
  std::string e = Error();
  if (e.empty()) open_ = false;
  return e;
}

}  // namespace QVN_J_RWT::listctl
