// VSFlexGrid events: what a user's mouse raises and in which order, and RowColChange for
// changes of the current cell by program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_fixture.h"
#include "platform/Form.h"
#include "platform/TextBox.h"

namespace platform {
namespace {

// Records the grid's events as short texts.
class Recorder {
 public:
  // The handlers capture this, so the recorder has to stay at the same address for as long as the
  // grid can raise events.
  explicit Recorder(VSFlexGrid& g) : g_(g) {
    g.Click.Connect([this] { log.push_back("Click"); });
    g.DblClick.Connect([this] { log.push_back("DblClick"); });
    g.RowColChange.Connect([this] {
      // The position is read while the event runs, so the text proves that Row and Col already
      // hold the new cell when the handler is called.
      log.push_back("RowColChange " + std::to_string(g_.Row()) + "," + std::to_string(g_.Col()));
    });
    g.MouseDown.Connect([this](int button, int shift, float x, float y) {
      log.push_back("MouseDown " + std::to_string(button) + " " + std::to_string(shift));
      last_x = x;
      last_y = y;
    });
  }
  // Hands over the log and leaves it empty, so the next check sees just the events raised since
  // this call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  float last_x = -1, last_y = -1;

 private:
  VSFlexGrid& g_;
};

using Log = std::vector<std::string>;

class GridEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_test::FillOutline(g, grid_test::SampleChart());
    // Filling the grid may raise events of its own; they are dropped so that each test starts with
    // an empty log.
    rec.Take();
  }
  VSFlexGrid g;
  // Declared after the grid because its constructor connects to the grid's events.
  Recorder rec{g};
};

TEST_F(GridEvents, ClickRaisesMouseDownThenTheCellChangeThenClick) {
  g.UserClick(2, 1);
  EXPECT_EQ(rec.Take(), (Log{"MouseDown 1 0", "RowColChange 2,1", "Click"}));
  g.UserClick(2, 1);  // the same cell again: no change
  EXPECT_EQ(rec.Take(), (Log{"MouseDown 1 0", "Click"}));
}

TEST_F(GridEvents, DoubleClickIsAClickFollowedByDblClick) {
  g.UserDblClick(3, 0);
  EXPECT_EQ(rec.Take(), (Log{"MouseDown 1 0", "RowColChange 3,0", "Click", "DblClick"}));
}

TEST_F(GridEvents, RightButtonSelectsTheCellBeforeMouseDown) {
  // The arguments are row, column, button and shift. With button 2 the cell change comes before
  // MouseDown, the reverse of the left click above, so a handler that opens a menu already sees
  // the clicked row as current.
  g.UserMouseDown(4, 1, 2, 1);
  EXPECT_EQ(rec.Take(), (Log{"RowColChange 4,1", "MouseDown 2 1"}));
  EXPECT_EQ(g.Row(), 4);
  g.UserMouseDown(0, 1, 2);  // the caption row is never selected
  EXPECT_EQ(rec.Take(), (Log{"MouseDown 2 0"}));
  EXPECT_EQ(g.Row(), 4);
}

TEST_F(GridEvents, MouseDownReportsTheCellCentreInTwips) {
  g.ColWidth(0, 2000);
  g.ColWidth(1, 1000);
  const int h = g.RowHeight(0);
  g.UserMouseDown(2, 1, 2);
  EXPECT_EQ(rec.last_x, 2000 + 500);
  // Rows 0 and 1 lie above row 2, so its centre is two full heights plus half of one. This relies
  // on the rows having the height of row 0.
  EXPECT_EQ(rec.last_y, 2 * h + h / 2);
  g.ColHidden(0, true);
  g.UserMouseDown(2, 1, 2);
  // The hidden column takes no width, so column 1 now starts at 0 and its centre is 1000 / 2.
  EXPECT_EQ(rec.last_x, 500);
}

TEST_F(GridEvents, ClickOnTheCaptionRowLeavesTheCurrentCell) {
  g.Row(2);
  rec.Take();
  g.UserClick(0, 1);
  EXPECT_EQ(rec.Take(), (Log{"MouseDown 1 0", "Click"}));
  EXPECT_EQ(g.Row(), 2);
}

TEST_F(GridEvents, ProgramChangesOfRowOrColRaiseRowColChangeOnce) {
  g.Row(5);
  g.Row(5);
  g.Col(2);
  EXPECT_EQ(rec.Take(), (Log{"RowColChange 5,0", "RowColChange 5,2"}));
  // The sample has ten rows, 0 to 9, so 10 is the first row past the end. A refused change must
  // not raise an event either.
  EXPECT_THROW(g.Row(10), std::out_of_range);
  EXPECT_THROW(g.Col(-1), std::out_of_range);
  EXPECT_TRUE(rec.Take().empty());
}

