// Layout, tab change, resize, grid clicks, the popup menu and LocateCode.
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;

// Checks where the child controls sit after creation, a tab change and a resize, and how mouse and
// program selection drive the popup menu item. Expected sizes are worked out from the tab frame,
// because the shown grid is fitted inside it. Tests that need account rows call InitAndRefresh
// first; the pure layout tests run on a control that has loaded nothing. The menu tests rely on
// one chain: the current row sets the item's state, and the item then acts on that row.
class KjkmLayout : public KjkmFixture {};

// The pointer refers to a child of the control under test and owns nothing, so it is valid only
// while that control lives.
struct Placement {
  const platform::Control* control;
  int left, top, width, height;
};

TEST_P(KjkmLayout, ChildControlsSitAtTheirDesignPlaces) {
  QVN_J_RWT::Kjkm& k = *ctl;
  EXPECT_EQ(k.Width(), 7815);
  EXPECT_EQ(k.Height(), 5625);
  const Placement places[] = {
      {&k.XTab, 60, 60, 7665, 5205},     {&k.VS(0), 90, 405, 7485, 4695},
      {&k.Shp(0), 150, 5325, 585, 225},  {&k.Lbl(2), 855, 5355, 1080, 180},
      {&k.Shp(1), 2055, 5325, 585, 225}, {&k.Lbl(0), 2745, 5355, 1440, 180},
      {&k.Chk, 6000, 5340, 1740, 240},
  };
  for (const Placement& p : places) {
    SCOPED_TRACE(p.control->Name() + " " + std::to_string(p.control->Index()));
    EXPECT_EQ(p.control->Left(), p.left);
    EXPECT_EQ(p.control->Top(), p.top);
    EXPECT_EQ(p.control->Width(), p.width);
    EXPECT_EQ(p.control->Height(), p.height);
  }
  const char* captions[] = {"资产类", "负债类", "权益类", "成本类", "损益类"};
  // The order of the captions is also the order of the base categories: tab i belongs to category
  // 100 * (i + 1).
  for (int i = 0; i < 5; ++i) EXPECT_EQ(k.XTab.TabCaption(i), captions[i]);
  EXPECT_EQ(k.Shp(0).FillColor(), 0xFFFFF0);
  EXPECT_EQ(k.Shp(1).FillColor(), 0xC0E0FF);
  EXPECT_EQ(k.Shp(0).FillStyle(), platform::vbFSSolid);
  EXPECT_EQ(k.Lbl(2).Caption(), "表示系统科目");
  EXPECT_EQ(k.Lbl(0).Caption(), "表示取消使用科目");
  EXPECT_EQ(k.Chk.Caption(), "显示取消使用科目");
  EXPECT_EQ(k.Chk.Value(), 1);
  EXPECT_EQ(k.mnu.Caption(), "取消使用");
  EXPECT_TRUE(k.VS(0).Visible());
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(k.VS(i).Visible());
}

TEST_P(KjkmLayout, TabChangeShowsTheTabsGridAsLastLoaded) {
  InitAndRefresh();
  const int rows = ctl->VS(0).Rows();
  ChooseTab(2);
  // Tab 2 gives 100 * (2 + 1) = 300.
  EXPECT_EQ(ctl->SubLb(), "300");
  const platform::VSFlexGrid& g = ctl->VS(2);
  EXPECT_TRUE(g.Visible());
  for (int i : {0, 1, 3, 4}) EXPECT_FALSE(ctl->VS(i).Visible()) << i;
  EXPECT_EQ(g.Left(), 90);
  // A tab change puts the grid at 390, not at the design top of 405, so the height below is 5205 -
  // 390 - 100 = 4715.
  EXPECT_EQ(g.Top(), 390);
  EXPECT_EQ(g.Width(), 7665 - 180);
  EXPECT_EQ(g.Height(), 5205 - 390 - 100);
  ChooseTab(0);
  EXPECT_EQ(ctl->SubLb(), "100");
  EXPECT_EQ(ctl->VS(0).Rows(), rows);
  EXPECT_GT(RowOf("1012"), 0);  // nothing reloaded
}

TEST_P(KjkmLayout, ResizeKeepsTheLegendOnOneLineBelowTheTabs) {
  ctl->Move(0, 0, 12000, 9000);
  const QVN_J_RWT::Kjkm& k = *ctl;
  EXPECT_EQ(k.XTab.Width(), 12000 - 120);
  // 9000 - 120 - 225 - 100 = 8555. The legend line then starts 8555 + 100 = 8655 below the top of
  // the tabs.
  EXPECT_EQ(k.XTab.Height(), 9000 - 120 - 225 - 100);
  const int legend = k.XTab.Top() + k.XTab.Height() + 100;
  for (const platform::Control* c : {static_cast<const platform::Control*>(&k.Shp(0)),
                                     static_cast<const platform::Control*>(&k.Lbl(2)),
                                     static_cast<const platform::Control*>(&k.Shp(1)),
                                     static_cast<const platform::Control*>(&k.Lbl(0)),
                                     static_cast<const platform::Control*>(&k.Chk)})
    EXPECT_EQ(c->Top(), legend) << c->Name();
  EXPECT_EQ(k.VS(0).Width(), k.XTab.Width() - 180);
  // The first grid keeps its design top of 405 here because no tab change has moved it: 8555 - 405
  // - 100 = 8050.
  EXPECT_EQ(k.VS(0).Height(), k.XTab.Height() - 405 - 100);
}

