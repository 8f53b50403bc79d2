// FileDelete: the confirmation, the store in one transaction, the tree repaired in place.
#include "control/account/sql_literal.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using platform::vbNo;
using platform::vbYes;
using testsupport::KjkmFixture;

// Runs FileDelete on both sides of its work: the rows left in qvnkjkm and the rows left in the
// tab's grid. A test selects an account, queues the expected question together with its answer,
// and only then calls FileDelete, because the question is asked inside that call. Store and grid
// are checked separately, since the grid is edited in place and could drift from the store without
// an error.
class KjkmDelete : public KjkmFixture {
 protected:
  // Tab 1 has to be the shown tab before a test starts: FileDelete takes no code and works from
  // the current row, while Grid() is fixed to tab 1.
  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();
    ChooseTab(1);  // 负债类: 应付职工薪酬 2211 with 221101, 221102; 应交税费 2221 three levels
  }
  // Matches the whole code, so 2211 does not count 221101. The result is 0 or 1 per account, and
  // sums over several codes count the survivors.
  int Stored(const std::string& code) {
    return Scalar("select count(*) from qvnkjkm where 科目编码=" + QVN_J_RWT::SqlText(code))
        .ToInt();
  }
  int StoredDetail(const std::string& code) {
    return Scalar("select 是否明细 from qvnkjkm where 科目编码=" + QVN_J_RWT::SqlText(code))
        .ToInt();
  }
  platform::VSFlexGrid& Grid() { return ctl->VS(1); }
};

TEST_P(KjkmDelete, YesDeletesALeafAndItsRow) {
  Select("221101");
  const int rows = Grid().Rows();
  ui.boxes.Expect({"是否删除当前科目：221101 工资", vbYes, 68, "提示："});
  EXPECT_TRUE(ctl->FileDelete());
  EXPECT_EQ(Stored("221101"), 0);
  EXPECT_EQ(RowOf("221101", 1), -1);
  EXPECT_EQ(Grid().Rows(), rows - 1);
  EXPECT_EQ(StoredDetail("2211"), 0);  // 221102 is left below it
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

// The flag may turn to 1 only after the second pass: deleting 221101 still leaves 221102 below
// 2211.
TEST_P(KjkmDelete, TheLastSubAccountsParentBecomesADetailAccount) {
  for (const char* code : {"221101", "221102"}) {
    Select(code);
    ui.boxes.Expect({"", vbYes, 68, "提示："});
    ASSERT_TRUE(ctl->FileDelete()) << code;
  }
  EXPECT_EQ(StoredDetail("2211"), 1);
  // The grid's cell keeps the loaded value until the next Refresh.
  EXPECT_EQ(Grid().Cell(RowOf("2211", 1), QVN_J_RWT::IsMx).ToInt(), 0);
  ASSERT_TRUE(ctl->Refresh());
  EXPECT_EQ(Grid().Cell(RowOf("2211", 1), QVN_J_RWT::IsMx).ToInt(), 1);
}

// The account and its 2 sub-accounts leave together, so the grid loses 1 + 2 = 3 rows. 2221 keeps
// its flag at 0 through the remaining 222102.
TEST_P(KjkmDelete, AParentGoesWithItsWholeSubtree) {
  Select("222101");
  const int rows = Grid().Rows();
  ui.boxes.Expect(
      {"是否删除当前及其下级科目：222101 应交增值税（共 2 个下级科目）", vbYes, 68, "提示："});
  EXPECT_TRUE(ctl->FileDelete());
  for (const char* code : {"222101", "22210101", "22210102"}) {
    EXPECT_EQ(Stored(code), 0) << code;
    EXPECT_EQ(RowOf(code, 1), -1) << code;
  }
  EXPECT_EQ(Grid().Rows(), rows - 3);
  EXPECT_EQ(StoredDetail("2221"), 0);  // 222102 is left
  EXPECT_EQ(Stored("222102"), 1);
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

TEST_P(KjkmDelete, NoLeavesStoreAndGridAsTheyWere) {
  Select("2211");
  const int rows = Grid().Rows();
  ui.boxes.Expect(
      {"是否删除当前及其下级科目：2211 应付职工薪酬（共 2 个下级科目）", vbNo, 68, "提示："});
  EXPECT_FALSE(ctl->FileDelete());
  // 1 + 1 + 1: the parent and both sub-accounts are still stored.
  EXPECT_EQ(Stored("2211") + Stored("221101") + Stored("221102"), 3);
  EXPECT_EQ(Grid().Rows(), rows);
  EXPECT_GT(RowOf("221102", 1), 0);
}

// The question counts the sub-accounts the delete takes, those hidden from the grid too.
TEST_P(KjkmDelete, TheQuestionCountsTheSubAccountsEvenHiddenOnes) {
  Exec("update qvnkjkm set 是否使用=0 where 科目编码 in ('221101','221102')");
  ctl->Chk.Value(platform::vbUnchecked);
  ASSERT_TRUE(ctl->Refresh());
  // Makes sure the sub-accounts really are missing from the grid, so the 2 in the question cannot
  // come from counting its rows.
  ASSERT_EQ(RowOf("221101", 1), -1);
  Select("2211");
  ui.boxes.Expect(
      {"是否删除当前及其下级科目：2211 应付职工薪酬（共 2 个下级科目）", vbNo, 68, "提示："});
  EXPECT_FALSE(ctl->FileDelete());
  // A FileDelete that gave up before asking would also return false; an empty queue shows that the
  // question was put.
  EXPECT_EQ(ui.boxes.Pending(), 0u);
  EXPECT_EQ(Stored("221101") + Stored("221102"), 2);
}

TEST_P(KjkmDelete, ASystemAccountIsRefusedWithoutAQuestion) {
  // No question is queued here, because the refusal has to come before one.
  Select("2221");
  EXPECT_FALSE(ctl->FileDelete());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].msg, "系统科目不能删除！");
  EXPECT_EQ(errors[0].level, 2);
  EXPECT_EQ(errors[0].title, "QVN_RWT");
  EXPECT_EQ(Stored("2221"), 1);
}

