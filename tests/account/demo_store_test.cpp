// The demo store: every kind of account the control shows, consistent with the code rule.
#include "apps/demostore/demo_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "apps/demostore/store_generator.h"
#include "apps/demostore/tree_print.h"
#include "host/Database.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace {

// EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A failed statement
// is therefore reported with its SQL, but the caller still gets a number and goes on.
double Scalar(host::Database& db, const std::string& sql) {
  platform::Value v = db.CreateCommand(sql).ExecuteScalar();
  EXPECT_EQ(db.LastError().Description(), "") << sql;
  return v.ToNumber();
}

class DemoStoreTest : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running on a half-made store. The in-memory
  // database lives only as long as its connection, so each test starts from its own new demo
  // store.
  void SetUp() override {
    ASSERT_TRUE(db.Open(":memory:"));
    ASSERT_EQ(demostore::CreateDemoStore(db), "");
  }
  host::Database db;
};

TEST_F(DemoStoreTest, HoldsEveryBaseCategoryAndKindOfAccount) {
  for (int base = 100; base <= 500; base += 100)
    EXPECT_GT(Scalar(db,
                     "select count(*) from qvnkjkm A join qvnkmlb D on A.科目类别ID=D.类别编号"
                     " where 基类编号=" +
                         std::to_string(base)),
              0)
        << base;
  EXPECT_GE(Scalar(db, "select count(*) from qvnkjkm where 是否系统科目=1"), 3);
  EXPECT_EQ(Scalar(db, "select count(*) from qvnkjkm where 是否使用=0"), 1);
  EXPECT_GE(Scalar(db, "select count(*) from qvnkjkm where 级次=3"), 2);
  EXPECT_EQ(Scalar(db, "select count(*) from qvnkjkm where 核算币别种类ID=1 and 币种ID=1"), 1);
  EXPECT_EQ(Scalar(db, "select count(*) from qvnhsbbzl where 编号 in (0,1,111)"), 3);
  EXPECT_EQ(Scalar(db, "select count(*) from qvnkmlb where 是否现金存在=1"), 1);
}

// With rule 4222 the first level has 4 characters and each further one adds 2, so (length-2)/2
// gives the level: 4 gives 1, 6 gives 2, 8 gives 3. Cutting 2 characters from a lower code gives
// its parent, as "22210101" gives "222101".
TEST_F(DemoStoreTest, LevelsAndDetailFlagsFollowTheCodes) {
  // Rule 4222: the level follows the code's length, and an account is a detail account
  // exactly when no other code extends its code.
  EXPECT_EQ(Scalar(db, "select count(*) from qvnkjkm where 级次 <> (len(科目编码)-2)/2"), 0);
  // The "_" demands at least one more character, so an account does not match its own code. For
  // "1002" the row "100201" matches, "not exists" is 0, and 是否明细 must be 0 too.
  EXPECT_EQ(Scalar(db,
                   "select count(*) from qvnkjkm A where 是否明细 <> (not exists (select 1"
                   " from qvnkjkm B where B.科目编码 like A.科目编码 || '_%'))"),
            0);
  // Every sub-account has its parent.
  EXPECT_EQ(Scalar(db,
                   "select count(*) from qvnkjkm A where 级次>1 and not exists (select 1"
                   " from qvnkjkm B where B.科目编码=left(A.科目编码, len(A.科目编码)-2))"),
            0);
}

TEST_F(DemoStoreTest, SecondCreationFailsAndLeavesTheStore) {
  // The count is taken before the second call, so rows added by a creation that fails midway would
  // show up as a difference.
  const double before = Scalar(db, "select count(*) from qvnkjkm");
  EXPECT_NE(demostore::CreateDemoStore(db), "");
  EXPECT_EQ(Scalar(db, "select count(*) from qvnkjkm"), before);
}

TEST(StoreGenerator, MakesTheRequestedShape) {
  testing_support::TempDir dir;
  const std::string path = dir.File("gen.db");
  demostore::StoreShape shape;
  shape.accounts = 5000;
  shape.big_subtree = 600;
  ASSERT_EQ(demostore::GenerateStore(path, shape), "");
  EXPECT_NE(demostore::GenerateStore(path, shape), "");  // never overwrites
  // The file is opened only after both GenerateStore calls, so the counts below also show that the
  // refused second call left the first one's rows alone.
  host::Database db;
  ASSERT_TRUE(db.Open(path));
  EXPECT_EQ(Scalar(db, "select count(*) from qvnkjkm"), 5000);
  // Counts only the accounts below the big one: "_%" leaves out the big account itself, so the
  // result equals big_subtree and not one more.
  EXPECT_EQ(Scalar(db, "select count(*) from qvnkjkm where 科目编码 like '" +
                           demostore::BigAccountCode(100, 0) + "_%'"),
            600);
  // Level 4 is the deepest that rule 4222 allows, with codes of 10 characters.
  EXPECT_EQ(Scalar(db, "select max(级次) from qvnkjkm"), 4);
  EXPECT_GT(Scalar(db, "select count(*) from qvnkjkm where 是否使用=0"), 0);
  EXPECT_EQ(Scalar(db,
                   "select count(*) from qvnkjkm A where 级次>1 and not exists (select 1"
                   " from qvnkjkm B where B.科目编码=left(A.科目编码, len(A.科目编码)-2))"),
            0);
}

}  // namespace

