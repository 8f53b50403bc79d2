// NextCode: the next free code beside or below an account, counted within one base
// category, with the last segment incremented and its width kept.
#include "control/account/new_code.h"

#include <gtest/gtest.h>

#include "control/account/sql_literal.h"
#include "control/account/thread_objects.h"
#include "host/CodeRuleCalc.h"
#include "support/editform_store.h"

namespace {

using QVN_J_RWT::NewCode;
using QVN_J_RWT::NextCode;

class NextCodeTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  NewCode Next(const std::string& code, int base, bool sub, const std::string& rule = "4222") {
    return NextCode(store.Db(), *QVN_J_RWT::Thread().CodeRuleCalc, rule, code, base, sub);
  }
  // A stored account of category 1 (流动资产, base 100) or another category.
  void Add(const std::string& code, int id, int category = 1) {
    store.Exec("insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID) values (" +
               std::to_string(id) + ",'" + code + "','x'," + std::to_string(category) + ")");
  }
  testsupport::EditFormStore store{GetParam()};
};

TEST_P(NextCodeTest, SubAccountFollowsTheHighestChild) {
  const NewCode n = Next("1002", 100, true);  // children 100201, 100202
  EXPECT_EQ(n.refusal, "");
  EXPECT_EQ(n.code, "100203");
}

TEST_P(NextCodeTest, FirstSubAccountIsOnePaddedToTheSegmentWidth) {
  EXPECT_EQ(Next("1001", 100, true).code, "100101");
}

TEST_P(NextCodeTest, SiblingFollowsTheHighestSibling) {
  EXPECT_EQ(Next("100201", 100, false).code, "100203");
}

TEST_P(NextCodeTest, OtherBaseCategoriesAreNotCounted) {
  Add("1003", 90001, 3);  // a code that sorts in among 资产类 but belongs to 负债类
  Add("100203", 90002, 3);
  EXPECT_EQ(Next("1002", 100, true).code, "100203");
  const std::string highest_asset =
      store
          .Scalar(
              "select max(科目编码) from qvnkjkm A, qvnkmlb B where A.科目类别ID=B.类别编号"
              " and B.基类编号=100 and length(科目编码)=4")
          .ToText();
  EXPECT_EQ(Next("1001", 100, false).code, std::to_string(std::stoi(highest_asset) + 1));
}

TEST_P(NextCodeTest, LastSegmentOfNinesHasNoRoom) {
  Add("100299", 90003);
  const NewCode n = Next("1002", 100, true);
  EXPECT_EQ(n.refusal, " 已经没有空间容纳新的编码!");
  EXPECT_EQ(n.code, "");
}

TEST_P(NextCodeTest, IncrementNeverCarriesIntoTheParentSegment) {
  // Rule 23222: under 10 after 10999 the whole-code increment would give 11000, a code of
  // parent 11; the segment is full instead.
  store.Exec("delete from qvnkjkm");
  Add("10", 1);
  Add("10999", 2);
  EXPECT_EQ(Next("10", 100, true, "23222").refusal, " 已经没有空间容纳新的编码!");
}

TEST_P(NextCodeTest, LeadingZerosOfTheSegmentAreKept) {
  store.Exec("delete from qvnkjkm");
  Add("0101", 1);
  EXPECT_EQ(Next("0101", 100, false).code, "0102");
  Add("010109", 2);
  EXPECT_EQ(Next("0101", 100, true).code, "010110");
}

TEST_P(NextCodeTest, FirstLevelCodeOfNinesHasNoRoom) {
  Add("9999", 90004);
  EXPECT_EQ(Next("1001", 100, false).refusal, " 已经没有空间容纳新的编码!");
}

TEST_P(NextCodeTest, NoSubAccountBelowTheDeepestLevel) {
  const NewCode n = Next("1002010101", 100, true);
  EXPECT_EQ(n.refusal, " 本软件仅支持4级编码!");
  EXPECT_EQ(Next("10001", 100, true, "23").refusal, " 本软件仅支持2级编码!");
}

TEST_P(NextCodeTest, CodeIsProposedAgainUntilItIsSaved) {
  EXPECT_EQ(Next("1002", 100, true).code, Next("1002", 100, true).code);
}

// Parent codes that hold a wildcard of either dialect, a quote or a backslash: the next
// code is found among the codes that literally begin with the parent. A decoy that the
// pattern form of the parent would match, and that sorts higher, is stored beside each.
TEST_P(NextCodeTest, AParentCodeIsMatchedLiterallyInEitherDialect) {
  struct Case {
    std::string parent;
    std::string child;  // stored below the parent
    std::string decoy;  // matches the parent as a pattern, not literally
    std::string next;   // the next sub-account of the parent
  };
  const Case cases[] = {
      {"10%1", "10%101", "109199", "10%102"}, {"1_01", "1_0101", "1a0198", "1_0102"},
      {"1*01", "1*0101", "1x0197", "1*0102"}, {"1'01", "1'0101", "", "1'0102"},
      {"1\\01", "1\\0101", "", "1\\0102"},
  };
  int id = 90100;
  for (const Case& c : cases) {
    for (const std::string& code : {c.parent, c.child, c.decoy})
      if (!code.empty())
        store.Exec("insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID) values (" +
                   std::to_string(++id) + "," + QVN_J_RWT::SqlText(code) + ",'x',1)");
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    EXPECT_EQ(Next(c.parent, 100, true).code, c.next);
    EXPECT_EQ(Next(c.child, 100, false).code, c.next);
  }
}

TEST(HighestCodeSql, FormsOfTheTwoDialects) {
  const std::string jet = QVN_J_RWT::HighestCodeSql("10'02", 6, 100, true);
  EXPECT_NE(jet.find("(科目编码>='10''02' COLLATE BINARY and 科目编码<'10''03' COLLATE BINARY)"),
            std::string::npos);
  EXPECT_EQ(jet.find(" like "), std::string::npos);
  EXPECT_NE(jet.find("qvnkmlb B inner join qvnkjkm A on A.科目类别ID=B.类别编号"),
            std::string::npos);
  EXPECT_NE(jet.find("B.基类编号=100 and A.科目编码=(select max(科目编码)"), std::string::npos);
  EXPECT_TRUE(jet.ends_with(" order by 科目编码 desc")) << jet;
  const std::string other = QVN_J_RWT::HighestCodeSql("1002", 6, 100, false);
  EXPECT_NE(other.find("select max(科目编码) as 科目编码"), std::string::npos);
  EXPECT_NE(other.find("B.基类编号='100'"), std::string::npos);
  EXPECT_NE(other.find("科目类别ID=B.类别编号"), std::string::npos);
  EXPECT_NE(other.find("len(科目编码)=6"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, NextCodeTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
