// Codes that begin with an account's code but belong to another base category (an imported
// chart, another program): deleting, disabling and enabling the account act on them in the
// store, and every tab's grid shows what the store holds after, disabled accounts shown or
// hidden. Rows whose stored level places them below an account they do not belong to stay
// shown while in use.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "control/account/mEmVswz.h"
#include "control/account/sql_literal.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using platform::vbYes;
using QVN_J_RWT::SqlNumber;
using QVN_J_RWT::SqlText;
using testsupport::KjkmFixture;

constexpr int kTabs = 5;
constexpr platform::Color kDisabled = 0xC0E0FF;

struct Added {
  std::string code;
  int level;  // the stored 级次
  int tab;    // the base category's tab: 0 for 100 .. 4 for 500
};

// Under the rule 4222. 1A01 and 2000 are in use and no part of 1999, but their stored
// levels place them in the tree below rows that disabling 1999 disables (below 1999 on
// tab 0, below 199902 on tab 1).
const std::vector<Added> kAdded = {
    {"1999", 1, 0},     {"199901", 2, 0}, {"1A01", 2, 0},     {"199902", 2, 1},
    {"19990201", 3, 1}, {"2000", 3, 1},   {"19990301", 3, 2},
};
const std::vector<std::string> kActedOn = {"1999", "199901", "199902", "19990201", "19990301"};

using Uses = std::map<std::string, int>;  // code -> 是否使用

class KjkmOtherTabs : public KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    int id = 91000;
    for (const Added& a : kAdded)
      Exec("insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID,级次) values (" +
           SqlNumber(++id) + "," + SqlText(a.code) + ",'他类'," + Category(a.tab) + "," +
           SqlNumber(a.level) + ")");
    InitAndRefresh();
    ChooseTab(0);
  }
  std::string Category(int tab) {
    return Scalar("select min(类别编号) from qvnkmlb where 基类编号=" + SqlNumber((tab + 1) * 100))
        .ToText();
  }
  Uses Stored(int tab, bool only_in_use = false) {
    Uses out;
    host::Recordset rs = db->CreateCommand(
                               "select 科目编码,是否使用 from qvnkjkm where 科目类别ID in"
                               " (select 类别编号 from qvnkmlb where 基类编号=" +
                               SqlNumber((tab + 1) * 100) + ")")
                             .OpenRecordset();
    for (; !rs.IsEOF(); rs.MoveNext()) {
      const int use = rs.Fields("是否使用").Value().ToInt();
      if (!only_in_use || use == 1) out[rs.Fields("科目编码").Value().ToText()] = use;
    }
    return out;
  }
  // The rows of a tab, with their marks checked against their colour.
  Uses Shown(int tab) {
    Uses out;
    platform::VSFlexGrid& grid = ctl->VS(tab);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
      const std::string code = grid.TextMatrix(r, QVN_J_RWT::SubjectCode);
      const int use = grid.Cell(r, QVN_J_RWT::IsUse).ToInt();
      EXPECT_EQ(grid.CellBackColor(r, 0) == kDisabled, use == 0) << code;
      out[code] = use;
    }
    return out;
  }
  // Every grid shows what the store holds (only the accounts in use when hidden is set)
  // and is a valid tree.
  void ExpectEveryTabMatchesTheStore(bool hidden) {
    for (int tab = 0; tab < kTabs; ++tab) {
      SCOPED_TRACE("tab " + std::to_string(tab));
      EXPECT_EQ(Shown(tab), Stored(tab, hidden));
      EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(tab)));
    }
  }
  int StoredUse(const std::string& code) {
    return Scalar("select 是否使用 from qvnkjkm where 科目编码=" + SqlText(code)).ToInt();
  }
};

TEST_P(KjkmOtherTabs, DisableAndEnableMarkTheRowsOfEveryTab) {
  ExpectEveryTabMatchesTheStore(false);
  Select("1999");
  ctl->FileUse();
  for (const std::string& code : kActedOn) EXPECT_EQ(StoredUse(code), 0) << code;
  ExpectEveryTabMatchesTheStore(false);
  Select("1999");
  ctl->FileUse();
  for (const std::string& code : kActedOn) EXPECT_EQ(StoredUse(code), 1) << code;
  ExpectEveryTabMatchesTheStore(false);
  EXPECT_TRUE(errors.empty());
}

// Tabs 3 and 4 hold no account the commands act on: their grids are left as they are.
TEST_P(KjkmOtherTabs, TabsWithoutActedRowsAreLeftUntouched) {
  const std::uint64_t before[2] = {ctl->VS(3).ContentRevision(), ctl->VS(4).ContentRevision()};
  Select("1999");
  ctl->FileUse();
  Select("1999");
  ctl->FileUse();
  Select("1999");
  ui.boxes.Expect({"", vbYes, 68, "提示："});
  EXPECT_TRUE(ctl->FileDelete());
  EXPECT_EQ(ctl->VS(3).ContentRevision(), before[0]);
  EXPECT_EQ(ctl->VS(4).ContentRevision(), before[1]);
  EXPECT_TRUE(errors.empty());
}

TEST_P(KjkmOtherTabs, DeleteRemovesTheRowsOfEveryTab) {
  Select("1999");
  ui.boxes.Expect({"", vbYes, 68, "提示："});
  EXPECT_TRUE(ctl->FileDelete());
  for (const std::string& code : kActedOn)
    EXPECT_EQ(Scalar("select count(*) from qvnkjkm where 科目编码=" + SqlText(code)).ToInt(), 0)
        << code;
  ExpectEveryTabMatchesTheStore(false);
  EXPECT_GT(RowOf("2000", 1), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_P(KjkmOtherTabs, HiddenDisableKeepsInUseRowsTheStoredLevelPlacesBelowADisabledOne) {
  ctl->Chk.Value(0);
  ASSERT_TRUE(ctl->Refresh());
  ExpectEveryTabMatchesTheStore(true);
  Select("1999");
  ctl->FileUse();
  ExpectEveryTabMatchesTheStore(true);
  for (const std::string& code : kActedOn) {
    EXPECT_EQ(RowOf(code, 0), -1) << code;
    EXPECT_EQ(RowOf(code, 1), -1) << code;
    EXPECT_EQ(RowOf(code, 2), -1) << code;
  }
  EXPECT_GT(RowOf("1A01", 0), 0);
  EXPECT_GT(RowOf("2000", 1), 0);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmOtherTabs, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
