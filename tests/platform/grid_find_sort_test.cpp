// VSFlexGrid Sort(7) and FindRow: text order, stability, start rows, and a find index that
// stays right through writes, removals, sorts and growth.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

using grid_test::Codes;
using grid_test::FillOutline;
using grid_test::SampleChart;
using testsupport::GridTreeAgrees;

// A grid whose data rows hold the given values in column 0 and their input order in
// column 1.
void FillColumn(VSFlexGrid& g, const std::vector<Value>& values) {
  // Cutting back to the caption row drops the rows a new grid starts with, so the loop below
  // appends from row 1.
  g.Rows(1);
  g.Cols(2);
  g.FixedCols(0);
  for (const auto& v : values) {
    g.Rows(g.Rows() + 1);
    g.Cell(g.Rows() - 1, 0, v);
    // The new row has index Rows() - 1 and the caption takes index 0, so the first value, in row
    // 1, gets 2 - 2 = 0. After a sort this column tells where each row came from.
    g.Cell(g.Rows() - 1, 1, Value(g.Rows() - 2));
  }
}

std::vector<std::string> Column(const VSFlexGrid& g, int col) {
  std::vector<std::string> out;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
  return out;
}

TEST(GridSort, OrdersByTextInByteOrderAndKeepsEqualRowsInPlace) {
  VSFlexGrid g;
  FillColumn(g, {Value("b"), Value(10), Value("资产"), Value("B"), Value(9), Value("b"), Value(),
                 Value("a")});
  // By its text this caption would land between "b" and "资产", so it would leave row 0 if the sort
  // took it along.
  g.TextMatrix(0, 0, "zz caption stays");
  g.Col(0);
  g.Sort(VSFlexGrid::SortStringAscending);
  // Numbers compare by their text, so 10 comes before 9. Capitals precede small letters, and the
  // UTF-8 bytes of Chinese text lie above ASCII.
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"", "10", "9", "B", "a", "b", "b", "资产"}));
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"6", "1", "4", "3", "7", "0", "5", "2"}));
  EXPECT_EQ(g.TextMatrix(0, 0), "zz caption stays");
}

TEST(GridSort, RowsAppendedToASortedRunAreMergedInStably) {
  VSFlexGrid g;  // a sorted run, then rows added after it, equal keys in both parts
  FillColumn(g, {Value("1001"), Value("1002"), Value("1002"), Value("1122"), Value("100201"),
                 Value("1002"), Value("0999"), Value("1122")});
  g.Col(0);
  g.Sort(VSFlexGrid::SortStringAscending);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"0999", "1001", "1002", "1002", "1002",
                                                    "100201", "1122", "1122"}));
  // The 1002 rows came in at 1, 2 and 5 and the 1122 rows at 3 and 7. A merge that preferred the
  // later part on a tie would reorder them.
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"6", "0", "1", "2", "5", "4", "3", "7"}));
  EXPECT_EQ(g.FindRow(Value("100201")), 6);
}

// An account tree's load comes a category at a time, each category in code order: the rows
// are sorted runs whose codes interleave, with equal codes in several runs. Whatever the
// number of runs (up to many more than Sort merges), the result is the stable sort's.
TEST(GridSort, SortedRunsEndAsTheStableSortOfAllRows) {
  // With four rows per run the loads go from 8 to 1200 rows. Neighbouring runs join when one ends
  // at or below the start of the next, so there can be fewer ascending stretches than the count
  // says.
  for (int runs : {2, 3, 5, 64, 65, 300}) {
    std::mt19937 random(static_cast<unsigned>(runs));
    std::vector<std::string> codes;
    for (int r = 0; r < runs; ++r) {
      std::vector<std::string> run;
      // Only 40 codes are possible, which makes repeats common in the longer loads.
      for (int i = 0; i < 4; ++i) run.push_back(std::to_string(1000 + random() % 40));
      std::sort(run.begin(), run.end());
      codes.insert(codes.end(), run.begin(), run.end());
    }
    std::vector<Value> values(codes.begin(), codes.end());
    VSFlexGrid g;
    FillColumn(g, values);
    g.Col(0);
    g.Sort(VSFlexGrid::SortStringAscending);
    // The reference sorts input positions by their codes. FillColumn put the same positions in
    // column 1, so comparing that column reveals equal codes that changed places, which column 0
    // cannot show.
    std::vector<int> order(codes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return codes[static_cast<std::size_t>(a)] < codes[static_cast<std::size_t>(b)];
    });
    std::vector<std::string> want_codes, want_order;
    for (int i : order) {
      want_codes.push_back(codes[static_cast<std::size_t>(i)]);
      want_order.push_back(std::to_string(i));
    }
    EXPECT_EQ(Column(g, 0), want_codes) << runs << " runs";
    EXPECT_EQ(Column(g, 1), want_order) << runs << " runs";
  }
}

