// The chart an import leaves: every account in its parent's base category and none in use
// below a disabled one, whichever rows the file holds and in whichever order, the stored
// sub-accounts the file leaves as they are included. A row that would break that is
// rejected (exit 2, nothing written).
#include <gtest/gtest.h>

#include "apps/chart/store_snapshot.h"
#include "chart_fixture.h"

namespace chart_test {
namespace {

using chart::ImportChartText;
using chart::ImportOptions;
using chart::ImportResult;

const std::string kHeader = "科目编码,科目名称,科目类别,是否使用\n";

// The 2006 chart with 1001 -> 100101 -> 10010101 (流动资产, in use).
std::shared_ptr<host::Database> StoreWithSubAccounts() {
  auto db = TemplateStore("enterprise-2006", "4222");
  const ImportResult r = ImportChartText(db, kHeader + "100101,备用金,,\n10010101,零用,,\n", {});
  EXPECT_TRUE(r.written) << r.error;
  return db;
}

ImportOptions Update() {
  ImportOptions o;
  o.update = true;
  return o;
}

std::vector<std::string> Rejections(const ImportResult& r) {
  std::vector<std::string> out;
  for (const chart::Rejection& x : r.rejected) out.push_back(chart::FormatRejection(x));
  return out;
}

int64_t Number(host::Database& db, const std::string& sql) {
  return static_cast<int64_t>(QVN_J_RWT::QueryScalar(db, sql).ToNumber());
}

struct ShapeCase {
  const char* rows;  // after kHeader, from line 2
  std::vector<std::string> rejections;
};

class ImportShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ImportShape, AnUpdateThatBreaksTheChartIsRejectedAndNothingIsWritten) {
  auto db = StoreWithSubAccounts();
  const auto before = AccountTexts(*db);
  const ImportResult r = ImportChartText(db, kHeader + GetParam().rows, Update());
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(Rejections(r), GetParam().rejections);
  EXPECT_EQ(r.ExitStatus(), 2);
  EXPECT_EQ(AccountTexts(*db), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, ImportShape,
    testing::Values(
        // Moving an account away from its stored sub-accounts' base category.
        ShapeCase{"1001,现金,流动负债,\n",
                  {"2:科目类别: 流动负债: 科目类别与下级科目不属同一基类"}},
        // The sub-account first, left in its category, then its parent moved.
        ShapeCase{"100101,备用金,,\n1001,现金,流动负债,\n",
                  {"2:科目类别: 流动资产: 科目类别与上级科目不属同一基类"}},
        // A new sub-account taken from the parent as stored, the parent moved after it.
        ShapeCase{"100102,新,,\n100101,备用金,流动负债,\n10010101,零用,流动负债,\n1001,现金,"
                  "流动负债,\n",
                  {"2:科目类别: 流动资产: 科目类别与上级科目不属同一基类"}},
        // Disabling an account whose stored sub-accounts stay in use.
        ShapeCase{"1001,现金,,0\n", {"2:是否使用: 0: 停用的科目下不能有使用中的下级科目"}},
        ShapeCase{"1001,现金,,0\n100101,备用金,,0\n",
                  {"3:是否使用: 0: 停用的科目下不能有使用中的下级科目"}},
        // An account in use below one the file disables.
        ShapeCase{"1001,现金,,0\n100101,备用金,,0\n10010101,零用,,1\n",
                  {"4:是否使用: 1: 上级科目已停用，下级科目不能使用"}}));

TEST(ImportShape, AWholeSubtreeMovesOrIsDisabledWhenTheFileTakesItWhole) {
  auto db = StoreWithSubAccounts();
  ImportResult r = ImportChartText(
      db, kHeader + "1001,现金,流动负债,\n100101,备用金,流动负债,\n10010101,零用,流动负债,\n",
      Update());
  ASSERT_TRUE(r.written) << r.error << (r.rejected.empty() ? "" : r.rejected[0].reason);
  EXPECT_EQ(Number(*db,
                   "select count(*) from qvnkjkm A join qvnkmlb B on A.科目类别ID=B.类别编号 "
                   "where A.科目编码 like '1001%' and B.基类编号=200"),
            3);
  r = ImportChartText(db, kHeader + "1001,现金,,0\n100101,备用金,,0\n10010101,零用,,0\n", Update());
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(Number(*db, "select count(*) from qvnkjkm where 科目编码 like '1001%' and 是否使用=0"),
            3);
}

TEST(ImportShape, ANewAccountAboveStoredOnesWhoseCodesSkipItsLevelIsCheckedAgainstThem) {
  auto db = StoreWithSubAccounts();
  // 999901 (流动资产, in use) left without its parent 9999.
  ASSERT_EQ(QVN_J_RWT::RunStatement(
                *db, "update qvnkjkm set 科目编码='999901' where 科目编码='10010101'"),
            "");
  const auto before = AccountTexts(*db);
  EXPECT_EQ(Rejections(ImportChartText(db, kHeader + "9999,新,流动负债,\n", {})),
            std::vector<std::string>{"2:科目类别: 流动负债: 科目类别与下级科目不属同一基类"});
  EXPECT_EQ(Rejections(ImportChartText(db, kHeader + "9999,新,流动资产,0\n", {})),
            std::vector<std::string>{"2:是否使用: 0: 停用的科目下不能有使用中的下级科目"});
  EXPECT_EQ(AccountTexts(*db), before);
  EXPECT_TRUE(ImportChartText(db, kHeader + "9999,新,流动资产,\n", {}).written);
}

TEST(ImportShape, ANewFileKeepsNoAccountInUseBelowADisabledOne) {
  auto db = TemplateStore("empty", "4222");
  ImportResult r = ImportChartText(db, kHeader + "9001,父,流动资产,0\n900101,子,,1\n", {});
  EXPECT_EQ(Rejections(r),
            std::vector<std::string>{"3:是否使用: 1: 上级科目已停用，下级科目不能使用"});
  EXPECT_EQ(AccountCount(*db), 0);
  // Left out, a sub-account of a disabled account starts disabled.
  r = ImportChartText(db, kHeader + "9001,父,流动资产,0\n900101,子,,\n", {});
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(Number(*db, "select 是否使用 from qvnkjkm where 科目编码='900101'"), 0);
}

// Regression (found by fuzz_chart_import): a row rejected once every row was read stayed
// counted as taken too, so a dry run said it would add it.
TEST(ImportShape, ARowRejectedAgainstItsParentIsNotAlsoTaken) {
  auto db = TemplateStore("empty", "4222");
  ImportOptions dry;
  dry.dry_run = true;
  const ImportResult r =
      ImportChartText(db, kHeader + "9001,父,流动资产,\n900101,子,流动负债,\n", dry);
  EXPECT_EQ(Rejections(r),
            std::vector<std::string>{"3:科目类别: 流动负债: 科目类别与上级科目不属同一基类"});
  EXPECT_EQ(r.rows, 2u);
  EXPECT_EQ(r.added + r.rejected.size(), r.rows);
  // The rows taken before and after the rejected one keep what they hold.
  std::string error;
  const chart::ImportPlan plan = chart::PlanChartText(
      kHeader + "9001,父,流动资产,\n900101,子,流动负债,\n900102,次,,\n9002,另,流动资产,\n",
      chart::LoadSnapshot(*db), "4222", false, error);
  EXPECT_EQ(error, "");
  std::vector<std::string> taken;
  for (const auto& rec : plan.inserts) taken.push_back(rec.科目编码 + " " + rec.科目名称);
  EXPECT_EQ(taken, (std::vector<std::string>{"9001 父", "900102 次", "9002 另"}));
  // A sub-account of the rejected row has nothing to go under: rejected too, nothing taken
  // without its parent.
  const ImportResult below =
      ImportChartText(db, kHeader + "9001,父,流动资产,\n900101,子,流动负债,\n90010101,孙,,\n", dry);
  EXPECT_EQ(Rejections(below),
            (std::vector<std::string>{"3:科目类别: 流动负债: 科目类别与上级科目不属同一基类",
                                      "4:科目编码: 90010101: 找不到它的上级编码"}));
  EXPECT_EQ(below.added, 1u);
}

}  // namespace
}  // namespace chart_test
