// Ticking and unticking 显示取消使用科目: the disabled accounts shown or hidden at once in
// every grid, the current account and the open branches kept.
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;

class KjkmShowDisabled : public KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();  // 1012 其他货币资金 is disabled in the demo store
  }
  platform::VSFlexGrid& Grid() { return ctl->VS(0); }
  std::string Current() { return Grid().TextMatrix(Grid().Row(), 0); }
  bool Expanded(const std::string& code, int tab = 0) {
    return ctl->VS(tab).GetNode(RowOf(code, tab))->Expanded();
  }
  // Disables 222101 with its sub-accounts on tab 1 and comes back to tab 0 on 100202.
  void DisableOnTheSecondTab() {
    ChooseTab(1);
    Select("222101");
    ctl->FileUse();
    ChooseTab(0);
    Select("100202");
  }
};

TEST_P(KjkmShowDisabled, UntickingHidesThemInEveryGridAtOnce) {
  DisableOnTheSecondTab();
  ASSERT_GT(RowOf("1012"), 0);
  ctl->Chk.UserClick();
  EXPECT_EQ(RowOf("1012"), -1);
  for (const char* code : {"222101", "22210101", "22210102"}) EXPECT_EQ(RowOf(code, 1), -1);
  EXPECT_GT(RowOf("2221", 1), 0);
  EXPECT_EQ(Current(), "100202");
  EXPECT_TRUE(Expanded("1002"));
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
  EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(1)));
}

TEST_P(KjkmShowDisabled, TickingShowsThemAgainWithTheSameAccountAndBranchesOpen) {
  DisableOnTheSecondTab();
  ctl->Chk.UserClick();
  ASSERT_TRUE(ctl->Refresh());  // loaded without the disabled accounts
  ASSERT_EQ(RowOf("1012"), -1);
  ChooseTab(1);
  Select("222102");
  ChooseTab(0);
  Select("100202");
  ctl->Chk.UserClick();
  EXPECT_GT(RowOf("1012"), 0);
  EXPECT_GT(RowOf("22210102", 1), 0);
  EXPECT_EQ(Current(), "100202");
  EXPECT_FALSE(Grid().RowHidden(Grid().Row()));
  EXPECT_TRUE(Expanded("1002"));
  EXPECT_TRUE(Expanded("2221", 1));   // opened to reach 222102
  EXPECT_FALSE(Expanded("2211", 1));  // a branch that was closed stays closed
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

TEST_P(KjkmShowDisabled, ACurrentAccountThatIsHiddenGivesWayToItsParent) {
  Select("100201");
  ctl->FileUse();  // disabled, still shown and current
  ctl->Chk.UserClick();
  EXPECT_EQ(RowOf("100201"), -1);
  EXPECT_EQ(Current(), "1002");
}

TEST_P(KjkmShowDisabled, BeforeTheFirstLoadTheStateIsOnlyKept) {
  ctl->Clear();
  ctl = std::make_unique<QVN_J_RWT::Kjkm>();
  ASSERT_TRUE(ctl->Init(system, 0));
  ctl->Chk.Value(platform::vbUnchecked);
  EXPECT_EQ(Grid().Rows(), Grid().FixedRows());
  ASSERT_TRUE(ctl->Refresh());
  EXPECT_EQ(RowOf("1012"), -1);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmShowDisabled, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
