// The accounts' row version on each engine: a new account starts at a random version, every
// UPDATE advances it by one whoever writes it, an update of this program advances it once
// and tells the version it left, and the first write's upgrade gives an older store the
// version and its triggers.
#include "control/account/row_version.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/account/schema.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace {

using namespace QVN_J_RWT;

class RowVersion : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  // A store of the tables as SchemaStatements make them, with or without the row version
  // (a store made before it), holding the accounts 1001 and 1002; with the log when
  // current.
  void MakeStore(bool current) {
    db = store.Open(GetParam().driver);
    ASSERT_TRUE(db->BeginTrans());
    for (std::string sql : SchemaStatements()) {
      if (!current) {
        const std::string column = ", 版本 BIGINT NOT NULL DEFAULT 0";
        if (const auto at = sql.find(column); at != std::string::npos) sql.erase(at, column.size());
      }
      ASSERT_EQ(RunStatement(*db, sql), "") << sql;
    }
    if (current) {
      bool upgraded = false;
      ASSERT_EQ(MakeStoreCurrent(*db, &upgraded), "");
    }
    for (const char* code : {"1001", "1002"})
      ASSERT_EQ(
          RunStatement(*db, std::string("insert into qvnkjkm (科目ID,科目编码,科目名称) values (") +
                                code + ",'" + code + "','名" + code + "')"),
          "");
    ASSERT_TRUE(db->CommitTrans()) << db->LastError().Description();
  }
  int64_t Version(const char* code) {
    return std::llround(
        QueryScalar(*db, std::string("select 版本 from qvnkjkm where 科目编码='") + code + "'")
            .ToNumber());
  }
  testsupport::TestStore store{GetParam().engine};
  std::shared_ptr<host::Database> db;
};

TEST_P(RowVersion, ANewAccountStartsRandomAndEveryUpdateAdvancesItByOne) {
  MakeStore(true);
  const int64_t a = Version("1001"), b = Version("1002");
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);                 // two random starts (a clash is one in 2^52)
  EXPECT_LT(a, int64_t{1} << 52);  // exact as a number
  ASSERT_EQ(RunStatement(*db, "update qvnkjkm set 科目名称='甲' where 科目编码='1001'"), "");
  EXPECT_EQ(Version("1001"), a + 1);
  ASSERT_EQ(RunStatement(*db, "update qvnkjkm set 科目名称='甲' where 科目编码='1001'"), "");
  EXPECT_EQ(Version("1001"), a + 2);  // a change of nothing still counts
  EXPECT_EQ(Version("1002"), b);
}

TEST_P(RowVersion, AnUpdateThatAdvancesTheVersionItselfAdvancesItOnceAndTellsIt) {
  MakeStore(true);
  const int64_t a = Version("1001"), b = Version("1002");
  VersionSteps steps;
  ASSERT_TRUE(db->BeginTrans());
  EXPECT_EQ(RunVersionedUpdate(*db,
                               "update qvnkjkm set 是否明细=0," + AdvanceVersionSql() + " where " +
                                   AsShown(1001, a),
                               steps),
            1);
  EXPECT_EQ(RunVersionedUpdate(
                *db, "update qvnkjkm set 是否明细=1," + AdvanceVersionSql() + " where 1=1", steps),
            2);
  // Held at the version it had before: another client's change since changes no row.
  EXPECT_EQ(RunVersionedUpdate(*db,
                               "update qvnkjkm set 是否明细=0," + AdvanceVersionSql() + " where " +
                                   AsShown(1001, a),
                               steps),
            0);
  ASSERT_TRUE(db->CommitTrans());
  EXPECT_EQ(Version("1001"), a + 2);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1001].before, a);
  EXPECT_EQ(steps[1001].after, a + 2);
  EXPECT_EQ(steps[1002].before, b);
  EXPECT_EQ(steps[1002].after, b + 1);
  // Only what was known at the version before moves on.
  KnownVersions known;
  known.Set(1001, a);
  known.Set(1002, b - 5);
  ApplyVersionSteps(steps, known);
  EXPECT_EQ(known.Find(1001), a + 2);
  EXPECT_EQ(known.Find(1002), b - 5);
  EXPECT_EQ(known.Find(1003), std::nullopt);
}

TEST_P(RowVersion, TheFirstWritesUpgradeGivesAnOlderStoreTheVersionAndItsTriggers) {
  MakeStore(false);
  ASSERT_TRUE(db->BeginTrans());
  bool upgraded = false;
  ASSERT_EQ(MakeStoreCurrent(*db, &upgraded), "");
  ASSERT_EQ(MakeStoreCurrent(*db, &upgraded), "");  // once more: nothing to do
  ASSERT_TRUE(db->CommitTrans()) << db->LastError().Description();
  EXPECT_EQ(Version("1001"), 0);
  ASSERT_EQ(RunStatement(*db, "update qvnkjkm set 科目名称='甲' where 科目编码='1001'"), "");
  EXPECT_EQ(Version("1001"), 1);
  ASSERT_EQ(
      RunStatement(*db, "insert into qvnkjkm (科目ID,科目编码,科目名称) values (3,'1003','丙')"),
      "");
  EXPECT_GT(Version("1003"), 0);
}

TEST_P(RowVersion, TheRefusalSaysWhatTheLogKnows) {
  MakeStore(false);  // no log: who and when are not known
  EXPECT_EQ(ConflictMessage(*db, 1001),
            "该科目已被其他操作员修改（操作员不详，时间不详），请重新读取");
}

TEST(KnownVersions, NearFarAndNegativeIdentifiersAreKeptAndForgotten) {
  KnownVersions known;
  const int32_t ids[] = {1, 2, 100000, -3, 2000000000, 0};
  for (int32_t id : ids) known.Set(id, id + int64_t{10});
  for (int32_t id : ids) EXPECT_EQ(known.Find(id), id + int64_t{10}) << id;
  EXPECT_EQ(known.Find(3), std::nullopt);
  EXPECT_EQ(known.Find(99999), std::nullopt);
  known.Set(2, 0);
  EXPECT_EQ(known.Find(2), 0);
  known.Clear();
  for (int32_t id : ids) EXPECT_EQ(known.Find(id), std::nullopt) << id;
}

INSTANTIATE_TEST_SUITE_P(Stores, RowVersion, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
