// The repair of an account tree after a save against the full build it stands in for:
// random trees, random saves (a new account appended, an account given another code,
// an edit that keeps the code), random folding and current cells in between; after each
// save one grid is repaired and its twin built anew, and every cell, format, level, node
// state and column width must agree.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "control/QVN_J_RWT.h"
#include "control/account/mEmVswz.h"
#include "control/account/stored_level.h"
#include "control/listctl/account_tree.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using namespace QVN_J_RWT;

// A random code of `level` under the rule 4222, its first level within 1001..1009 so
// that codes meet often; now and then one that is already in the grid.
std::string RandomCode(std::mt19937& rng, int level) {
  std::string code = std::to_string(1001 + rng() % 9);
  for (int l = 2; l <= level; ++l) code += std::to_string(10 + rng() % 4).substr(0, 2);
  return code;
}

// The cells of an account of that code; now and then with a stored 级次 that is wrong.
void FillAccount(platform::VSFlexGrid& g, int row, const std::string& code, std::mt19937& rng) {
  const int level = 1 + static_cast<int>((code.size() - 4) / 2);
  const platform::Value wrong[] = {platform::Value(0), platform::Value(7), platform::Value("二")};
  g.TextMatrix(row, SubjectCode, code);
  g.TextMatrix(row, SubjectName, "科目" + code);
  g.Cell(row, SubjectLevel, rng() % 10 == 0 ? wrong[rng() % 3] : platform::Value(level));
  g.Cell(row, IsUse, platform::Value(rng() % 6 == 0 ? 0 : 1));
  g.Cell(row, IsSystemSubject, platform::Value(rng() % 8 == 0));
}

// The row's level as the control's trees take it, under the fixture's rule 4222.
int LevelOf(const platform::VSFlexGrid& g, int row) {
  return LevelOfStoredRow(g.Cell(row, SubjectLevel), g.TextMatrix(row, SubjectCode), "4222").level;
}

class TreeRepairTest : public testsupport::KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    ASSERT_TRUE(ctl->Init(system, 0));
  }

  // Both grids get the same random tree of `n` accounts, built.
  void MakeTwins(int n, std::mt19937& rng) {
    for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) {
      ASSERT_TRUE(ctl->InitVsControl(*g));
      g->Rows(1 + n);
    }
    for (int r = 1; r <= n; ++r) {
      const std::string code = RandomCode(rng, 1 + static_cast<int>(rng() % 4));
      const std::mt19937 same = rng;
      for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) {
        std::mt19937 flags = same;
        FillAccount(*g, r, code, flags);
      }
    }
    for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) ctl->BuildOutline(*g, true);
  }

  // What a user does between saves, the same on both: folds, unfolds, moves, scrolls.
  void Wander(std::mt19937& rng) {
    const int data_rows = repaired.Rows() - 1;
    for (int i = 0; i < 3; ++i) {
      const int r = 1 + static_cast<int>(rng() % data_rows);
      const bool open = rng() % 2 == 0;
      for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) {
        if (auto node = g->GetNode(r)) node->Expanded(open);
        g->Row(r);
        g->TopRow(1 + r / 2);
      }
    }
  }

  // One save on both grids; `repaired` is repaired, `rebuilt` built anew.
  void Save(std::mt19937& rng) {
    const bool appended = rng() % 2 == 0;
    int row = repaired.Rows();
    int width_before = -1;
    const std::string code = RandomCode(rng, 1 + static_cast<int>(rng() % 4));
    const std::mt19937 same = rng;
    if (!appended) {
      row = 1 + static_cast<int>(rng() % (repaired.Rows() - 1));
      width_before = repaired.AutoSizeWidth(row, SubjectCode);
    }
    for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) {
      if (appended) {
        g->Rows(row + 1);
        g->CellFontBold(row, SubjectCode, true);
      }
      std::mt19937 flags = same;
      FillAccount(*g, row, code, flags);
    }
    const int placed = RepairAccountTree(repaired, row, LevelOf(repaired, row), width_before);
    ctl->BuildOutline(rebuilt, true);
    EXPECT_EQ(repaired.TextMatrix(placed, SubjectCode), code);
  }

  // Every observable part of the two grids agrees.
  void ExpectTwins(const std::string& step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(repaired.Rows(), rebuilt.Rows());
    ASSERT_EQ(repaired.Cols(), rebuilt.Cols());
    EXPECT_EQ(repaired.Row(), rebuilt.Row());
    EXPECT_EQ(repaired.Col(), rebuilt.Col());
    EXPECT_EQ(repaired.TopRow(), rebuilt.TopRow());
    for (int c = 0; c < repaired.Cols(); ++c) EXPECT_EQ(repaired.ColWidth(c), rebuilt.ColWidth(c));
    for (int r = 0; r < repaired.Rows(); ++r) {
      EXPECT_EQ(repaired.IsSubtotal(r), rebuilt.IsSubtotal(r)) << r;
      EXPECT_EQ(repaired.RowOutlineLevel(r), rebuilt.RowOutlineLevel(r)) << r;
      EXPECT_EQ(repaired.RowHidden(r), rebuilt.RowHidden(r)) << r;
      const auto a = repaired.GetNode(r), b = rebuilt.GetNode(r);
      ASSERT_EQ(a.has_value(), b.has_value()) << r;
      if (a) {
        EXPECT_EQ(a->Expanded(), b->Expanded()) << r;
      }
      for (int c = 0; c < repaired.Cols(); ++c) {
        ASSERT_EQ(repaired.Cell(r, c), rebuilt.Cell(r, c)) << r << "," << c;
        EXPECT_EQ(repaired.CellFontBold(r, c), rebuilt.CellFontBold(r, c)) << r << "," << c;
        EXPECT_EQ(repaired.CellBackColor(r, c), rebuilt.CellBackColor(r, c)) << r << "," << c;
        EXPECT_EQ(repaired.CellAlignment(r, c), rebuilt.CellAlignment(r, c)) << r << "," << c;
      }
      for (int which = platform::VSFlexGrid::NodeParent;
           which <= platform::VSFlexGrid::NodePreviousSibling; ++which)
        EXPECT_EQ(repaired.GetNodeRow(r, which), rebuilt.GetNodeRow(r, which)) << r;
    }
    // A search after the repair finds what one after the full build finds.
    for (int r = 1; r < repaired.Rows(); ++r) {
      const platform::Value code = repaired.Cell(r, SubjectCode);
      EXPECT_EQ(repaired.FindRow(code, -1, SubjectCode), rebuilt.FindRow(code, -1, SubjectCode));
    }
    EXPECT_TRUE(testsupport::GridTreeAgrees(repaired));
  }

  platform::VSFlexGrid repaired{"VS"};
  platform::VSFlexGrid rebuilt{"VS"};
};

