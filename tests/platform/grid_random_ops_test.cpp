// VSFlexGrid under long, seeded sequences of mixed operations: after every step the tree
// checker must agree, and FindRow must give what a plain scan of the cells gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

#include "grid_fixture.h"
#include "support/grid_tree_checker.h"

namespace platform {
namespace {

// The first data row at or after start whose column-0 text is `text`, by scanning.
int ScanFor(const VSFlexGrid& g, const std::string& text, int start) {
  for (int r = std::max(start, g.FixedRows()); r < g.Rows(); ++r)
    if (g.TextMatrix(r, 0) == text) return r;
  return -1;
}

// Parameters: the seed, and the number of fixed rows the grid keeps (0: no caption row).
class GridRandomOps : public ::testing::TestWithParam<std::tuple<unsigned, int>> {
 protected:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  std::string RandomCode() { return std::to_string(Pick(1, 12)); }  // repeats on purpose
  int AnyRow() { return Pick(0, g.Rows() - 1); }

  // One random step; returns its name for the failure message.
  std::string Step() {
    // Without fixed rows a removal can empty the grid; the steps below need a row.
    if (g.Rows() == 0) {
      g.Rows(Pick(1, 3));
      return "grow an empty grid";
    }
    switch (Pick(0, 11)) {
      case 0:
        g.Rows(g.Rows() + Pick(1, 3));
        return "grow";
      case 1:
        if (g.Rows() > g.FixedRows()) g.RemoveItem(Pick(g.FixedRows(), g.Rows() - 1));
        return "RemoveItem";
      case 2:
        if (g.Rows() > g.FixedRows()) g.RemoveNode(Pick(g.FixedRows(), g.Rows() - 1));
        return "RemoveNode";
      case 3:
        g.IsSubtotal(AnyRow(), Pick(0, 3) != 0);
        return "IsSubtotal";
      case 4:
        g.RowOutlineLevel(AnyRow(), Pick(0, 4));
        return "RowOutlineLevel";
      case 5:
        g.Outline(Pick(-1, 4));
        return "Outline";
      case 6:
        if (auto node = g.GetNode(AnyRow())) node->Expanded(!node->Expanded());
        return "Expanded";
      case 7:
        g.Col(0);
        g.Sort(VSFlexGrid::SortStringAscending);
        return "Sort";
      case 8:
        g.TopRow(AnyRow());
        return "TopRow";
      case 9:
        g.Move(0, 0, 5000, Pick(0, 12) * g.RowHeight(0));
        return "Height";
      case 10:
        if (g.Rows() < 3) g.Rows(3);
        return "keep some rows";
      default:
        g.TextMatrix(AnyRow(), 0, RandomCode());
        return "write";
    }
  }

  std::mt19937 rng{std::get<0>(GetParam())};
  VSFlexGrid g;
};

TEST_P(GridRandomOps, TreeAndFindAgreeWithPlainComputationsAfterEveryStep) {
  grid_test::FillOutline(g, grid_test::SampleChart());
  g.FixedRows(std::get<1>(GetParam()));
  for (int step = 0; step < 400; ++step) {
    const std::string what = Step();
    ASSERT_TRUE(testsupport::GridTreeAgrees(g)) << "step " << step << " (" << what << ")";
    const std::string code = RandomCode();
    const int start = Pick(-1, g.Rows());
    ASSERT_EQ(g.FindRow(Value(code), start, 0), ScanFor(g, code, start))
        << "step " << step << " (" << what << "), code " << code << " from " << start;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GridRandomOps,
                         ::testing::Combine(::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u),
                                            ::testing::Values(1, 0)));

}  // namespace
}  // namespace platform
