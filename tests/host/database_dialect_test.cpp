// Every statement form of the two dialects runs on each engine's store under the driver
// that selects it: the rows it finds, the counts, the changes; and the other driver's form
// does not pass for it.
#include <gtest/gtest.h>

#include "store_fixture.h"

namespace host_test {
namespace {

// One statement with what it must return and leave behind. The sample store has six accounts whose
// code starts with 1: four under 1001 (itself and three below it) and two under 1002. Deleting
// 1002 and its sub-account, for example, changes 2 rows and leaves 4 with the prefix 1.
struct StatementCase {
  const char* name;
  const char* driver;  // nullptr: no setting
  const char* sql;
  bool scalar;              // ExecuteScalar, else Execute
  // A code returned by a scalar is compared as a number too, so the text 100102 matches 100102.
  double result;            // the scalar's number, or the rows changed
  const char* prefix;       // accounts left with this code prefix afterwards ...
  double left_with_prefix;  // ... this many
};

// Every statement is combined with every engine, since a driver's form must work the same
// whichever engine holds the store.
class DialectTest : public StoreTest,
                    public ::testing::WithParamInterface<std::tuple<StoreCase, StatementCase>> {
 protected:
  // Chooses the engine only; the store is opened in the test body, where the statement's driver is
  // known.
  void SetUp() override { UseEngine(std::get<0>(GetParam()).engine); }
};

TEST_P(DialectTest, RunsWithTheDriversForm) {
  const StatementCase& c = std::get<1>(GetParam());
  OpenWithDriver(c.driver);
  host::Command cmd = db.CreateCommand(c.sql, 1);
  // A query's answer comes from ExecuteScalar, a change's row count from Execute; the two are
  // checked against the same result field.
  if (c.scalar) {
    platform::Value v = cmd.ExecuteScalar();
    // Asserted before the value is looked at, so a refused statement shows its error text and not
    // just a wrong number.
    ASSERT_EQ(db.LastError().Description(), "");
    EXPECT_EQ(v.ToNumber(), c.result);
  } else {
    int64_t changed = cmd.Execute();
    ASSERT_EQ(db.LastError().Description(), "");
    EXPECT_EQ(changed, static_cast<int64_t>(c.result));
  }
  // Run after queries as well: a count must leave the accounts as they were, and a delete must not
  // take more than its prefix covers.
  EXPECT_EQ(CountWithPrefix(db, c.prefix), c.left_with_prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DialectTest,
    ::testing::Combine(
        testsupport::EveryEngine(),
        ::testing::Values(
            // Deleting an account and its sub-accounts.
            StatementCase{"JetDelete", "jet", "DELETE FROM qvnkjkm WHERE 科目编码 LIKE '1001*'",
                          false, 4, "1001", 0},
            StatementCase{"JetDeleteWithPercent", "jet",
                          "DELETE FROM qvnkjkm WHERE 科目编码 LIKE '1001%'", false, 4, "1001", 0},
            StatementCase{"SqlServerDelete", "sqlserver",
                          "DELETE qvnkjkm WHERE 科目编码 LIKE '1001%'", false, 4, "1001", 0},
            StatementCase{"SqlServerDeleteNoDriver", nullptr,
                          "delete qvnkjkm where 科目编码 like '100101%'", false, 2, "1001", 2},
            StatementCase{"SqlServerDeleteFrom", "sqlserver",
                          "DELETE FROM qvnkjkm WHERE 科目编码 LIKE '1002%'", false, 2, "1", 4},
            // Under SQL Server "*" is no wildcard: nothing matches.
            StatementCase{"SqlServerStarIsLiteral", "sqlserver",
                          "DELETE qvnkjkm WHERE 科目编码 LIKE '1001*'", false, 0, "1001", 4},
            // A driver that differs from "jet" only in letter case is not Jet.
            StatementCase{"UpperJetIsNotJet", "Jet", "DELETE qvnkjkm WHERE 科目编码 LIKE '1001*'",
                          false, 0, "1001", 4},
            // Counting the sub-accounts left under a parent (code longer than the parent's).
            StatementCase{"JetCount", "jet",
                          "select count(科目ID) from qvnkjkm where 科目编码 like '1001*' and "
                          "len(科目编码)>4",
                          true, 3, "1001", 4},
            StatementCase{"SqlServerCount", "sqlserver",
                          "select count(科目ID) from qvnkjkm where 科目编码 like '1001%' and "
                          "len(科目编码)>4",
                          true, 3, "1001", 4},
            StatementCase{"SqlServerCountStar", "sqlserver",
                          "select count(科目ID) from qvnkjkm where 科目编码 like '1001*' and "
                          "len(科目编码)>4",
                          true, 0, "1001", 4},
            StatementCase{"JetCountNoneLeft", "jet",
                          "select count(科目ID) from qvnkjkm where 科目编码 like '100201*' and "
                          "len(科目编码)>6",
                          true, 0, "1002", 2},
            // Copying inherited settings to every account under a parent but the parent.
            StatementCase{"JetCopySettings", "jet",
                          "update qvnkjkm set 余额方向='贷',是否明细=1 where 科目编码 like '1001*' "
                          "and 科目编码<>'1001'",
                          false, 3, "1001", 4},
            StatementCase{"SqlServerCopySettings", "sqlserver",
                          "update qvnkjkm set 余额方向='贷',是否明细=1 where 科目编码 like '1001%' "
                          "and 科目编码<>'1001'",
                          false, 3, "1001", 4},
            // Parent detail flag.
            StatementCase{"SetParentDetail", "jet",
                          "update qvnkjkm set 是否明细=1 where 科目编码='1001'", false, 1, "1001",
                          4},
            // Disabling an account with its sub-accounts: one form for both stores.
            StatementCase{"DisableJet", "jet",
                          "update qvnkjkm set 是否明细=0 where 科目编码 like '1001%'", false, 4,
                          "1001", 4},
            StatementCase{"DisableSqlServer", "sqlserver",
                          "update qvnkjkm set 是否明细=0 where 科目编码 like '1001%'", false, 4,
                          "1001", 4},
            // The highest code at one level: first row by code descending (Jet) ...
            StatementCase{"JetHighestCode", "jet",
                          "select 科目编码 from qvnkjkm A, qvnkmlb B where A.科目类别ID=B.类别编号 "
                          "and 科目编码 like '1001%' and len(科目编码)=6 and B.基类编号=100 "
                          "order by 科目编码 desc",
                          true, 100102, "1001", 4},
            // ... or the maximum of the code (other stores).
            StatementCase{"SqlServerHighestCode", "sqlserver",
                          "select max(科目编码) as 科目编码 from qvnkjkm where 科目编码 like '10%' "
                          "and len(科目编码)=4 and 科目类别ID in (select 类别编号 from qvnkmlb "
                          "where 基类编号='100')",
                          true, 1002, "1", 6})),
    [](const auto& info) {
      // GoogleTest needs names that are unique and made of letters, digits and underscores. The
      // engine's name in front keeps the same statement apart between engines.
      return testsupport::EngineName(std::get<0>(info.param).engine) +
             std::string(std::get<1>(info.param).name);
    });

// An aggregate over no rows still returns one row, holding null. The empty error text proves that
// this null is an answer and not a failed query, so a caller can take it as "no code at this level
// yet".
TEST_P(EngineStoreTest, HighestCodeIsNullWhenThereIsNone) {
  OpenWithDriver("sqlserver");
  platform::Value v = db.CreateCommand(
                            "select max(科目编码) as 科目编码 from qvnkjkm where 科目编码 like "
                            "'2001%' and len(科目编码)=6")
                          .ExecuteScalar();
  EXPECT_EQ(db.LastError().Description(), "");
  EXPECT_TRUE(v.IsNull());
}

TEST_P(EngineStoreTest, JetRefusesTheSqlServerDelete) {
  OpenWithDriver("jet");
  // The star would match under this driver, so it is the missing FROM that gets the statement
  // refused. The result is -1, which keeps a failure apart from 0, a delete that found nothing.
  EXPECT_EQ(db.CreateCommand("DELETE qvnkjkm WHERE 科目编码 LIKE '1001*'").Execute(), -1);
  EXPECT_NE(db.LastError().Description(), "");
  // All six accounts are still there.
  EXPECT_EQ(CountWithPrefix(db, "1"), 6);
}

// One command object is run twice with only the setting changed in between. The star is first a
// plain character and finds nothing, then a wildcard that finds all six codes starting with 10. A
// command that fixed its dialect on creation would give 0 twice.
TEST_P(EngineStoreTest, DriverIsReadBeforeEachRun) {
  OpenWithDriver("sqlserver");
  host::Command count = db.CreateCommand("select count(*) from qvnkjkm where 科目编码 like '10*'");
  EXPECT_EQ(count.ExecuteScalar().ToNumber(), 0);
  db.Settings().Item("driver").Value("jet");
  EXPECT_EQ(count.ExecuteScalar().ToNumber(), 6);
}

TEST_P(EngineStoreTest, StarInsideTextsElsewhereStaysAsItIs) {
  OpenWithDriver("jet");
  // Two stars in one statement: the one in the new name must be stored as it is, the one after
  // LIKE must work as a wildcard. The length condition narrows the change to 1001 itself.
  Exec(db, "update qvnkjkm set 科目名称='现金*' where 科目编码 like '1001*' and len(科目编码)=4");
  EXPECT_EQ(db.CreateCommand("select 科目名称 from qvnkjkm where 科目ID=1").ExecuteScalar(),
            platform::Value("现金*"));
  // The quote doubled inside a pattern does not end it: the star after it is still Jet's.
  Exec(db, "update qvnkjkm set 科目名称='O''Neil' where 科目ID=7");
  // A scan that took the first of the two quotes for the end of the text would miss the star
  // behind it, and the pattern would find no row.
  EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm where 科目名称 like 'O''N*'")
                .ExecuteScalar()
                .ToNumber(),
            1);
}

TEST_F(StoreTest, LikeIsCaseSensitiveSoTheCodeIndexServesPrefixes) {
  for (const char* driver : {"jet", "sqlserver"}) {
    SCOPED_TRACE(driver);
    // A store of its own for each driver, held in memory, so the accounts are created afresh and
    // the renaming below does not reach the next round.
    host::Database store;
    ASSERT_TRUE(store.Open(":memory:"));
    store.Settings().Item("driver").Value(driver);
    CreateAccounts(store);
    // Asks SQLite how it would run the query instead of running it.
    host::Recordset plan =
        store
            .CreateCommand(
                "explain query plan select 科目ID from qvnkjkm where 科目编码 like '1001" +
                std::string(std::string_view(driver) == "jet" ? "*" : "%") + "'")
            .OpenRecordset();
    ASSERT_FALSE(plan.IsEOF());
    // SQLite turns a prefix pattern into a range on the code, from 1001 up to but not including
    // 1002, and can use an ordinary index for it only while LIKE is case-sensitive. Without the
    // two bounds in the plan it would read every account.
    EXPECT_NE(
        plan.Fields("detail").Value().ToText().find("INDEX ix_code (科目编码>? AND 科目编码<?)"),
        std::string::npos)
        << plan.Fields("detail").Value().ToText();
    Exec(store, "update qvnkjkm set 科目名称='Abc' where 科目ID=7");
    // The stored name is Abc, so a LIKE that ignored case would count 1 here.
    EXPECT_EQ(store.CreateCommand("select count(*) from qvnkjkm where 科目名称 like 'abc'")
                  .ExecuteScalar()
                  .ToNumber(),
              0);
  }
}

TEST_P(EngineStoreTest, LikeTakesABackslashAsAnOrdinaryCharacter) {
  OpenWithDriver("sqlserver");
  // The doubled backslash is C++ spelling; the statement and the stored name hold a single one.
  Exec(db, "update qvnkjkm set 科目名称='a\\b' where 科目ID=7");
  // PostgreSQL takes a backslash in a pattern as an escape by default; the pattern would then look
  // for ab and miss this name.
  EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm where 科目名称 like 'a\\b'")
                .ExecuteScalar()
                .ToNumber(),
            1);
  // Here the percent sign must stay a wildcard after the backslash. Taken as an escape, the pair
  // would stand for a literal percent sign and find nothing.
  EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm where 科目名称 like 'a\\%'")
                .ExecuteScalar()
                .ToNumber(),
            1);
}