// Regression: the grid of the tab being shown kept its size until the next tab change.
TEST_P(KjkmLayout, ResizeSizesTheGridOfTheTabBeingShown) {
  InitAndRefresh();
  for (int tab : {0, 3}) {
    SCOPED_TRACE(tab);
    ChooseTab(tab);
    const platform::VSFlexGrid& g = ctl->VS(tab);
    // Read before the moves, because a resize must keep the top that the grid already has,
    // whichever step set it.
    const int top = g.Top();
    // Growing first and shrinking afterwards catches a grid that follows the frame in one
    // direction only.
    for (auto [width, height] : {std::pair{12000, 9000}, std::pair{6000, 4000}}) {
      ctl->Move(0, 0, width, height);
      EXPECT_EQ(g.Left(), 90);
      EXPECT_EQ(g.Top(), top);
      EXPECT_EQ(g.Width(), ctl->XTab.Width() - 180);
      EXPECT_EQ(g.Height(), ctl->XTab.Height() - top - 100);
    }
  }
  // This is still 7485, although the control is now 6000 wide and a shown grid would be 6000 - 120
  // - 180 = 5700.
  EXPECT_EQ(ctl->VS(1).Width(), 7665 - 180);  // a tab not shown: sized on its tab change
}

TEST_P(KjkmLayout, ClickingARowSetsTheMenuItemForItsAccount) {
  // Changed before the load, so that the grid row already carries the disabled state when it is
  // clicked.
  Exec("update qvnkjkm set 是否使用=0 where 科目编码='1101'");
  InitAndRefresh();
  // Enabled and disabled rows alternate, so a state left over from the previous row fails the next
  // case. A null caption is not compared.
  struct Case {
    const char* code;
    bool enabled;
    const char* caption;
  } cases[] = {
      {"1101", true, "允许使用"},  // disabled
      {"1001", false, nullptr},    // system account
      {"1121", true, "取消使用"},
      {"1002", false, nullptr},
  };
  for (const Case& c : cases) {
    Select(c.code);
    EXPECT_EQ(ctl->mnu.Enabled(), c.enabled) << c.code;
    if (c.caption) {
      EXPECT_EQ(ctl->mnu.Caption(), c.caption) << c.code;
    }
  }
  // A change of the current cell by program reacts the same way.
  ctl->VS(0).Row(RowOf("1101"));
  // The row before was 1002, which had the item disabled, so being enabled now proves that the row
  // change was noticed.
  EXPECT_TRUE(ctl->mnu.Enabled());
  EXPECT_EQ(ctl->mnu.Caption(), "允许使用");
}

TEST_P(KjkmLayout, RightButtonPopsTheMenuAndItsItemDisablesTheAccount) {
  InitAndRefresh();
  const int r = Select("1121");
  // The choice is queued before the press, because the popup is shown and answered inside
  // UserMouseDown.
  ui.popups.Pick("取消使用");
  ctl->VS(0).UserMouseDown(r, 0, 2);
  ASSERT_EQ(ui.popups.Popped().size(), 1u);
  EXPECT_EQ(ui.popups.Popped()[0].name, "menu");
  EXPECT_EQ(Scalar("select 是否使用 from qvnkjkm where 科目编码='1121'").ToInt(), 0);
  // The caption turns over at once, without a Refresh, so the next popup already offers the
  // opposite command.
  EXPECT_EQ(ctl->mnu.Caption(), "允许使用");
  // The left button pops nothing.
  ctl->VS(0).UserMouseDown(r, 0, 1);
  EXPECT_EQ(ui.popups.Popped().size(), 1u);
}

// Regression: a right click acted on the row selected before it.
TEST_P(KjkmLayout, RightClickActsOnTheRowUnderThePointer) {
  InitAndRefresh();
  // Starting from a disabled item matters: the pick can work only if the press first moves the
  // current row to 1121 and updates the item.
  Select("1001");  // a system account: the menu item is disabled
  ASSERT_FALSE(ctl->mnu.Enabled());
  const int r = RowOf("1121");
  ui.popups.Pick("取消使用");
  ctl->VS(0).UserMouseDown(r, 0, 2);
  EXPECT_EQ(ctl->VS(0).Row(), r);
  ASSERT_EQ(ui.popups.Popped().size(), 1u);
  EXPECT_EQ(Scalar("select 是否使用 from qvnkjkm where 科目编码='1121'").ToInt(), 0);
  // The row that was selected before stays in use.
  EXPECT_EQ(Scalar("select 是否使用 from qvnkjkm where 科目编码='1001'").ToInt(), 1);
}

TEST_P(KjkmLayout, LocateCodeSelectsTheRowAndOpensItsBranch) {
  InitAndRefresh();
  // Tab 1 is not the shown tab; LocateCode works on the grid it is given.
  platform::VSFlexGrid& g = ctl->VS(1);
  const int row = RowOf("22210102", 1);
  // The row has to start hidden, or finding it visible later would prove nothing.
  ASSERT_TRUE(g.RowHidden(row));
  ctl->LocateCode("22210102", g);
  EXPECT_EQ(g.Row(), row);
  EXPECT_FALSE(g.RowHidden(row));
  // The account lies two levels below 2221, so both ancestors must open; expanding 222101 alone
  // would leave the row hidden.
  EXPECT_TRUE(g.GetNode(RowOf("2221", 1))->Expanded());
  EXPECT_TRUE(g.GetNode(RowOf("222101", 1))->Expanded());
  EXPECT_TRUE(testsupport::GridTreeAgrees(g));
  ctl->LocateCode("9999", g);  // unknown: nothing changes
  EXPECT_EQ(g.Row(), row);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmLayout, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
