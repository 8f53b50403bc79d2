// QVN_J_RWT::listctl::StoreTransaction — one transaction of the host database for the
// statements of one command: begun on construction, rolled back on destruction unless
// Commit succeeded, so every way out of the command (a store error, an exception) leaves
// the store as it was.
#pragma once

#include <string>

namespace host {
class Database;
}

namespace QVN_J_RWT::listctl {

class StoreTransaction {
 public:
  // BeginTrans on db; Error() tells whether it began.
  explicit StoreTransaction(host::Database& db);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // The store's text of the last statement ("" after success).
  std::string Error() const;
  // Runs sql as a command. "" on success, else the store's text.
  std::string Execute(const std::string& sql);
  // CommitTrans. "" on success, else the store's text (the transaction is then rolled
  // back on destruction).
  std::string Commit();

 private:
  host::Database& db_;
  bool open_ = false;
};

}  // namespace QVN_J_RWT::listctl
