// Stored levels that are no level (0, negative, huge, above five, a fraction, text): the
// trees place such a row at its code's level, the grids stay valid trees, and the control
// says once which accounts hold a wrong level.
#include <string>
#include <vector>

#include "control/account/mEmVswz.h"
#include "control/account/sql_literal.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;

struct BadLevel {
  const char* code;
  const char* level_sql;  // stored as 级次
  int tab;
  int shown;            // the outline level the row is shown at, 0 for the top
  bool integer = true;  // false: a value only a store without column types keeps
};

// Under the rule 4222.
const std::vector<BadLevel> kBadLevels = {
    {"1001", "0", 0, 0},
    {"100201", "-1", 0, 1},
    {"1012", "2147483647", 0, 0},
    {"222101", "6", 1, 1},
    {"22210101", "'三'", 1, 2, false},
    {"4001", "1.5", 2, 0, false},
    {"5001", "-2147483648", 3, 0},
};

class KjkmStoredLevel : public KjkmFixture {
 protected:
  // The cases this store can hold.
  std::vector<BadLevel> Cases() const {
    std::vector<BadLevel> out;
    for (const BadLevel& b : kBadLevels)
      if (b.integer || GetParam().engine == testsupport::Engine::SQLite) out.push_back(b);
    return out;
  }
};

TEST_P(KjkmStoredLevel, RowsWithAWrongLevelArePlacedByTheirCodeAndNamedOnce) {
  const std::vector<BadLevel> cases = Cases();
  for (const BadLevel& b : cases)
    Exec(std::string("update qvnkjkm set 级次=") + b.level_sql +
         " where 科目编码=" + QVN_J_RWT::SqlText(b.code));
  InitAndRefresh();
  for (const BadLevel& b : cases) {
    SCOPED_TRACE(b.code);
    const int row = RowOf(b.code, b.tab);
    ASSERT_GT(row, 0);
    EXPECT_EQ(ctl->VS(b.tab).RowOutlineLevel(row), b.shown);
  }
  for (int tab = 0; tab < 5; ++tab) EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(tab))) << tab;
  // 100201 is still below 1002, whose other sub-account follows it.
  const int parent = RowOf("1002", 0);
  EXPECT_EQ(ctl->VS(0).GetNodeRow(RowOf("100201", 0), platform::VSFlexGrid::NodeParent), parent);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].level, 2);
  for (const char* code : {"1001", "100201", "1012", "222101"})
    EXPECT_NE(errors[0].msg.find(code), std::string::npos) << code << " in " << errors[0].msg;
  // More codes than the notice names are counted instead (SQLite holds the non-integer
  // levels too, so it has more cases).
  const bool counted =
      errors[0].msg.find("共" + std::to_string(cases.size()) + "个") != std::string::npos;
  EXPECT_EQ(counted, cases.size() > 5) << errors[0].msg;
}

TEST_P(KjkmStoredLevel, AStoreWithRightLevelsLoadsWithoutANotice) {
  InitAndRefresh();
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmStoredLevel, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