TEST_F(GridEvents, RemovingRowsMovesTheCurrentRowWithThem) {
  g.Row(7);
  rec.Take();
  // Rows 1 to 5 are 1001 and its descendants, so the current row 7 becomes 7 - 5 = 2 and still
  // holds 100201.
  g.RemoveNode(1);  // five rows above the current one go
  EXPECT_EQ(rec.Take(), (Log{"RowColChange 2,0"}));
  EXPECT_EQ(g.TextMatrix(g.Row(), 0), "100201");
  g.RemoveItem(3);  // below: nothing changes
  EXPECT_TRUE(rec.Take().empty());
  // The row number stays 2 but another row now sits there, so RowColChange must be raised even
  // though Row() returns the same value.
  g.RemoveItem(2);  // the current row itself: the next one becomes current
  EXPECT_EQ(rec.Take(), (Log{"RowColChange 2,0"}));
  EXPECT_EQ(g.TextMatrix(g.Row(), 0), "1003");
  g.RemoveItem(2);  // the last row: the one above
  EXPECT_EQ(rec.Take(), (Log{"RowColChange 1,0"}));
  // Just the caption row is left, so row 0 becomes current although a mouse click would never
  // select it.
  g.Rows(1);
  EXPECT_EQ(rec.Take(), (Log{"RowColChange 0,0"}));
  g.Rows(0);
  EXPECT_EQ(g.Row(), -1);
  rec.Take();
  g.Rows(3);  // rows again: the first one becomes current
  EXPECT_EQ(rec.Take(), (Log{"RowColChange 0,0"}));
}

TEST_F(GridEvents, ChangedComesOncePerVisibleChangeAndBeforeRowColChange) {
  // Writes into the recorder's own log, so the order of Changed relative to RowColChange can be
  // checked.
  g.Changed.Connect([this] { rec.log.push_back("Changed"); });
  // Every change from here to BackColorSel is made twice. The first call of a pair alters
  // something and the second does not, so the seven pairs must give seven Changed entries, not
  // fourteen.
  g.TextMatrix(1, 1, "库存现金");
  g.TextMatrix(1, 1, "库存现金");
  g.CellBackColor(1, 0, 1, 2, 0xC0E0FF);
  g.CellBackColor(1, 0, 1, 2, 0xC0E0FF);
  g.CellFontBold(1, 0, true);
  g.CellFontBold(1, 0, true);
  g.GetNode(1)->Expanded(false);
  g.GetNode(1)->Expanded(false);
  g.Outline(-1);
  g.Outline(-1);
  g.ColWidth(0, 1234);
  g.ColWidth(0, 1234);
  g.BackColorSel(0x80000018);
  g.BackColorSel(0x80000018);
  // Column 0 is already current, so this raises nothing; it makes sure the sort below uses the
  // code column.
  g.Col(0);
  g.Sort(VSFlexGrid::SortStringAscending);  // already in order: nothing moves
  EXPECT_EQ(rec.Take(),
            (Log{"Changed", "Changed", "Changed", "Changed", "Changed", "Changed", "Changed"}));
  g.Row(2);
  // Row 9 lies below the current row 2, so its removal gives Changed alone. Removing row 2 itself
  // gives Changed and then RowColChange.
  g.RemoveItem(9);
  g.RemoveItem(2);
  EXPECT_EQ(rec.Take(),
            (Log{"Changed", "RowColChange 2,0", "Changed", "Changed", "RowColChange 2,0"}));
}

TEST_F(GridEvents, AGridTheUserCannotReachIgnoresTheMouse) {
  g.Enabled(false);
  g.UserClick(2, 0);
  g.UserDblClick(2, 0);
  g.UserToggleNode(1);
  EXPECT_TRUE(rec.Take().empty());
  // Row 0 is where the fixture left the current cell, so the ignored clicks on row 2 did not move
  // it.
  EXPECT_EQ(g.Row(), 0);
  EXPECT_TRUE(g.GetNode(1)->Expanded());
  g.Enabled(true);
  g.Visible(false);
  g.UserMouseDown(2, 0, 2);
  EXPECT_TRUE(rec.Take().empty());
}

TEST(GridFocus, AClickTakesTheFocusBeforeTheMouseEvents) {
  Form form("Fm");
  TextBox& txt = form.Controls().Add<TextBox>("Txt", 0);
  VSFlexGrid& g = form.Controls().Add<VSFlexGrid>("VS", 0);
  grid_test::FillOutline(g, grid_test::SampleChart());
  // The text box must hold the focus first; otherwise the click would have no LostFocus to raise.
  ASSERT_TRUE(txt.SetFocus());
  std::vector<std::string> log;
  txt.LostFocus.Connect([&] { log.push_back("Txt LostFocus"); });
  g.GotFocus.Connect([&] { log.push_back("VS GotFocus"); });
  g.MouseDown.Connect([&](int, int, float, float) { log.push_back("VS MouseDown"); });
  g.Click.Connect([&] { log.push_back("VS Click"); });
  g.UserClick(3, 0);
  EXPECT_EQ(log,
            (std::vector<std::string>{"Txt LostFocus", "VS GotFocus", "VS MouseDown", "VS Click"}));
  EXPECT_TRUE(g.HasFocus());
  EXPECT_EQ(g.Row(), 3);
  log.clear();
  // Without a cell there is no MouseDown, and the grid already has the focus, so no focus event
  // comes either.
  g.UserClick();  // away from the cells: a click, nothing else
  EXPECT_EQ(log, (std::vector<std::string>{"VS Click"}));
}

}  // namespace
}  // namespace platform
