// The user-control mirror: the tab control, an outlined grid, legend swatches, a check
// box and a popup menu on a right click, as the account list control uses them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "grid_view.h"
#include "platform/CheckBox.h"
#include "platform/Menu.h"
#include "platform/Shape.h"
#include "platform/UserControl.h"
#include "platform/VSFlexGrid.h"
#include "platform/XTab.h"
#include "platform/qt/UserControlWidget.h"
#include "platform/qt/grid_mirror.h"
#include "platform/qt/mirror_registry.h"
#include "platform/qt/standard_mirrors.h"
#include "qt_app.h"

namespace platform::qt {
namespace {

// Tabs over one grid holding a small account tree:
//   1001 库存现金
//   1002 银行存款  (disabled colour)
//     100201 工商银行
//       10020101 基本户
//     100202 建设银行
//   1122 应收账款  (system colour)
class SampleControl : public UserControl {
 public:
  // The initialisers run in the order the members are declared, and mnu is made from menu, so menu
  // must stay declared before it. Positions and sizes are in twips, 15 to a pixel.
  SampleControl()
      : UserControl("Sample", "Sample"),
        tab(Controls().Add<XTab>("XTab")),
        grid(Controls().Add<VSFlexGrid>("VS", 0)),
        swatch(Controls().Add<Shape>("Shp", 0)),
        chk(Controls().Add<CheckBox>("Chk")),
        menu(Controls().Add<Menu>("menu")),
        mnu(menu.AddItem("mnu", "取消使用")) {
    Move(0, 0, 7815, 5625);
    tab.Move(60, 60, 7665, 5205);
    tab.Tabs(2);
    tab.TabCaption(0, "资产类");
    tab.TabCaption(1, "负债类");
    tab.CurrTab(0);
    grid.Move(90, 405, 7485, 4695);
    swatch.Move(150, 5325, 585, 225);
    swatch.FillStyle(vbFSSolid);
    swatch.FillColor(0xC0E0FF);
    chk.Move(6000, 5340, 1740, 240);
    chk.Caption("显示取消使用科目");
    // Starts checked so that one click in the tab and legend test has to clear it.
    chk.Value(vbChecked);
    FillGrid();
    // Button 2 is the right button. The position from the event is cut to whole numbers and handed
    // to PopupMenu, so the menu opens where the grid was clicked.
    grid.MouseDown.Connect([this](int button, int, float x, float y) {
      if (button == 2) PopupMenu(menu, static_cast<int>(x), static_cast<int>(y));
    });
    grid.DblClick.Connect([this] { ++double_clicks; });
    mnu.Click.Connect([this] { ++menu_clicks; });
  }

  void FillGrid() {
    // Leaves just the caption row, to which the loop below appends the accounts.
    grid.Rows(1);
    grid.Cols(4);
    grid.FixedCols(0);
    const char* captions[] = {"科目编码", "科目名称", "级次", "隐藏"};
    for (int c = 0; c < 4; ++c) grid.TextMatrix(0, c, captions[c]);
    grid.ColWidth(0, 2000);
    grid.ColWidth(1, 3500);
    grid.ColHidden(3, true);
    struct Row {
      const char* code;
      const char* name;
      int level;
    } rows[] = {{"1001", "库存现金", 1},   {"1002", "银行存款", 1},   {"100201", "工商银行", 2},
                {"10020101", "基本户", 3}, {"100202", "建设银行", 2}, {"1122", "应收账款", 1}};
    for (const auto& r : rows) {
      // The row count before the append is the index of the new row: 1001 lands in row 1, 1002 in
      // row 2 and 1122 in row 6. The tests rely on these numbers.
      const int n = grid.Rows();
      grid.Rows(n + 1);
      grid.TextMatrix(n, 0, r.code);
      grid.TextMatrix(n, 1, r.name);
      grid.Cell(n, 2, r.level);
      grid.TextMatrix(n, 3, "x");
      grid.IsSubtotal(n, true);
      // Account levels start at 1 and outline levels at 0, so 1002 gets 0, 100201 gets 1 and
      // 10020101 gets 2.
      grid.RowOutlineLevel(n, r.level - 1);
      grid.CellFontBold(n, 0, true);
    }
    // Colours hold blue in the high byte and red in the low one: 0xC0E0FF is red FF, green E0,
    // blue C0. The ranges cover all four columns of row 2 (1002) and row 6 (1122).
    grid.CellBackColor(2, 0, 2, 3, 0xC0E0FF);
    grid.CellBackColor(6, 0, 6, 3, 0xFFFFF0);
    grid.OutlineCol(0);
    // Comes after the loop because it collapses rows by the outline levels set there.
    grid.Outline(0);  // only the top level shows
    grid.Row(1);
  }