TEST_P(TreeRepairTest, RandomSavesOnRandomTreesEndAsTheFullBuild) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    MakeTwins(1 + static_cast<int>(rng() % 30), rng);
    ExpectTwins("seed " + std::to_string(seed) + " built");
    for (int step = 0; step < 12; ++step) {
      Wander(rng);
      // Searches before the save, so the repair must keep the find index current.
      for (platform::VSFlexGrid* g : {&repaired, &rebuilt})
        g->FindRow(g->Cell(g->Rows() - 1, SubjectCode), -1, SubjectCode);
      Save(rng);
      ExpectTwins("seed " + std::to_string(seed) + " save " + std::to_string(step));
      if (HasFailure()) return;
    }
  }
}

TEST_P(TreeRepairTest, AShrunkWidestCodeNarrowsTheColumnAsTheFullBuildDoes) {
  for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) {
    ASSERT_TRUE(ctl->InitVsControl(*g));
    g->Rows(3);
    std::mt19937 rng(7);
    FillAccount(*g, 1, "1001", rng);
    FillAccount(*g, 2, "1001101010", rng);
    ctl->BuildOutline(*g, true);
  }
  const int width_before = repaired.AutoSizeWidth(2, SubjectCode);
  for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) {
    std::mt19937 rng(7);
    FillAccount(*g, 2, "1002", rng);
  }
  RepairAccountTree(repaired, 2, LevelOf(repaired, 2), width_before);
  ctl->BuildOutline(rebuilt, true);
  EXPECT_LT(repaired.ColWidth(SubjectCode), width_before);
  ExpectTwins("shrunk");
}

TEST_P(TreeRepairTest, ARecodedRowAmongEqualCodesStaysWhereTheStableSortPutsIt) {
  // Codes 1001, 1002, 1002, 1003; the first 1002 is given its own code, then codes
  // before, after and equal to its twin's: each time it goes where a stable sort puts it.
  for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) {
    ASSERT_TRUE(ctl->InitVsControl(*g));
    g->Rows(5);
    std::mt19937 rng(3);
    const char* const codes[] = {"1001", "1002", "1002", "1003"};
    for (int r = 1; r <= 4; ++r) FillAccount(*g, r, codes[r - 1], rng);
    g->TextMatrix(2, SubjectName, "first");
    ctl->BuildOutline(*g, true);
  }
  for (const char* code : {"1002", "1000", "1009", "1002"}) {
    const int row = repaired.FindRow(platform::Value("first"), -1, SubjectName);
    ASSERT_EQ(row, rebuilt.FindRow(platform::Value("first"), -1, SubjectName));
    const int width_before = repaired.AutoSizeWidth(row, SubjectCode);
    for (platform::VSFlexGrid* g : {&repaired, &rebuilt}) g->TextMatrix(row, SubjectCode, code);
    RepairAccountTree(repaired, row, LevelOf(repaired, row), width_before);
    ctl->BuildOutline(rebuilt, true);
    ExpectTwins(std::string("to ") + code);
  }
}

// The grids hold no store data: one store case is enough.
INSTANTIATE_TEST_SUITE_P(OneStore, TreeRepairTest,
                         ::testing::Values(testsupport::StoreCases().front()),
                         testsupport::StoreCaseName);

}  // namespace
