// The desktop host's window as it is resized and scrolled: the tab being shown follows
// every resize at once, and the rows at the grid's edges are whole.
#include <QCheckBox>
#include <QScrollBar>
#include <QTest>

#include "grid_view.h"
#include "host_fixture.h"
#include "platform/qt/grid_model.h"
#include "qt_app.h"

namespace qt_test {
namespace {

class HostLayoutTest : public HostTest {
 protected:
  QWidget& ChkWidget() { return *window->ControlWidget().Mirror().WidgetOf(K().Chk); }
  // A widget's rectangle in the control widget's coordinates.
  QRect InControl(QWidget& w) {
    QWidget& control = window->ControlWidget();
    return {w.mapTo(&control, QPoint(0, 0)), w.size()};
  }
};

// Regression: enlarging left the shown tab's grid at its old size with empty bands right
// and below; shrinking cut off its border and scroll bar and hid the check box under it.
// Only a tab change laid it out.
TEST_F(HostLayoutTest, ResizingLaysOutTheTabBeingShown) {
  for (int tab : {0, 3}) {
    ClickTab(tab);
    for (QSize size : {QSize(1200, 860), QSize(640, 420)}) {
      SCOPED_TRACE("tab " + std::to_string(tab) + " at " + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()));
      window->resize(size);
      QApplication::processEvents();
      const QRect tabs = InControl(Tabs());
      const QRect grid = InControl(Grid(tab));
      const QRect chk = InControl(ChkWidget());
      const QRect control = window->ControlWidget().rect();
      // Where the control's resize puts the grid: XTab width - 180 twips wide from 90
      // twips, down to 100 twips above the bottom of the tab control's height.
      EXPECT_EQ(grid.left() - tabs.left(), 2);
      EXPECT_NEAR(tabs.right() - grid.right(), 10, 1);
      EXPECT_NEAR(tabs.bottom() - grid.bottom(), 11, 1);
      EXPECT_TRUE(ChkWidget().isVisible());
      EXPECT_GT(chk.top(), tabs.bottom());
      EXPECT_FALSE(grid.intersects(chk));
      EXPECT_TRUE(control.contains(chk)) << chk.right() << " " << chk.bottom();
      EXPECT_TRUE(control.contains(tabs));
      EXPECT_TRUE(Grid(tab).verticalScrollBar()->isVisible() || tab == 3);
    }
    SaveScreenshot(*window, "resized-smaller-tab" + std::to_string(tab));
    window->resize(1200, 860);
    QApplication::processEvents();
    SaveScreenshot(*window, "resized-larger-tab" + std::to_string(tab));
  }
}

// Regression: Ctrl+End left the last row half cut off at the bottom, and a scroll to the
// end slid the first row shown half under the header.
TEST_F(HostLayoutTest, CtrlEndShowsTheLastRowWholeAndTheFirstRowWhole) {
  window->resize(900, 560);
  QApplication::processEvents();
  QTableView& g = Grid(0);
  ClickRow("1001");
  QTest::keyClick(g.viewport(), Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  const int last = g.model()->rowCount() - 1;
  EXPECT_EQ(g.selectionModel()->currentIndex().row(), last);
  const int first = g.verticalScrollBar()->value();
  EXPECT_GT(first, 0);
  EXPECT_EQ(g.visualRect(g.model()->index(first, 0)).top(), 0);
  EXPECT_LT(g.visualRect(g.model()->index(last, 0)).bottom(), g.viewport()->height());
  EXPECT_EQ(K().VS(0).TopRow(),
            g.model()->index(first, 0).data(platform::qt::kGridRowRole).toInt());
  SaveScreenshot(*window, "ctrl-end-last-row-whole");
}

}  // namespace
}  // namespace qt_test
