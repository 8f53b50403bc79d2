// Stored codes that hold the wildcards of either dialect (%, _, *), a quote or a backslash, and
// codes of no level that begin like real accounts: disabling, enabling and deleting one acts on
// that account and the codes literally below it only, and the grid shows what the store holds
// after.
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

struct Strange {
  std::string code;
  int level;  // the stored 级次
};

// Under the rule 4222; '%' and '*' sort before the digits, '_' after them. 10%1x fits no
// level and its stored level puts it at the top, beside 10%1, though its code begins
// with 10%1: the store acts on it with 10%1, and so must the grid. 1_02 is a first-level
// code whose stored level puts it below 1_01 in the tree: the store leaves it when acting
// on 1_01, and so must the grid.
const std::vector<Strange> kStrangeAccounts = {
    {"10%1", 1},   {"10%101", 2}, {"1_01", 1},    {"1_0101", 2}, {"1*01", 1},
    {"1*0101", 2}, {"%", 1},      {"_", 1},       {"*", 1},      {"10%", 1},
    {"1_", 1},     {"100", 1},    {"10%1x", 1},   {"1_02", 2},   {"1'01", 1},
    {"1'0101", 2}, {"1\\01", 1},  {"1\\0101", 2}, {"1\\", 1},
};

struct Case {
  std::string code;
  std::vector<std::string> acted_on;
};

const std::vector<Case> kCases = {
    {"10%1", {"10%1", "10%101", "10%1x"}},
    {"1_01", {"1_01", "1_0101"}},
    {"1*01", {"1*01", "1*0101"}},
    {"%", {"%"}},
    {"_", {"_"}},
    {"*", {"*"}},
    {"10%", {"10%"}},
    {"1_", {"1_"}},
    {"100", {"100"}},  // begins like the system account 1001, but fits no level
    // A quote and a backslash, which a literal must keep as they are in either engine.
    {"1'01", {"1'01", "1'0101"}},
    {"1\\01", {"1\\01", "1\\0101"}},
    {"1\\", {"1\\"}},
};

using Uses = std::map<std::string, int>;  // code -> 是否使用

class KjkmStrangeCodes : public KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    const std::string category =
        Scalar("select min(类别编号) from qvnkmlb where 基类编号=100").ToText();
    int id = 90000;
    for (const Strange& s : kStrangeAccounts)
      Exec("insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID,级次) values (" +
           SqlNumber(++id) + "," + SqlText(s.code) + ",'异常'," + category + "," +
           SqlNumber(s.level) + ")");
    InitAndRefresh();
    ChooseTab(0);
  }
  Uses Stored() {
    Uses out;
    host::Recordset rs = db->CreateCommand(
                               "select 科目编码,是否使用 from qvnkjkm where 科目类别ID in"
                               " (select 类别编号 from qvnkmlb where 基类编号=100)")
                             .OpenRecordset();
    for (; !rs.IsEOF(); rs.MoveNext())
      out[rs.Fields("科目编码").Value().ToText()] = rs.Fields("是否使用").Value().ToInt();
    return out;
  }
  Uses Shown() {
    Uses out;
    platform::VSFlexGrid& grid = ctl->VS(0);
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
      out[grid.TextMatrix(r, QVN_J_RWT::SubjectCode)] = grid.Cell(r, QVN_J_RWT::IsUse).ToInt();
    return out;
  }
  static Uses With(Uses uses, const std::vector<std::string>& codes, int flag) {
    for (const std::string& code : codes) uses.at(code) = flag;
    return uses;
  }
  static Uses InUse(Uses uses) {
    std::erase_if(uses, [](const auto& entry) { return entry.second != 1; });
    return uses;
  }
  static Uses Without(Uses uses, const std::vector<std::string>& codes) {
    for (const std::string& code : codes) uses.erase(code);
    return uses;
  }
};

TEST_P(KjkmStrangeCodes, DisableAndEnableActOnTheLiteralSubtreeOnly) {
  const Uses before = Stored();
  ASSERT_EQ(Shown(), before);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    Select(c.code);
    ctl->FileUse();
    EXPECT_EQ(Stored(), With(before, c.acted_on, 0));
    EXPECT_EQ(Shown(), Stored());
    Select(c.code);
    ctl->FileUse();
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(0)));
  }
  EXPECT_TRUE(errors.empty());
}

// Exactly the accounts in use are shown: 1_02, which its stored level places below 1_01,
// stays when 1_01 is disabled and hidden.
TEST_P(KjkmStrangeCodes, WithDisabledAccountsHiddenNoDisabledAccountIsShown) {
  ctl->Chk.Value(0);
  ASSERT_TRUE(ctl->Refresh());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    Select(c.code);
    ctl->FileUse();
    const Uses stored = Stored();
    for (const auto& [code, use] : Shown()) {
      EXPECT_EQ(use, 1) << code;
      EXPECT_EQ(stored.at(code), 1) << code;
    }
    EXPECT_EQ(Shown(), InUse(stored));
    for (const std::string& code : c.acted_on) EXPECT_EQ(RowOf(code), -1) << code;
    EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(0)));
  }
  EXPECT_TRUE(errors.empty());
}

TEST_P(KjkmStrangeCodes, DeleteRemovesTheLiteralSubtreeOnly) {
  Uses expected = Stored();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    Select(c.code);
    ui.boxes.Expect({"", vbYes, 68, "提示："});
    EXPECT_TRUE(ctl->FileDelete());
    expected = Without(expected, c.acted_on);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(Shown(), expected);
    EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(0)));
  }
  EXPECT_EQ(Stored().count("1001"), 1u);  // the system account is still there
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmStrangeCodes, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
