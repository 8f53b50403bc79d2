// VSFlexGrid MoveRow (a row moved with everything it carries, the find index kept right
// through many moves to one place) and ContentRevision (what changes it and what not).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

using grid_test::Codes;
using grid_test::FillOutline;

TEST(GridMoveRow, TheRowTakesItsCellsFormatsAndNodeStateAndRowKeepsItsNumber) {
  VSFlexGrid g;
  FillOutline(g, {{"1001", 0}, {"1002", 0}, {"100201", 1}, {"1003", 0}});
  g.CellBackColor(4, 0, 4, 2, 0x00FF00);
  g.CellFontBold(4, 1, true);
  g.GetNode(4)->Expanded(false);
  g.Row(2);
  g.MoveRow(4, 1);
  EXPECT_EQ(Codes(g), (std::vector<std::string>{"1003", "1001", "1002", "100201"}));
  EXPECT_EQ(g.CellBackColor(1, 2), 0x00FF00);
  EXPECT_TRUE(g.CellFontBold(1, 1));
  EXPECT_FALSE(g.GetNode(1)->Expanded());
  EXPECT_EQ(g.Row(), 2);
  g.MoveRow(1, 4);
  EXPECT_EQ(Codes(g), (std::vector<std::string>{"1001", "1002", "100201", "1003"}));
  EXPECT_EQ(g.GetNodeRow(3, VSFlexGrid::NodeParent), 2);
  EXPECT_TRUE(testsupport::GridTreeAgrees(g));
  EXPECT_THROW(g.MoveRow(0, 2), std::out_of_range);
  EXPECT_THROW(g.MoveRow(2, 5), std::out_of_range);
}

// Moving rows again and again into the same gap uses up the room between two row keys;
// the search must still find every row where it now is.
TEST(GridMoveRow, FindStaysRightThroughManyMovesIntoOneGap) {
  VSFlexGrid g;
  FillOutline(g, {{"a", 0}, {"b", 0}});
  for (int i = 0; i < 80; ++i) {
    g.Rows(g.Rows() + 1);
    g.TextMatrix(g.Rows() - 1, 0, "m" + std::to_string(i));
  }
  ASSERT_EQ(g.FindRow(Value("b")), 2);                      // the index exists before the moves
  for (int i = 0; i < 80; ++i) g.MoveRow(g.Rows() - 1, 2);  // always just below "a"
  for (int r = 1; r < g.Rows(); ++r) EXPECT_EQ(g.FindRow(g.Cell(r, 0)), r) << r;
  EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 0), "b");
}

TEST(GridRevision, ChangesWithContentNotWithFoldingTheCurrentCellOrScrolling) {
  struct Case {
    const char* what;
    std::function<void(VSFlexGrid&)> act;
    bool changes;
  } cases[] = {
      {"cell", [](VSFlexGrid& g) { g.TextMatrix(2, 1, "x"); }, true},
      {"same cell value", [](VSFlexGrid& g) { g.TextMatrix(2, 0, "1002"); }, false},
      {"back colour", [](VSFlexGrid& g) { g.CellBackColor(1, 0, 1, 1, 0xFF); }, true},
      {"bold", [](VSFlexGrid& g) { g.CellFontBold(1, 0, true); }, true},
      {"level", [](VSFlexGrid& g) { g.RowOutlineLevel(3, 2); }, true},
      {"node mark", [](VSFlexGrid& g) { g.IsSubtotal(3, false); }, true},
      {"column width", [](VSFlexGrid& g) { g.ColWidth(0, 2000); }, true},
      {"rows", [](VSFlexGrid& g) { g.Rows(g.Rows() + 1); }, true},
      {"removal", [](VSFlexGrid& g) { g.RemoveItem(3); }, true},
      {"move", [](VSFlexGrid& g) { g.MoveRow(3, 1); }, true},
      {"sort", [](VSFlexGrid& g) { g.MoveRow(3, 1), g.Sort(VSFlexGrid::SortStringAscending); },
       true},
      {"fold", [](VSFlexGrid& g) { g.GetNode(2)->Expanded(false); }, false},
      {"fold all", [](VSFlexGrid& g) { g.Outline(0); }, false},
      {"current cell", [](VSFlexGrid& g) { g.Row(3), g.Col(1); }, false},
      {"scroll", [](VSFlexGrid& g) { g.TopRow(2); }, false},
      {"search", [](VSFlexGrid& g) { g.FindRow(Value("1002")); }, false},
  };
  for (const auto& c : cases) {
    VSFlexGrid g;
    FillOutline(g, {{"1001", 0}, {"1002", 0}, {"100201", 1}});
    const auto before = g.ContentRevision();
    c.act(g);
    EXPECT_EQ(g.ContentRevision() != before, c.changes) << c.what;
  }
}

}  // namespace
}  // namespace platform
