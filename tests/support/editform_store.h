// Fixture of the account-rule and edit-form tests: the demo store (code rule 4222) in a
// fresh store of one engine under one driver, a system object over it, and this
// thread's system object and five services set up as the control's Init sets them. The
// destructor releases the thread's objects again.
#pragma once

#include <memory>
#include <string>

#include "host/Database.h"
#include "host/SystemObject.h"
#include "platform/Value.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace testsupport {

class EditFormStore {
 public:
  // Throws std::runtime_error when the store cannot be made or filled.
  explicit EditFormStore(const StoreCase& store_case);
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

  TestStore store;  // outlives every object over it
  std::shared_ptr<host::Database> db;
  std::shared_ptr<host::SystemObject> system;
};

}  // namespace testsupport
