// FileUse: disabling an account with its sub-accounts and enabling it again, with
// disabled accounts shown and hidden.
#include "control/account/sql_literal.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;
// The two row backgrounds ExpectShown looks for once FileUse has run. A row whose colour was not
// set reads 0 instead, which is not kWhite.
constexpr platform::Color kDisabled = 0xC0E0FF, kWhite = 0xFFFFFF;

class KjkmUse : public KjkmFixture {
 protected:
  // The order matters: the base fixture first, then the filled grid, then tab 1, the page whose
  // grid Grid() returns.
  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();
    ChooseTab(1);  // 负债类: 应交税费 2221 > 222101 > 22210101, 22210102; 222102
  }
  // Asks the store itself, so a test can tell a stored change from one made only in the grid.
  int StoredUse(const std::string& code) {
    return Scalar("select 是否使用 from qvnkjkm where 科目编码=" + QVN_J_RWT::SqlText(code))
        .ToInt();
  }
  platform::VSFlexGrid& Grid() { return ctl->VS(1); }
  // Row 0 is the caption row, so a found account has r > 0. A failed ASSERT_GT leaves only this
  // helper, and the calling test goes on. Columns 0 and 34 both have to carry the colour.
  void ExpectShown(const std::string& code, int flag, platform::Color colour) {
    const int r = RowOf(code, 1);
    ASSERT_GT(r, 0) << code;
    EXPECT_EQ(Grid().Cell(r, QVN_J_RWT::IsUse).ToInt(), flag) << code;
    EXPECT_EQ(Grid().CellBackColor(r, 0), colour) << code;
    EXPECT_EQ(Grid().CellBackColor(r, 34), colour) << code;
  }
  // The account the tests disable and the two below it. Its sibling 222102 is left out because it
  // must not change.
  const char* const subtree_[3] = {"222101", "22210101", "22210102"};
};

TEST_P(KjkmUse, DisablingShowsTheSubtreeDisabledAndEnablingTurnsItWhite) {
  Select("222101");
  ASSERT_EQ(ctl->mnu.Caption(), "取消使用");
  ctl->FileUse();
  for (const char* code : subtree_) {
    EXPECT_EQ(StoredUse(code), 0) << code;
    ExpectShown(code, 0, kDisabled);
  }
  // Disabling goes down the tree only: the parent 2221 and the sibling 222102 stay in use.
  EXPECT_EQ(StoredUse("2221"), 1);
  EXPECT_EQ(StoredUse("222102"), 1);
  EXPECT_EQ(Grid().TextMatrix(Grid().Row(), 0), "222101");
  // The menu offers the reverse of the selected row's state, so it flips without a new selection.
  EXPECT_EQ(ctl->mnu.Caption(), "允许使用");
  EXPECT_EQ(ui.pointer.History().back(), 0);
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));

  ctl->FileUse();
  for (const char* code : subtree_) {
    EXPECT_EQ(StoredUse(code), 1) << code;
    ExpectShown(code, 1, kWhite);
  }
  EXPECT_EQ(ctl->mnu.Caption(), "取消使用");
  EXPECT_TRUE(errors.empty());
}

TEST_P(KjkmUse, WithDisabledAccountsHiddenTheSubtreeLeavesTheGridButNotTheStore) {
  ctl->Chk.Value(0);
  ASSERT_TRUE(ctl->Refresh());
  // Counted after the refresh with the box unticked, so the later difference of 3 comes from
  // FileUse alone.
  const int rows = Grid().Rows();
  Select("222101");
  ctl->FileUse();
  for (const char* code : subtree_) {
    EXPECT_EQ(StoredUse(code), 0) << code;
    EXPECT_EQ(RowOf(code, 1), -1) << code;
  }
  EXPECT_EQ(Grid().Rows(), rows - 3);
  EXPECT_GT(RowOf("222102", 1), 0);
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

TEST_P(KjkmUse, UntickingHidesTheRowsStillDisabledAtOnce) {
  Select("222101");
  ctl->FileUse();  // all three disabled, still shown
  Select("22210101");
  ctl->FileUse();  // one enabled again
  // No Refresh follows: changing the box must itself remove the rows.
  ctl->Chk.Value(0);
  EXPECT_EQ(RowOf("222101", 1), -1);
  EXPECT_EQ(RowOf("22210102", 1), -1);
  ExpectShown("22210101", 1, kWhite);  // in use: stays, below the disabled one's parent
  EXPECT_EQ(Grid().TextMatrix(Grid().Row(), 0), "22210101");
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

TEST_P(KjkmUse, OnTheCaptionRowTheUserIsAskedToChooseAnAccount) {
  Grid().Row(0);
  // The expected box is registered before FileUse, which raises it.
  ui.boxes.Expect({"请选择欲取消使用的科目！", platform::vbOK, 0, "QVN_RWT"});
  ctl->FileUse();
  EXPECT_EQ(StoredUse("2221"), 1);
}

TEST_P(KjkmUse, AStoreErrorLeavesTheGridUntouched) {
  // The refusal must be in place before FileUse sends its update.
  RefuseOnStore("f", "update of 是否使用", "只读科目");
  Select("222101");
  ctl->FileUse();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].msg.find("只读科目"), std::string::npos) << errors[0].msg;
  EXPECT_EQ(errors[0].level, 8);
  // The flag is still 1 and the colour 0, so the rows were not even repainted white.
  for (const char* code : subtree_) ExpectShown(code, 1, 0);
  EXPECT_EQ(ui.pointer.History().back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmUse, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