namespace {

// Regression: a demo store that could not be created said only "unable to open database
// file"; the folder that was to hold it now tells why.
TEST(WriteDemoStoreFile, AFileThatCannotBeCreatedGivesTheFoldersReason) {
  testing_support::TempDir dir;
  // The folder is named but not created, so the reason must come from the folder and not from the
  // file.
  const std::string missing = dir.File("missing");
  EXPECT_EQ(demostore::WriteDemoStoreFile(missing + "/demo.db"),
            "unable to open database file: " + missing + ": No such file or directory");
  testing_support::ReadOnlyFolder read_only([](const std::string&) {});
  // Where a read-only folder cannot be set up, the rest is skipped rather than failed; the checks
  // above have already run.
  if (!read_only.error().empty()) GTEST_SKIP() << read_only.error();
  const std::string error = demostore::WriteDemoStoreFile(read_only.path() + "/demo.db");
  EXPECT_TRUE(error.starts_with("unable to open database file: " + read_only.path() + ": "))
      << error;
  // The system's wording depends on how writing is prevented: by a read-only mount or by the
  // folder's permissions.
  EXPECT_TRUE(error.ends_with("Read-only file system") || error.ends_with("Permission denied"))
      << error;
}

TEST(PrintAccountTrees, ShowsTheTreesAsTheControlLoadsThem) {
  testing_support::TempDir dir;
  const std::string path = dir.File("demo.db");
  ASSERT_EQ(demostore::WriteDemoStoreFile(path), "");
  std::string error;
  std::string notice;
  const std::string text =
      demostore::PrintAccountTrees(path, demostore::kDemoCodeRule, error, notice);
  EXPECT_EQ(error, "");
  EXPECT_EQ(notice, "");
  // The leading newline ties each row to the start of a line, so the indentation is checked as
  // well: two spaces for each level below the first, hence none for "1001", two for "100201" and
  // four for "22210101".
  for (const char* line :
       {"== 资产类 (100) ==\n", "\n1001  库存现金  借  流动资产  [系统]\n",
        "\n  100201  工商银行  借  流动资产\n", "\n1012  其他货币资金  借  流动资产  [停用]\n",
        "\n    22210101  进项税额  贷  流动负债\n", "== 损益类 (500) ==\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(PrintAccountTrees, ReportsAFileThatIsNoStore) {
  testing_support::TempDir dir;
  const std::string path = dir.File("not-a-store.db");
  // The temporary stream is destroyed at the end of this statement, which writes and closes the
  // file before PrintAccountTrees opens it.
  std::ofstream(path) << "this is not a database, just text that is long enough to matter";
  std::string error;
  std::string notice;
  EXPECT_EQ(demostore::PrintAccountTrees(path, "4222", error, notice), "");
  EXPECT_NE(error, "");
}

// A stored 级次 that is no level: the row is printed at its code's level (or at the top),
// and the notice names it.
TEST(PrintAccountTrees, PlacesARowWithAWrongStoredLevelByItsCode) {
  struct Case {
    const char* level_sql;  // the stored 级次, as SQL
    const char* code;
    const char* line;  // the row as printed
  };
  // The values cover zero, a negative, text, the largest 32-bit integer, a level deeper than the
  // rule has, and a fraction. The expected indentation follows from the code alone: "22210101" has
  // 8 characters, so it is printed at level 3 with four spaces, although 6 is stored.
  const Case cases[] = {
      {"0", "100201", "\n  100201  工商银行"},       {"-1", "100201", "\n  100201  工商银行"},
      {"'abc'", "100201", "\n  100201  工商银行"},   {"2147483647", "1001", "\n1001  库存现金"},
      {"6", "22210101", "\n    22210101  进项税额"}, {"2.5", "1001", "\n1001  库存现金"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " at " + c.level_sql);
    // Each case gets its own folder and demo store, so the level spoilt in one case does not reach
    // the next.
    testing_support::TempDir dir;
    const std::string path = dir.File("demo.db");
    ASSERT_EQ(demostore::WriteDemoStoreFile(path), "");
    {
      host::Database db;
      ASSERT_TRUE(db.Open(path));
      db.CreateCommand(std::string("update qvnkjkm set 级次=") + c.level_sql + " where 科目编码='" +
                       c.code + "'")
          .Execute();
      ASSERT_EQ(db.LastError().Description(), "");
    }
    std::string error;
    std::string notice;
    const std::string text = demostore::PrintAccountTrees(path, "4222", error, notice);
    // A wrong level is no error: the tree is still printed, and only the notice reports the row.
    EXPECT_EQ(error, "");
    // The two added spaces are the column gap, so the account name must end exactly there.
    EXPECT_NE(text.find(std::string(c.line) + "  "), std::string::npos) << text;
    EXPECT_NE(notice.find(c.code), std::string::npos) << notice;
  }
}

}  // namespace