TEST(GridSort, SortsByTheCurrentColumnAndKeepsRowFormats) {
  VSFlexGrid g;
  FillColumn(g, {Value("x"), Value("y")});
  // FillColumn left 0 and 1 here, already ascending. Reversing them makes a sort by column 1 swap
  // the rows, while a sort by column 0 would leave x before y.
  g.Cell(1, 1, Value("2"));
  g.Cell(2, 1, Value("1"));
  g.CellFontBold(1, 0, true);
  g.CellBackColor(1, 0, 1, 1, 0xC0E0FF);
  g.Col(1);
  g.Sort(VSFlexGrid::SortStringAscending);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"y", "x"}));
  EXPECT_TRUE(g.CellFontBold(2, 0));
  // The mark must also be gone from row 1, or it would belong to the row number and not to the
  // row's content.
  EXPECT_FALSE(g.CellFontBold(1, 0));
  EXPECT_EQ(g.CellBackColor(2, 1), 0xC0E0FFu);
}

TEST(GridSort, OtherCodesAreRefusedAndZeroDoesNothing) {
  VSFlexGrid g;
  FillColumn(g, {Value("b"), Value("a")});
  g.Sort(0);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"b", "a"}));
  EXPECT_THROW(g.Sort(1), std::invalid_argument);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"b", "a"}));
}

