// A store on the PostgreSQL test server for the engine's own tests, with the means to act
// on the server beside the database object: as its administrator, as other roles, on the
// connection's server process.
#pragma once

#include <string>
#include <vector>

#include "store_fixture.h"

namespace host_test {

// On the PostgreSQL test server only: no case without one (support/store_cases.h).
class PgStoreTest : public EngineStoreTest {
 protected:
  void SetUp() override {
    EngineStoreTest::SetUp();
    OpenWithDriver("sqlserver");
    name_ = db.CreateCommand("select current_database()").ExecuteScalar().ToText();
  }
  // Drops the roles the test made, with everything they own in the test's database.
  void TearDown() override {
    for (const std::string& role : roles_) {
      testsupport::PgExecute(store_, "drop owned by " + role);
      testsupport::PgExecute(testsupport::PgTestUri(), "drop role " + role);
    }
  }
  // Runs a statement on the server as its administrator (outside the store under test).
  static void AsAdmin(const std::string& sql) {
    ASSERT_EQ(testsupport::PgExecute(testsupport::PgTestUri(), sql), "") << sql;
  }
  // Runs a statement in the test's database as its administrator.
  void InStoreAsAdmin(const std::string& sql) {
    ASSERT_EQ(testsupport::PgExecute(store_, sql), "") << sql;
  }
  // A new role of the server, named after the test's database and suffix, that logs in
  // without a password (the test cluster trusts its clients); dropped when the test ends.
  std::string MakeRole(const std::string& suffix) {
    const std::string role = name_ + "_" + suffix;
    EXPECT_EQ(testsupport::PgExecute(testsupport::PgTestUri(), "create role " + role + " login"),
              "");
    roles_.push_back(role);
    return role;
  }
  // The test's database reached as role.
  std::string AsRole(const std::string& role) const { return testsupport::WithUser(store_, role); }
  // The server's process id of a connection.
  static double BackendOf(host::Database& d) {
    return d.CreateCommand("select pg_backend_pid()").ExecuteScalar().ToNumber();
  }
  // Ends the server's side of d's connection, as a server restart or a network fault would.
  void CutOff(host::Database& d) {
    const double pid = BackendOf(d);
    ASSERT_GT(pid, 0);
    AsAdmin("select pg_terminate_backend(" + std::to_string(int(pid)) + ")");
  }
  std::string name_;  // of the test's database
  std::vector<std::string> roles_;
};

}  // namespace host_test