  XTab& tab;
  VSFlexGrid& grid;
  Shape& swatch;
  CheckBox& chk;
  Menu& menu;
  Menu& mnu;
  int double_clicks = 0;
  int menu_clicks = 0;
};

// Shows a fresh SampleControl in a real widget for each test. The control is declared before the
// widget that mirrors it, so it is built first and destroyed last.
class UserControlMirrorTest : public ::testing::Test {
 protected:
  UserControlMirrorTest() {
    qt_test::Services();
    widget = std::make_unique<UserControlWidget>(control);
    widget->resize(widget->sizeHint());
    widget->show();
    // Lets Qt handle the events of showing the widget before a test measures or clicks anything.
    QApplication::processEvents();
  }
  template <class W>
  W& WidgetOf(const Control& c) {
    auto* w = dynamic_cast<W*>(widget->Mirror().WidgetOf(c));
    EXPECT_NE(w, nullptr) << c.Name();
    return *w;
  }
  QTableView& View() { return WidgetOf<QTableView>(control.grid); }
  // Row numbers here count the rows on show, from 0 and without the caption row. While the tree is
  // collapsed, 0, 1 and 2 are grid rows 1, 2 and 6.
  QPoint CellCentre(int row, int col) { return qt_test::CellCentre(View(), row, col); }
  QPoint ButtonOf(int row) { return qt_test::ButtonCentre(View(), row); }
  std::vector<std::string> ShownCodes() { return qt_test::ShownTexts(View()); }

  SampleControl control;
  std::unique_ptr<UserControlWidget> widget;
};

TEST_F(UserControlMirrorTest, GridShowsCaptionsWidthsHiddenColumnsColoursAndBold) {
  QTableView& v = View();
  EXPECT_EQ(v.model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("科目编码"));
  EXPECT_TRUE(v.horizontalHeader()->isVisible());
  // 2000 / 15 is 133.3 and 3500 / 15 is 233.3, and the fraction is dropped.
  EXPECT_EQ(v.columnWidth(0), 133);  // 2000 twips
  EXPECT_EQ(v.columnWidth(1), 233);
  EXPECT_TRUE(v.isColumnHidden(3));
  EXPECT_FALSE(v.isColumnHidden(2));
  EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"1001", "1002", "1122"}));
  const QAbstractItemModel& m = *v.model();
  // The model holds just the rows on show, so its row 1 is grid row 2 and its row 2 is grid row 6.
  // The expected values are the grid's colours with red and blue swapped into Qt's order.
  EXPECT_EQ(m.index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xE0, 0xC0));
  EXPECT_EQ(m.index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xF0, 0xFF, 0xFF));
  EXPECT_TRUE(m.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  // FillGrid makes column 0 bold and leaves column 1 alone, for which the model gives no font at
  // all.
  EXPECT_FALSE(m.index(0, 1).data(Qt::FontRole).isValid());
  // FillGrid marks each account row as a subtotal, so that mark does not decide this: 1002 has
  // rows below it in the outline and 1001 has none.
  EXPECT_TRUE(m.index(1, 0).data(kHasChildrenRole).toBool());
  EXPECT_FALSE(m.index(0, 0).data(kHasChildrenRole).toBool());
  EXPECT_EQ(v.selectionModel()->selectedRows().value(0).row(), 0);  // Row 1 is current
}

TEST_F(UserControlMirrorTest, OutlineButtonExpandsAndCollapsesTheHeadlessNode) {
  // Shown row 1 is 1002, which is grid row 2, hence GetNode(2). Expanding it brings up its direct
  // children, while 100201 stays closed over 10020101.
  QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, ButtonOf(1));
  EXPECT_TRUE(control.grid.GetNode(2)->Expanded());
  EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"1001", "1002", "100201", "100202", "1122"}));
  EXPECT_EQ(control.grid.Row(), 1);  // the button does not move the current row
  // With 1002 open, shown row 2 is now 100201, no longer 1122.
  QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, ButtonOf(2));
  EXPECT_EQ(ShownCodes(),
            (std::vector<std::string>{"1001", "1002", "100201", "10020101", "100202", "1122"}));
  // Closing 1002 must also take away 10020101, although its own parent 100201 was left expanded.
  QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, ButtonOf(1));
  EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"1001", "1002", "1122"}));
}