TEST_P(KjkmDelete, ATopLevelAccountUpdatesNoParent) {
  // Any update of the table would fail: a top-level delete must not run one.
  RefuseOnStore("no_update", "update", "不许修改");
  Select("2001");
  ui.boxes.Expect({"是否删除当前科目：2001 短期借款", vbYes, 68, "提示："});
  EXPECT_TRUE(ctl->FileDelete());
  EXPECT_EQ(Stored("2001"), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_P(KjkmDelete, WithoutACurrentAccountRowNothingHappens) {
  // Row 0 holds captions, so it must never be taken for an account.
  Grid().Row(0);  // the caption row
  const int rows = Grid().Rows();
  EXPECT_FALSE(ctl->FileDelete());
  EXPECT_EQ(Grid().Rows(), rows);
  EXPECT_EQ(Grid().TextMatrix(0, 0), "科目编码");
  // An empty grid: 成本类 without accounts.
  Exec("delete from qvnkjkm where 科目编码 like '5%'");
  ASSERT_TRUE(ctl->Refresh());
  ChooseTab(3);
  // Only the caption row is left, so this grid has no account to delete.
  ASSERT_EQ(ctl->VS(3).Rows(), 1);
  EXPECT_FALSE(ctl->FileDelete());
  EXPECT_EQ(ctl->VS(3).Rows(), 1);
  EXPECT_TRUE(errors.empty());
}

struct StoreFault {
  const char* name;
  const char* event;  // the statements the store refuses
};

// A store error in either statement rolls both back: store and grid stay as they were.
TEST_P(KjkmDelete, AFailingStatementRollsTheDeleteBack) {
  const StoreFault faults[] = {
      {"parent update", "update of 是否明细"},
      {"delete", "delete"},
  };
  // While 221101 exists, deleting 221102 leaves the flag of 2211 at 0. Removing it first makes the
  // next delete need both statements, so either fault can strike.
  Select("221101");
  ui.boxes.Expect({"", vbYes, 68, "提示："});
  ASSERT_TRUE(ctl->FileDelete());  // 221102 is now the last sub-account
  for (const StoreFault& fault : faults) {
    SCOPED_TRACE(fault.name);
    RefuseOnStore("f", fault.event, "父科目已锁定");
    errors.clear();
    const int rows = Grid().Rows();
    Select("221102");
    ui.boxes.Expect({"是否删除当前科目：221102 职工福利", vbYes, 68, "提示："});
    EXPECT_FALSE(ctl->FileDelete());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].msg.find("父科目已锁定"), std::string::npos) << errors[0].msg;
    EXPECT_EQ(errors[0].level, 8);
    EXPECT_EQ(Stored("221102"), 1);
    // With the delete refused, a 1 here would mean that the parent's update had been kept without
    // it.
    EXPECT_EQ(StoredDetail("2211"), 0);
    EXPECT_EQ(Grid().Rows(), rows);
    EXPECT_GT(RowOf("221102", 1), 0);
    // The next round reuses the name f and must meet its own fault alone.
    AllowAgain("f");
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmDelete, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
