// The grid mirror's vertical scroll bar and the rows at the view's edges, for lists a few
// rows shorter or longer than the view: the thumb sits where the rows shown are, the wheel
// and the thumb move the rows the way they point, and the first and last rows shown are
// whole at every position.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "platform/UserControl.h"
#include "platform/VSFlexGrid.h"
#include "platform/qt/UserControlWidget.h"
#include "qt_app.h"

namespace platform::qt {
namespace {

// A user control that is one grid of n code rows under a caption row.
class OneGrid : public UserControl {
 public:
  explicit OneGrid(int n) : UserControl("G", "G"), grid(Controls().Add<VSFlexGrid>("VS", 0)) {
    Move(0, 0, 6000, 4000);
    grid.Move(0, 0, 6000, 4000);
    grid.Cols(2);
    grid.FixedCols(0);
    grid.RowHeightMin(250);
    grid.TextMatrix(0, 0, "科目编码");
    grid.Rows(1 + n);
    for (int r = 1; r <= n; ++r) grid.TextMatrix(r, 0, std::to_string(1000 + r));
    grid.Row(1);
  }
  VSFlexGrid& grid;
};

class GridScrollTest : public ::testing::Test {
 protected:
  void Show(int n) {
    widget.reset();
    control = std::make_unique<OneGrid>(n);
    widget = std::make_unique<UserControlWidget>(*control);
    widget->resize(400, 266);
    widget->show();
    QApplication::processEvents();
  }
  QTableView& View() {
    return dynamic_cast<QTableView&>(*widget->Mirror().WidgetOf(control->grid));
  }
  QScrollBar& Bar() { return *View().verticalScrollBar(); }
  // The rows that fit whole in the view.
  int RowsThatFit() { return View().viewport()->height() / View().rowHeight(0); }
  // Top and bottom of model row r in the viewport.
  int TopOf(int r) { return View().visualRect(View().model()->index(r, 0)).top(); }
  int BottomOf(int r) { return View().visualRect(View().model()->index(r, 0)).bottom(); }
  void Wheel(int notches) {
    QWidget& port = *View().viewport();
    const QPointF at(50, 50);
    QWheelEvent wheel(at, port.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&port, &wheel);
    QApplication::processEvents();
  }
  // The grey level of the scroll bar as drawn, just inside its top or bottom arrow.
  int GreyNearEnd(bool top) {
    const QImage image = Bar().grab().toImage();
    const int arrow = Bar().width();  // the arrows are square
    const int y = top ? arrow + 3 : image.height() - arrow - 4;
    return qGray(image.pixel(image.width() / 2, y));
  }
  // Drags the thumb from the point at y by dy pixels.
  void DragThumb(int y, int dy) {
    QScrollBar& bar = Bar();
    const QPoint from(bar.width() / 2, y), to(bar.width() / 2, y + dy);
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), bar.mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &move);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
    QApplication::processEvents();
  }

  std::unique_ptr<OneGrid> control;
  std::unique_ptr<UserControlWidget> widget;
};

// Regression: on a list a little longer than the view the thumb nearly filled the groove
// and was drawn paler than it, so the grey rest of the groove read as the thumb: at the top
// "the thumb" sat at the bottom, and dragging it up paged down. And at the end of the range
// the first row shown slid half under the header.
TEST_F(GridScrollTest, ThumbAndRowsAgreeForListsAroundTheViewsHeight) {
  qt_test::Services();
  Show(100);
  const int fit = RowsThatFit();
  ASSERT_GT(fit, 5);
  for (int n = fit - 2; n <= fit + 5; ++n) {
    SCOPED_TRACE("rows " + std::to_string(n) + ", " + std::to_string(fit) + " fit");
    Show(n);
    const int last = std::max(0, n - fit);
    EXPECT_EQ(Bar().maximum(), last);
    EXPECT_EQ(Bar().value(), 0);
    EXPECT_EQ(TopOf(0), 0);
    if (last == 0) {
      Wheel(1);
      EXPECT_EQ(control->grid.TopRow(), 1);
      continue;
    }
    EXPECT_EQ(Bar().pageStep(), fit);
    // At the top the thumb is at the top: the darker, framed part of the bar.
    EXPECT_LT(GreyNearEnd(true), GreyNearEnd(false));
    Wheel(1);  // three rows, or to the end
    const int after_wheel = std::min(3, last);
    EXPECT_EQ(Bar().value(), after_wheel);
    EXPECT_EQ(control->grid.TopRow(), 1 + after_wheel);
    EXPECT_EQ(TopOf(after_wheel), 0);
    Wheel(n);  // to the end: the last row and the first row shown are whole
    EXPECT_EQ(Bar().value(), last);
    EXPECT_EQ(control->grid.TopRow(), 1 + last);
    EXPECT_EQ(TopOf(last), 0);
    EXPECT_LT(BottomOf(n - 1), View().viewport()->height());
    EXPECT_GT(GreyNearEnd(true), GreyNearEnd(false));
    // Dragging the thumb up from the bottom of the groove scrolls up, to the top.
    DragThumb(Bar().height() - Bar().width() - 4, -Bar().height());
    EXPECT_EQ(Bar().value(), 0);
    EXPECT_EQ(control->grid.TopRow(), 1);
    EXPECT_EQ(TopOf(0), 0);
  }
}

// A TopRow the program writes past the last page (a located account near the end) shows
// the end of the list with its first row whole, not half under the header.
TEST_F(GridScrollTest, TopRowPastTheLastPageShowsTheFirstRowWhole) {
  qt_test::Services();
  Show(40);
  control->grid.TopRow(39);
  QApplication::processEvents();
  EXPECT_EQ(Bar().value(), Bar().maximum());
  EXPECT_EQ(TopOf(Bar().value()), 0);
  EXPECT_LT(BottomOf(39), View().viewport()->height());
}

// A current row that the grid's page counts as shown but the view shows only in part is
// scrolled whole into view, and the view's first row becomes the grid's TopRow.
TEST_F(GridScrollTest, TheRowMadeCurrentIsShownWhole) {
  qt_test::Services();
  Show(60);
  const int fit = RowsThatFit();
  for (int row : {fit + 1, 60, 1}) {
    SCOPED_TRACE(row);
    control->grid.Row(row);
    QApplication::processEvents();
    EXPECT_GE(TopOf(row - 1), 0);
    EXPECT_LT(BottomOf(row - 1), View().viewport()->height());
    EXPECT_EQ(control->grid.TopRow(), 1 + Bar().value());
  }
}

}  // namespace
}  // namespace platform::qt