TEST(GridFind, FindsTheFirstDataRowFromTheStartRow) {
  VSFlexGrid g;
  FillColumn(g, {Value("1001"), Value(0), Value("1001"), Value("0"), Value("1002")});
  g.TextMatrix(0, 0, "1002");  // the caption row is never searched
  // Starts of -1 and 0 both begin at the first data row, and 6 lies past the last one, 5. The
  // number 1001 finds the text "1001" because matching goes by text.
  struct Case {
    Value value;
    int start, want;
  } cases[] = {
      {Value("1001"), -1, 1},  {Value("1001"), 2, 3},  {Value("1001"), 4, -1},
      {Value(0), -1, 2},       {Value("0"), 3, 4},     {Value("1002"), 0, 5},
      {Value("9999"), -1, -1}, {Value("1002"), 6, -1}, {Value(1001), -1, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(g.FindRow(c.value, c.start, 0), c.want) << c.value.ToText() << " from " << c.start;
  EXPECT_EQ(g.FindRow(Value("3"), -1, 1), 4);
  // A column outside the grid throws; -1 is kept for a value that is not there.
  EXPECT_THROW(g.FindRow(Value("x"), -1, 2), std::out_of_range);
}

TEST(GridFind, MatchesNumbersByTheirText) {
  VSFlexGrid g;
  FillColumn(g, {Value(-0.0), Value(2.5), Value(-12), Value(1e15), Value(123456789012345.0),
                 Value(true), Value(1e-7)});
  // Negative zero loses its sign, a 15-digit number stays plain while 1e15 switches to an
  // exponent, and true becomes "True". A search has to use these same texts.
  const char* texts[] = {"0", "2.5", "-12", "1e+15", "123456789012345", "True", "1e-07"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(g.TextMatrix(i + 1, 0), texts[i]);
    EXPECT_EQ(g.FindRow(Value(texts[i])), i + 1) << texts[i];
  }
}

TEST(GridFind, FollowsCellWrites) {
  VSFlexGrid g;
  FillColumn(g, {Value("a"), Value("b"), Value("c")});
  // Searching before the writes means that lookup data built by this call has to follow them.
  ASSERT_EQ(g.FindRow(Value("b")), 2);
  g.TextMatrix(2, 0, "z");
  g.Cell(3, 0, Value("b"));
  EXPECT_EQ(g.FindRow(Value("b")), 3);
  EXPECT_EQ(g.FindRow(Value("z")), 2);
  g.Cell(1, 0, Value(1));
  EXPECT_EQ(g.FindRow(Value("a")), -1);
  EXPECT_EQ(g.FindRow(Value("1")), 1);
}

TEST(GridFind, FollowsRemovalsSortsAndNewRows) {
  VSFlexGrid g;
  FillOutline(g, SampleChart());
  ASSERT_EQ(g.FindRow(Value("1003")), 9);
  // 1003 moves from row 9 to 4. Removing 100201 from row 2 then brings 100202 up to 2 and 1003 to
  // 3, which leaves 4 for the new row.
  g.RemoveNode(1);  // five rows go
  EXPECT_EQ(g.FindRow(Value("1003")), 4);
  EXPECT_EQ(g.FindRow(Value("100101")), -1);
  g.RemoveItem(2);
  EXPECT_EQ(g.FindRow(Value("100202")), 2);
  g.Rows(g.Rows() + 1);  // a new, empty row
  EXPECT_EQ(g.FindRow(Value("")), 4);
  g.TextMatrix(4, 0, "1000");
  g.Col(0);
  g.Sort(VSFlexGrid::SortStringAscending);
  EXPECT_EQ(Codes(g), (std::vector<std::string>{"1000", "1002", "100202", "1003"}));
  EXPECT_EQ(g.FindRow(Value("1000")), 1);
  EXPECT_EQ(g.FindRow(Value("1003")), 4);
  // Only 1000 and 1002 remain below the caption; 1003 sat in row 4 and must no longer be found.
  g.Rows(3);
  EXPECT_EQ(g.FindRow(Value("1003")), -1);
  EXPECT_EQ(g.FindRow(Value("1002")), 2);
  EXPECT_TRUE(GridTreeAgrees(g));
}

TEST(GridFind, ALargeGridStaysRightThroughManyWritesAndRemovals) {
  VSFlexGrid g;
  std::vector<Value> values;
  for (int i = 0; i < 6000; ++i) values.emplace_back(i % 7);  // long runs of equal texts
  FillColumn(g, values);
  ASSERT_EQ(g.FindRow(Value(3)), 4);
  std::mt19937 rng(11);
  for (int step = 0; step < 3000; ++step) {
    const int row = std::uniform_int_distribution<int>(1, g.Rows() - 1)(rng);
    // One step in ten removes a row, so 300 removals leave 5700 data rows. The writes use 0 to 8,
    // which brings in 7 and 8 as new texts.
    if (step % 10 == 0) {
      g.RemoveItem(row);
    } else {
      g.Cell(row, 0, Value(step % 9));
    }
  }
  for (int text = 0; text < 9; ++text)
    for (int start : {-1, 700, 2900, 5800}) {
      // A plain scan gives the expected row. Start -1 is raised to 1 to skip the caption; 5800
      // lies past the last row, 5700, so nothing is expected from there.
      int want = -1;
      for (int r = std::max(start, 1); r < g.Rows() && want < 0; ++r)
        if (g.Cell(r, 0).ToInt() == text) want = r;
      EXPECT_EQ(g.FindRow(Value(text), start), want) << text << " from " << start;
    }
}

TEST(GridFind, StartBeyondTheLastRowFindsNothing) {
  VSFlexGrid g;
  FillColumn(g, {Value("a")});
  EXPECT_EQ(g.FindRow(Value("a"), 2), -1);
  // With the only data row gone, its text must vanish from the search as well.
  g.Rows(1);
  EXPECT_EQ(g.FindRow(Value("a")), -1);
}

}  // namespace
}  // namespace platform
