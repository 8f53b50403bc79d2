// Start-up, release and the host-contract members of Kjkm.
#include <functional>

#include "control/account/thread_objects.h"
#include "support/listctl_fixture.h"

namespace {

using QVN_J_RWT::Thread;
using testsupport::KjkmFixture;

class KjkmStartup : public KjkmFixture {};

// Expected look of one grid column. Hidden columns carry width 0 as a filler that is not compared.
struct ColumnFormat {
  int col;
  const char* caption;
  bool hidden;
  int width;  // checked for visible columns
};

// Init alone formats the grids and loads no accounts, so each grid has just its caption row and
// SubLb is still empty, although tab 0 is already current.
TEST_P(KjkmStartup, InitFormatsFiveEmptyGridsAndActivatesTabZero) {
  ASSERT_TRUE(ctl->Init(system, 0));
  EXPECT_EQ(ctl->XTab.Tabs(), 5);
  EXPECT_EQ(ctl->XTab.CurrTab(), 0);
  EXPECT_EQ(ctl->SubLb(), "");
  // A sample of the 35 columns that names all six visible ones: 0 to 3, 33 and 34. Together with
  // the count of visible columns below, this proves that a column missing from the table is
  // hidden, so showing another column means changing both the table and the count.
  const ColumnFormat formats[] = {
      {0, "科目编码", false, 2000},  {1, "科目名称", false, 3500},
      {2, "助忆词", false, 800},     {3, "方向", false, 450},
      {4, "科目类别", true, 0},      {9, "是否使用", true, 0},
      {10, "级次", true, 0},         {12, "取消使用", true, 0},
      {14, "核算项目类别", true, 0}, {24, "是否核算往来单位", true, 0},
      {31, "科目基本类别", true, 0}, {32, "科目ID", true, 0},
      {33, "科目类别", false, 1300}, {34, "核算外币", false, 1500},
  };
  for (int i = 0; i < 5; ++i) {
    platform::VSFlexGrid& g = ctl->VS(i);
    SCOPED_TRACE("grid " + std::to_string(i));
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 35);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.RowHeightMin(), 250);
    EXPECT_EQ(g.BackColor(), platform::Color{0x80000005});
    EXPECT_EQ(g.BackColorBkg(), platform::Color{0x80000005});
    EXPECT_EQ(g.SheetBorder(), platform::Color{0x80000005});
    EXPECT_EQ(g.BackColorSel(), platform::Color{0x80000018});
    EXPECT_EQ(g.ForeColorSel(), platform::Color{0x8000000D});
    EXPECT_EQ(g.AllowUserResizing(), 3);
    EXPECT_EQ(g.SelectionMode(), 1);
    EXPECT_EQ(g.OutlineCol(), 0);
    EXPECT_EQ(g.OutlineBar(), 5);
    EXPECT_FALSE(g.AllowSelection());
    EXPECT_EQ(g.GridLines(), 0);
    int visible = 0;
    for (int c = 0; c < g.Cols(); ++c) {
      if (!g.ColHidden(c)) ++visible;
      // Alignment 4 is checked on the caption cells of hidden columns too, while the column
      // alignment 1 is compared for visible columns only.
      EXPECT_EQ(g.CellAlignment(0, c), 4) << "column " << c;
    }
    EXPECT_EQ(visible, 6);
    for (const ColumnFormat& f : formats) {
      EXPECT_EQ(g.TextMatrix(0, f.col), f.caption) << "column " << f.col;
      EXPECT_EQ(g.ColHidden(f.col), f.hidden) << "column " << f.col;
      if (!f.hidden) {
        EXPECT_EQ(g.ColWidth(f.col), f.width) << "column " << f.col;
        EXPECT_EQ(g.ColAlignment(f.col), 1) << "column " << f.col;
      }
    }
  }
}

// The objects are reached through Thread() and not through the control, so controls on one thread
// share them. System must be the very object passed to Init; for the services it is enough that
// they exist.
TEST_P(KjkmStartup, InitSharesTheSystemObjectAndServicesOnTheThread) {
  ASSERT_TRUE(ctl->Init(system, 0));
  EXPECT_EQ(Thread().System, system);
  EXPECT_NE(Thread().CodeRuleCalc, nullptr);
  EXPECT_NE(Thread().KeyHandler, nullptr);
  EXPECT_NE(Thread().GridNavigator, nullptr);
  EXPECT_NE(Thread().ValueConverter, nullptr);
  EXPECT_NE(Thread().IdAllocator, nullptr);
}

TEST_P(KjkmStartup, ClearReleasesTheThreadWideObjectsAndAnswersFalse) {
  ASSERT_TRUE(ctl->Init(system, 0));
  // False is the normal answer here and no sign of failure: the objects are gone afterwards.
  EXPECT_FALSE(ctl->Clear());
  EXPECT_EQ(Thread().System, nullptr);
  EXPECT_EQ(Thread().CodeRuleCalc, nullptr);
  EXPECT_EQ(Thread().GridNavigator, nullptr);
  EXPECT_EQ(Thread().ValueConverter, nullptr);
  EXPECT_EQ(Thread().IdAllocator, nullptr);
  EXPECT_EQ(Thread().KeyHandler, nullptr);
}