// The PostgreSQL store only (SQLite's plan: LikeIsCaseSensitiveSoTheCodeIndexServesPrefixes).
class PgStoreTest : public EngineStoreTest {};
// Only the tests written for PgStoreTest run here; those of EngineStoreTest belong to that suite
// and are not repeated for the derived class.
INSTANTIATE_TEST_SUITE_P(Engines, PgStoreTest, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
// When PgCases gives no store, the suite has no instance, which GoogleTest would otherwise report
// as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PgStoreTest);

// Opens the store anew for each driver and removes its tables at the end of each round, as the
// tables of a PostgreSQL store outlast the connection.
TEST_P(PgStoreTest, TheCodeIndexServesPrefixesAndLikeIsCaseSensitive) {
  for (const char* driver : {"jet", "sqlserver"}) {
    SCOPED_TRACE(driver);
    db.Close();
    OpenWithDriver(driver);
    // With so few rows the planner would read the whole table even if the index fitted. With that
    // discouraged, the index appears in the plan if it can serve the pattern at all. The setting
    // lasts for the session, so it is made again after each opening.
    Exec(db, "set enable_seqscan = off");
    host::Recordset rows =
        db.CreateCommand("explain select 科目ID from qvnkjkm where 科目编码 like '1001" +
                         std::string(std::string_view(driver) == "jet" ? "*" : "%") + "'")
            .OpenRecordset();
    std::string plan;
    // PostgreSQL returns the plan as one row per line, and the index may be named below the first,
    // so the lines are joined before the search.
    for (; !rows.IsEOF(); rows.MoveNext()) plan += rows.Fields(0).Value().ToText() + "\n";
    EXPECT_NE(plan.find("ix_code"), std::string::npos) << plan;
    Exec(db, "update qvnkjkm set 科目名称='Abc' where 科目ID=7");
    EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm where 科目名称 like 'abc'")
                  .ExecuteScalar()
                  .ToNumber(),
              0);
    // Clears the way for the next round, which opens the store again and works on the accounts in
    // their first state, without the name changed above.
    Exec(db, "drop table qvnkjkm");
    Exec(db, "drop table qvnkmlb");
  }
}

