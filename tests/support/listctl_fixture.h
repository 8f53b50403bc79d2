// Fixture of the account list control's tests: the demo store in a fresh store of one
// engine under one driver (the test parameter, a StoreCase), a system object
// over it with the code rule 4222 and a private folder as the host's path, every
// user-interface service scripted, and a Kjkm whose Message and ErrMessage are recorded.
// TearDown clears the control, so no thread-wide object outlives a test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/QVN_J_RWT.h"
#include "host/Database.h"
#include "host/SystemObject.h"
#include "support/scripted_ui.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace testsupport {

struct RaisedError {
  std::string msg;
  int32_t level = 0;
  std::string title;
};

class KjkmFixture : public ::testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Where an SQLite store of the test lives: in memory unless a test needs a second
  // connection to it.
  virtual TestStore::Place StorePlace() const { return TestStore::Place::Memory; }

  // Init and Refresh as the host calls them; fails the test when either answers false.
  void InitAndRefresh();
  // Runs a statement on the store; fails the test with the store's text when it fails.
  void Exec(const std::string& sql);
  // The single value of a query.
  platform::Value Scalar(const std::string& sql);
  // Makes the store itself refuse every statement of event ("update", "update of 是否明细",
  // "delete") on qvnkjkm with message, through a trigger called name in the engine's own
  // form, until AllowAgain(name).
  void RefuseOnStore(const std::string& name, const std::string& event, const std::string& message);
  void AllowAgain(const std::string& name);
  // Number of accounts stored for a base category ("100" .. "500").
  int StoredAccounts(const std::string& base_category, bool only_in_use = false);

  // The row of code in grid VS(tab), -1 when it is not there.
  int RowOf(const std::string& code, int tab = 0);
  // Brings the account into view in the current grid and clicks it as the user would;
  // returns its row.
  int Select(const std::string& code);
  // The user clicks tab i.
  void ChooseTab(int i);

  std::unique_ptr<TestStore> store;  // outlives every object over it
  testing_support::TempDir home;     // the host's path (status files)
  testing_ui::ScriptedUi ui;
  std::shared_ptr<host::Database> db;
  std::shared_ptr<host::SystemObject> system;
  std::unique_ptr<QVN_J_RWT::Kjkm> ctl;
  std::vector<RaisedError> errors;
  std::vector<std::string> messages;
};

}  // namespace testsupport
