// Fixture of the account-rule and edit-form tests: the demo store (code rule 4222) in a
// fresh in-memory SQLite database under one driver, a system object over it, and this
// thread's system object and five services set up as the control's Init sets them. The
// destructor releases the thread's objects again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Database.h"
#include "host/SystemObject.h"
#include "platform/Value.h"

namespace testsupport {

class EditFormStore {
 public:
  // driver: the database's "driver" setting ("jet" or any other text).
  explicit EditFormStore(const std::string& driver);
  ~EditFormStore();
  EditFormStore(const EditFormStore&) = delete;
  EditFormStore& operator=(const EditFormStore&) = delete;

  host::Database& Db() { return *db; }
  // Runs a statement; throws std::runtime_error with the store's text when it fails.
  void Exec(const std::string& sql);
  // The first field of the first row (null when there is none); throws like Exec.
  platform::Value Scalar(const std::string& sql);
  // A column of the account with this code, as text ("" when there is no such account).
  std::string ColumnOf(const std::string& code, const std::string& column);
  // The id of the account with this code, -1 when there is none.
  int32_t IdOf(const std::string& code);
  // Number of accounts stored.
  int AccountCount();

  std::shared_ptr<host::Database> db;
  std::shared_ptr<host::SystemObject> system;
};

// The drivers every store scenario runs under.
inline const std::vector<std::string>& Drivers() {
  static const std::vector<std::string> kDrivers = {"jet", "sqlserver"};
  return kDrivers;
}

}  // namespace testsupport
