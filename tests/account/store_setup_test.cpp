// Setting up a store for the programs on each engine: a new store (a file not there yet, an
// empty server database) gets the demo store once; a store that exists is left as it is.
#include "apps/demostore/store_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/demostore/demo_store.h"
#include "apps/demostore/tree_print.h"
#include "support/pg_server.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace {

class StoreSetupTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  double Scalar(const std::string& sql) {
    auto db = store.Open(GetParam().driver);
    const double v = db->CreateCommand(sql).ExecuteScalar().ToNumber();
    EXPECT_EQ(db->LastError().Description(), "") << sql;
    return v;
  }
  void Exec(const std::string& sql) {
    auto db = store.Open(GetParam().driver);
    db->CreateCommand(sql).Execute();
    EXPECT_EQ(db->LastError().Description(), "") << sql;
  }
  testsupport::TestStore store{GetParam().engine, testsupport::TestStore::Place::File};
};

// The number of accounts the demo store's statements insert.
int DemoAccounts() {
  int n = 0;
  for (const std::string& s : demostore::DemoStoreStatements())
    n += s.starts_with("INSERT INTO qvnkjkm ");
  return n;
}

TEST_P(StoreSetupTest, ANewStoreGetsTheDemoStoreOnceAndTheControlLoadsIt) {
  const demostore::StoreSetup first = demostore::EnsureDemoStore(store.Target());
  ASSERT_EQ(first.error, "");
  EXPECT_TRUE(first.created);
  EXPECT_EQ(Scalar("select count(*) from qvnkjkm"), DemoAccounts());
  Exec("update qvnkjkm set 科目名称='改过' where 科目编码='1001'");
  const demostore::StoreSetup again = demostore::EnsureDemoStore(store.Target());
  EXPECT_EQ(again.error, "");
  EXPECT_FALSE(again.created);
  EXPECT_EQ(Scalar("select count(*) from qvnkjkm where 科目名称='改过'"), 1);
  std::string error, notice;
  const std::string trees =
      demostore::PrintAccountTrees(store.Target(), demostore::kDemoCodeRule, error, notice);
  EXPECT_EQ(error, "");
  EXPECT_NE(trees.find("1001  改过"), std::string::npos) << trees;
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreSetupTest, testsupport::EveryEngine(),
                         testsupport::StoreCaseName);

// A server database that already holds a table of its own is no new store: nothing is
// written to it.
class ServerStoreSetupTest : public StoreSetupTest {};

TEST_P(ServerStoreSetupTest, ADatabaseWithOtherTablesIsLeftAsItIs) {
  ASSERT_EQ(testsupport::PgExecute(store.Target(), "create table 别的表 (x integer)"), "");
  const demostore::StoreSetup setup = demostore::EnsureDemoStore(store.Target());
  EXPECT_EQ(setup.error, "");
  EXPECT_FALSE(setup.created);
  EXPECT_EQ(Scalar("select count(*) from information_schema.tables where table_name = "
                   "'qvnkjkm'"),
            0);
}

TEST_P(ServerStoreSetupTest, TheAccountTableLeavesRoomForFlagChangesInPlace) {
  ASSERT_EQ(demostore::EnsureDemoStore(store.Target()).error, "");
  auto db = store.Open(GetParam().driver);
  const platform::Value options =
      db->CreateCommand(
            "select array_to_string(reloptions, ',') from pg_class where relname = "
            "'qvnkjkm'")
          .ExecuteScalar();
  EXPECT_EQ(db->LastError().Description(), "");
  EXPECT_EQ(options.ToText(), "fillfactor=50");
}

TEST_P(ServerStoreSetupTest, AServerThatCannotBeReachedIsAnErrorWithoutThePassword) {
  const demostore::StoreSetup setup =
      demostore::EnsureDemoStore("postgresql://kjkm:geheim@127.0.0.1:1/nothing");
  EXPECT_FALSE(setup.created);
  EXPECT_NE(setup.error, "");
  EXPECT_EQ(setup.error.find("geheim"), std::string::npos) << setup.error;
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerStoreSetupTest, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ServerStoreSetupTest);

}  // namespace
