// CodeRefusal and the edit decisions: a code against the rule and the stored accounts,
// and which changes a stored account may take.
#include "control/account/code_checks.h"

#include <gtest/gtest.h>

#include "control/account/code_rule.h"
#include "control/account/store_query.h"
#include "control/account/thread_objects.h"
#include "host/CodeRuleCalc.h"
#include "support/editform_store.h"

namespace {

using namespace QVN_J_RWT;

// Tests which codes an account may take, first against stored accounts and then as a pure decision
// on a stored record. Refusal passes the code to CodeRefusal with the thread's rule calculator and
// rule 4222 unless a test names another. The id tells whose code it is: -1 for a new account,
// otherwise a stored account whose own row must not count as a duplicate. An empty text means the
// code is accepted, while a failing query throws instead of giving a refusal.
class CodeRefusalTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  std::string Refusal(const std::string& code, int32_t id, const std::string& rule = "4222") {
    return CodeRefusal(store.Db(), *Thread().CodeRuleCalc, rule, code, id);
  }
  testsupport::EditFormStore store{GetParam()};
};

TEST_P(CodeRefusalTest, RefusalsOfANewAccount) {
  struct Case {
    std::string code;
    std::string refusal;
  };
  // Rule 4222 allows lengths 4, 6, 8 and 10, so three characters fail on length, while eleven
  // exceed the deepest level and get their own message. 990101 has a valid length but no stored
  // parent 9901. The duplicate text for a first-level code carries a "!" that the one for deeper
  // levels lacks.
  const Case cases[] = {
      {"100", "编码长度不对（编码规则允许的长度：4/6/8/10）"},
      {"10020101010", std::string(kMsgOnlyFiveLevels)},
      {"990101", std::string(kMsgParentMissing)},
      {"100201", "编码重复（已有科目：100201 工商银行）"},
      {"1001", "编码重复!（已有科目：1001 库存现金）"},
      {"100203", ""},
      {"1000", ""},
      {"22210103", ""},
      {"22210101", "编码重复（已有科目：22210101 进项税额）"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.code, -1), c.refusal) << c.code;
}

TEST_P(CodeRefusalTest, AnAccountMayKeepItsOwnCode) {
  EXPECT_EQ(Refusal("100201", store.IdOf("100201")), "");
  EXPECT_EQ(Refusal("1001", store.IdOf("1001")), "");
  // The id is that of 100201, so 100202 belongs to another row and is still refused.
  EXPECT_EQ(Refusal("100202", store.IdOf("100201")), "编码重复（已有科目：100202 建设银行）");
}

TEST(AllowedLengths, AreTheRulesLevelLengthsEachOnce) {
  // Lengths are running sums of the digits: 4222 gives 4, 6, 8, 10. In 40222 the zero repeats the
  // sum 4, which is listed once, and in 422222 the sixth digit is ignored, ending the list at 12.
  const std::pair<std::string, std::string> cases[] = {
      {"4222", "4/6/8/10"},
      {"23222", "2/5/7/9/11"},
      {"40222", "4/6/8/10"},
      {"422222", "4/6/8/10/12"},
      {"0", ""},
      {"4", "4"},
  };
  for (const auto& [rule, lengths] : cases) EXPECT_EQ(AllowedLengths(rule), lengths) << rule;
  EXPECT_EQ(CodeLengthWrongMessage("4222"), "编码长度不对（编码规则允许的长度：4/6/8/10）");
}

TEST_P(CodeRefusalTest, AnAccountCannotMoveBelowItself) {
  // 100203 would have 1002 as its parent, which is the very account being recoded.
  EXPECT_EQ(Refusal("100203", store.IdOf("1002")), kMsgParentToChild);
}

TEST_P(CodeRefusalTest, CodeWithAQuoteIsOnlyALiteral) {
  EXPECT_EQ(Refusal("1'1' or '1'='1", -1, "4222"), kMsgOnlyFiveLevels);
  // Rule 42 splits the code into parent "10'2" and two more characters, so the quote reaches the
  // parent lookup. An unescaped one would break the statement and throw instead of giving this
  // refusal.
  EXPECT_EQ(Refusal("10'201", -1, "42"), kMsgParentMissing);
}

TEST_P(CodeRefusalTest, FailedQueryThrowsTheStoreText) {
  store.Exec("drop table qvnkjkm");
  EXPECT_THROW(Refusal("100201", -1), StoreError);
}

TEST_P(CodeRefusalTest, StoredAccountIsReadAndAMissingOneIsNone) {
  const std::optional<StoredAccount> s = FindStoredAccount(store.Db(), store.IdOf("1002"));
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->科目编码, "1002");
  EXPECT_EQ(s->是否明细, 0);
  EXPECT_EQ(s->是否系统科目, 1);
  EXPECT_FALSE(FindStoredAccount(store.Db(), 987654).has_value());
}

INSTANTIATE_TEST_SUITE_P(Stores, CodeRefusalTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

class DecideEditTest : public ::testing::Test {
 protected:
  EditDecision Decide(const StoredAccount& s, const std::string& n) {
    return DecideEdit(s, n, calc, "4222");
  }
  host::CodeRuleCalc calc;
};

TEST_F(DecideEditTest, SystemAccountIsRefusedWhateverTheCode) {
  // The third value marks a system account and the first a detail account; the other decision
  // tests vary just these.
  const StoredAccount s{1, 1, 1, "1001"};
  EXPECT_EQ(Decide(s, "1001").refusal, kMsgSystemAccount);
  EXPECT_EQ(Decide(s, "1009").refusal, kMsgSystemAccount);
}

TEST_F(DecideEditTest, AccountWithSubAccountsKeepsItsCode) {
  const StoredAccount s{0, 1, 0, "222101"};
  EXPECT_EQ(Decide(s, "222101").refusal, "");
  EXPECT_EQ(Decide(s, "222103").refusal, kMsgNotDetail);
}

TEST_F(DecideEditTest, ParentChangeIsNoticed) {
  struct Case {
    std::string stored, next;
    bool changes, top;
  };
  // Only the parent counts: 100201 to 100203 stays below 1002, and 1009 to 1010 has no parent on
  // either side. The last flag describes the stored code alone, so 100201 to 1005 changes parent
  // yet was not top level.
  const Case cases[] = {
      {"100201", "100203", false, false}, {"100201", "100101", true, false},
      {"1009", "1010", false, true},      {"1009", "100101", true, true},
      {"100201", "1005", true, false},
  };
  for (const Case& c : cases) {
    const EditDecision d = Decide({1, 1, 0, c.stored}, c.next);
    EXPECT_EQ(d.refusal, "") << c.stored << " -> " << c.next;
    EXPECT_EQ(d.parent_changes, c.changes) << c.stored << " -> " << c.next;
    EXPECT_EQ(d.was_top_level, c.top) << c.stored << " -> " << c.next;
  }
}

TEST(InUseRefusal, DependsOnTheFormerLevel) {
  EXPECT_EQ(InUseRefusal(true), kMsgInUseBelowOther);
  EXPECT_EQ(InUseRefusal(false), kMsgInUseOtherLevel);
}

}  // namespace
