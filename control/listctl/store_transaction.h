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
  // BeginTrans on db, then the row version for a store made before it (EnsureRowVersion);
  // Error() tells whether both went well.
  explicit StoreTransaction(host::Database& db);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // The store's text of a failed start, else of the last statement ("" after success).
  std::string Error() const;
  // Runs sql as a command. "" on success, else the store's text.
  std::string Execute(const std::string& sql);
  // CommitTrans. "" on success, else the store's text (the transaction is then rolled
  // back on destruction).
  std::string Commit();

 private:
  host::Database& db_;
  bool open_ = false;
  std::string error_;  // of the start, when it failed
};

}  // namespace QVN_J_RWT::listctl