// Two controls on one thread do not own separate services. The second Init replaces the navigator
// the first control was using, and the second Clear leaves the first control with nothing,
// although its own Clear was not called.
TEST_P(KjkmStartup, ASecondControlReplacesAndAClearReleasesForBoth) {
  InitAndRefresh();
  auto first_navigator = Thread().GridNavigator;
  QVN_J_RWT::Kjkm second;
  ASSERT_TRUE(second.Init(system, 0));
  EXPECT_NE(Thread().GridNavigator, first_navigator);
  EXPECT_FALSE(second.Clear());
  // The first control has lost its objects too: a reload reports it instead of loading.
  errors.clear();
  EXPECT_FALSE(ctl->Refresh());
  // One error and not five: the load of the first tab fails and Refresh stops there instead of
  // trying the other tabs.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].msg.rfind("DoRefresh", 0), 0u) << errors[0].msg;
  EXPECT_EQ(errors[0].msg, "DoRefresh控件尚未初始化");
  EXPECT_EQ(errors[0].level, 8);
}

TEST_P(KjkmStartup, AfterClearTheCommandsReportTheirErrorInsteadOfActing) {
  InitAndRefresh();
  // The account is selected while the services still exist, so both commands have a row to act on
  // and fail only because of Clear.
  Select("1101");
  ctl->Clear();
  errors.clear();
  EXPECT_FALSE(ctl->FileDelete());
  ctl->FileUse();
  // The reports come in call order, FileDelete first. Their levels differ: 2 for FileDelete and 8
  // for FileUse.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].msg.rfind("FileDelete->", 0), 0u) << errors[0].msg;
  EXPECT_EQ(errors[0].msg, "FileDelete->控件尚未初始化");
  EXPECT_EQ(errors[0].level, 2);
  EXPECT_EQ(errors[1].msg.rfind("FileUse->", 0), 0u) << errors[1].msg;
  EXPECT_EQ(errors[1].msg, "FileUse->控件尚未初始化");
  EXPECT_EQ(errors[1].level, 8);
  // A command that fails must still leave the normal pointer, and the grid keeps its loaded rows:
  // Clear releases the services, not the contents.
  EXPECT_EQ(ui.pointer.Get(), 0);
  EXPECT_GT(RowOf("1101"), 0);
}

// These answers are fixed parts of the host contract. FileSave and FileCancel answer true with
// nothing to save or cancel, while the others in the table answer false without reporting an
// error.
TEST_P(KjkmStartup, HostCommandsWithoutWorkAnswerAsTheContractSays) {
  ASSERT_TRUE(ctl->Init(system, 0));
  struct Case {
    const char* name;
    std::function<bool()> call;
    bool result;
  };
  QVN_J_RWT::Kjkm& k = *ctl;
  const Case cases[] = {
      {"FileSave", [&] { return k.FileSave(); }, true},
      {"FileCancel", [&] { return k.FileCancel(); }, true},
      {"Check", [&] { return k.Check(); }, false},
      {"UnCheck", [&] { return k.UnCheck(); }, false},
      {"PrintPreview", [&] { return k.PrintPreview(); }, false},
      {"DoPrint", [&] { return k.DoPrint(); }, false},
      {"PrintSetup", [&] { return k.PrintSetup(); }, false},
      {"Help", [&] { return k.Help(); }, false},
      {"DoSetStatus", [&] { return k.DoSetStatus("x", true); }, false},
      {"CheckStatus", [&] { return k.CheckStatus("x"); }, false},
      {"IsDirty", [&] { return k.IsDirty(); }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.result) << c.name;
  EXPECT_EQ(k.GetID(), 0);
  EXPECT_EQ(k.ReturnPrintName(), "");
  // The answer is text, not a boolean: "True" for index 0 and an empty string for index 1.
  EXPECT_EQ(k.Attributes(0), "True");
  EXPECT_EQ(k.Attributes(1), "");
  EXPECT_TRUE(errors.empty());
}

// Runs without Init, so the parameters can be written before start-up. A set lacking backcolor
// leaves the colour as it was, and so does a null set, which does not reset a colour written
// earlier.
TEST_P(KjkmStartup, WrittenParametersSetOnlyTheBackColour) {
  EXPECT_EQ(ctl->Parameters(), nullptr);
  const platform::Color before = ctl->BackColor();
  auto other = std::make_shared<host::ParameterSet>();
  other->Item("forecolor").Value(255);
  ctl->Parameters(other);
  EXPECT_EQ(ctl->BackColor(), before);
  auto colour = std::make_shared<host::ParameterSet>();
  colour->Item("backcolor").Value(0xC0E0FF);
  ctl->Parameters(colour);
  EXPECT_EQ(ctl->BackColor(), 0xC0E0FF);
  ctl->Parameters(nullptr);
  EXPECT_EQ(ctl->BackColor(), 0xC0E0FF);
}

// The child controls exist before Init. The five grids share the name VS, so a name alone does not
// identify one of them; Find takes an index as well and must return the same object as the
// control's own accessor, not a copy.
TEST_P(KjkmStartup, ControlsListsTheChildControls) {
  platform::ControlCollection& children = ctl->Controls();
  int grids = 0;
  bool has_chk = false, has_tab = false;
  for (platform::Control& c : children) {
    if (c.Name() == "VS") ++grids;
    has_chk = has_chk || (c.Name() == "Chk" && c.TypeName() == "CheckBox");
    has_tab = has_tab || c.Name() == "XTab";
  }
  EXPECT_EQ(grids, 5);
  EXPECT_TRUE(has_chk);
  EXPECT_TRUE(has_tab);
  EXPECT_EQ(children.Find("Lbl", 2), &ctl->Lbl(2));
  EXPECT_EQ(children.Find("Shp", 1), &ctl->Shp(1));
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmStartup, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