TEST_F(UserControlMirrorTest, ClicksAndDoubleClicksOnCellsReachTheGrid) {
  // Shown row 2 is 1122, and the click must be translated to grid row 6 past the four hidden rows.
  QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
  EXPECT_EQ(control.grid.Row(), 6);
  EXPECT_EQ(control.grid.Col(), 1);
  EXPECT_EQ(View().selectionModel()->selectedRows().value(0).row(), 2);
  QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, CellCentre(0, 1));
  EXPECT_EQ(control.grid.Row(), 1);
  EXPECT_EQ(control.double_clicks, 1);
}

TEST_F(UserControlMirrorTest, RightClickPopsUpTheMenuAndTheChoiceClicksTheItem) {
  QString shown_item;
  bool enabled = false;
  // Set up before the right click because the menu opens and is answered inside that mouseClick
  // call, through the MouseDown handler and PopupMenu.
  qt_test::WhenShown([&](QWidget& w) {
    auto& menu = dynamic_cast<QMenu&>(w);
    QAction* a = menu.actions().value(0);
    ASSERT_NE(a, nullptr);
    shown_item = a->text();
    enabled = a->isEnabled();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(a).center());
  });
  QTest::mouseClick(View().viewport(), Qt::RightButton, {}, CellCentre(1, 0));
  EXPECT_EQ(shown_item, QString::fromUtf8("取消使用"));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(control.menu_clicks, 1);

  control.mnu.Enabled(false);  // a disabled item cannot be chosen
  // A disabled item cannot end the menu, so the callback closes it. As enabled is still true from
  // the first menu, the false expected below also proves that this callback ran.
  qt_test::WhenShown([&](QWidget& w) {
    auto& menu = dynamic_cast<QMenu&>(w);
    enabled = menu.actions().value(0)->isEnabled();
    menu.close();
  });
  QTest::mouseClick(View().viewport(), Qt::RightButton, {}, CellCentre(1, 0));
  EXPECT_FALSE(enabled);
  EXPECT_EQ(control.menu_clicks, 1);
}

TEST_F(UserControlMirrorTest, TabClickLegendCheckBoxAndResize) {
  QTabWidget& tabs = WidgetOf<QTabWidget>(control.tab);
  EXPECT_EQ(tabs.count(), 2);
  EXPECT_EQ(tabs.tabText(1), QString::fromUtf8("负债类"));
  QTabBar* bar = tabs.tabBar();
  // The click is made on the Qt tab bar, and both sides must then agree on the second tab.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
  EXPECT_EQ(control.tab.CurrTab(), 1);
  EXPECT_EQ(tabs.currentIndex(), 1);
  auto& swatch = WidgetOf<ShapeWidget>(control.swatch);
  EXPECT_TRUE(swatch.Filled());
  EXPECT_EQ(swatch.Fill(), QColor(0xFF, 0xE0, 0xC0));
  QCheckBox& chk = WidgetOf<QCheckBox>(control.chk);
  EXPECT_TRUE(chk.isChecked());
  QTest::mouseClick(&chk, Qt::LeftButton);
  EXPECT_EQ(control.chk.Value(), vbUnchecked);
  EXPECT_FALSE(chk.isChecked());
  int resizes = 0;
  // Connected after the fixture has sized the widget, so the count covers just the resize below.
  // Width and height both change, yet one event is expected.
  control.Resize.Connect([&] { ++resizes; });
  widget->resize(640, 480);
  QApplication::processEvents();
  // 640 * 15 = 9600 and 480 * 15 = 7200 twips.
  EXPECT_EQ(control.Width(), 9600);
  EXPECT_EQ(control.Height(), 7200);
  EXPECT_EQ(resizes, 1);
}

TEST_F(UserControlMirrorTest, ProgramChangesToTheGridShowAfterTheEventLoopTurns) {
  control.grid.Row(6);  // RowColChange asks for a refresh
  QApplication::processEvents();
  EXPECT_EQ(View().selectionModel()->selectedRows().value(0).row(), 2);
  // Grid row 2 is 1002. Once its node is removed, 1001 and 1122 are the top-level accounts left to
  // show.
  control.grid.RemoveNode(2);
  control.grid.Row(1);
  QApplication::processEvents();
  EXPECT_EQ(ShownCodes(), (std::vector<std::string>{"1001", "1122"}));
}

}  // namespace
}  // namespace platform::qt