// The expected value may be a number, a text or null, so the whole value is compared and not just
// its number.
struct TextFunctionCase {
  const char* sql;
  platform::Value expected;
};

TEST_P(EngineStoreTest, LenAndLeftCountCharactersUnderBothDrivers) {
  // The Chinese texts tell characters from bytes: 会计科目 has 4 characters but 12 bytes in UTF-8. A
  // LEFT count beyond the end gives the whole text, 0 gives an empty one, and null goes in and
  // comes out as null.
  const TextFunctionCase cases[] = {
      {"select len('会计科目')", 4},
      {"select len('')", 0},
      {"select len(科目名称) from qvnkjkm where 科目ID=1", 4},
      {"select len(科目编码) from qvnkjkm where 科目ID=4", 8},
      {"select left('会计科目', 2)", "会计"},
      {"select left('会计科目', 9)", "会计科目"},
      {"select left('会计科目', 0)", ""},
      {"select LEFT(科目名称, 3) from qvnkjkm where 科目ID=5", "银行存"},
      {"select left (科目编码, 4) from qvnkjkm where 科目ID=4", "1001"},
      {"select len(null)", platform::Value::Null()},
      {"select left(null, 2)", platform::Value::Null()},
      {"select count(*) from qvnkjkm where left(科目编码,4)='1001' and len(科目编码)>4", 3},
      // LEFT as a join keyword still joins.
      {"select count(*) from qvnkjkm A left join qvnkmlb B on A.科目类别ID=B.类别编号 "
       "where B.基类编号=200",
       1},
  };
  // Opened once without a driver; the loop then sets each driver on the open store. That is enough
  // because the setting is read before each run and none of the cases changes a row.
  OpenWithDriver(nullptr);
  for (const char* driver : {"jet", "sqlserver"}) {
    db.Settings().Item("driver").Value(driver);
    for (const auto& c : cases) {
      platform::Value v = db.CreateCommand(c.sql).ExecuteScalar();
      // Needed beside the value check, as some cases expect null and a failed query must not pass
      // for one.
      EXPECT_EQ(db.LastError().Description(), "") << driver << ": " << c.sql;
      EXPECT_EQ(v, c.expected) << driver << ": " << c.sql;
    }
  }
}

KJKM_ON_EVERY_ENGINE(EngineStoreTest);

}  // namespace
}  // namespace host_test
