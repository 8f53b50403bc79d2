// The level check of a code against the code rule, with its two messages.
#include "control/account/code_rule.h"

#include <gtest/gtest.h>

namespace QVN_J_RWT {
namespace {

struct Case {
  const char* rule;
  const char* code;
  int level;
  std::string_view message;
};

class CheckCodeLevelTest : public ::testing::TestWithParam<Case> {};

TEST_P(CheckCodeLevelTest, GivesLevelOrMessage) {
  const Case& c = GetParam();
  CodeLevelCheck r = CheckCodeLevel(c.code, c.rule);
  EXPECT_EQ(r.level, c.level);
  EXPECT_EQ(r.message, c.message);
}

constexpr std::string_view kOk;

INSTANTIATE_TEST_SUITE_P(
    Rules, CheckCodeLevelTest,
    ::testing::Values(
        // 23222: L = 2, 5, 7, 9, 11.
        Case{"23222", "10", 1, kOk}, Case{"23222", "10001", 2, kOk},
        Case{"23222", "1000101", 3, kOk}, Case{"23222", "100010101", 4, kOk},
        Case{"23222", "10001010101", 5, kOk}, Case{"23222", "1", 0, kMsgCodeLengthWrong},
        Case{"23222", "100", 0, kMsgCodeLengthWrong}, Case{"23222", "1000", 0, kMsgCodeLengthWrong},
        Case{"23222", "100000", 0, kMsgCodeLengthWrong},
        Case{"23222", "1000000000", 0, kMsgCodeLengthWrong},
        Case{"23222", "100000000000", 0, kMsgOnlyFiveLevels},
        // 4222: the fifth step adds nothing, so 12 characters fit no level.
        Case{"4222", "1001", 1, kOk}, Case{"4222", "10010101", 3, kOk},
        Case{"4222", "1001010101", 4, kOk}, Case{"4222", "100101010101", 0, kMsgOnlyFiveLevels},
        Case{"4222", "10011", 0, kMsgCodeLengthWrong},
        // Blanks around the code do not count; characters count, not bytes.
        Case{"4222", "  1001 ", 1, kOk}, Case{"2", "资产", 1, kOk},
        // A zero digit: that level's length equals the previous one, which matches first.
        Case{"40222", "1001", 1, kOk}, Case{"40222", "100101", 3, kOk},
        // A non-digit counts as 0; characters after the fifth never make a code valid.
        Case{"4x22", "100101", 3, kOk}, Case{"222222", "1234567890", 5, kOk},
        Case{"222222", "123456789012", 0, kMsgOnlyFiveLevels},
        // An empty rule: every non-empty code fits no level.
        Case{"", "1", 0, kMsgOnlyFiveLevels}, Case{"", "1001", 0, kMsgOnlyFiveLevels}));

}  // namespace
}  // namespace QVN_J_RWT

namespace QVN_J_RWT {
namespace {

struct RuleCase {
  const char* rule;
  bool usable;
};

class CodeRuleProblemTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CodeRuleProblemTest, RefusesRulesThatAreNotDigitsWithANonZeroOne) {
  const RuleCase& c = GetParam();
  const std::string problem = CodeRuleProblem(c.rule);
  if (c.usable) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(std::string("“") + c.rule + "”"), std::string::npos) << problem;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CodeRuleProblemTest,
    ::testing::Values(RuleCase{"4222", true}, RuleCase{"23222", true}, RuleCase{"4022", true},
                      RuleCase{"422222", true}, RuleCase{"99999", true}, RuleCase{"1", true},
                      RuleCase{"", false}, RuleCase{"0", false}, RuleCase{"000", false},
                      RuleCase{"abc", false}, RuleCase{"42x2", false}, RuleCase{" 4222", false},
                      RuleCase{"4222 ", false}, RuleCase{"-4", false}, RuleCase{"４２", false}));

// Regression: a new store took rules whose levels can never all be used ("0422" stored its
// first-level accounts as 级次 2, "4022" has no second level, "422222" a sixth).
TEST(NewStoreCodeRuleProblem, TakesOneToFiveLevelsOfOneToNineEach) {
  for (const char* rule : {"4222", "23222", "1", "9", "99999", "12345", "3"})
    EXPECT_EQ(NewStoreCodeRuleProblem(rule), "") << rule;
  for (const char* rule :
       {"", "0", "0422", "4022", "40222", "42220", "422222", "111111", "42a2", " 4222", "４２"}) {
    const std::string problem = NewStoreCodeRuleProblem(rule);
    EXPECT_EQ(problem, std::string("编码规则“") + rule +
                           "”不可用：新账套的编码规则为 1 至 5 级，每级的长度是 1 至 9 的一位数字")
        << rule;
  }
}

TEST(CodeRuleProblem, ShortensALongRuleAndMasksControlCharacters) {
  const std::string problem = CodeRuleProblem(std::string(100, 'x') + "\n");
  EXPECT_NE(problem.find(std::string(24, 'x') + "…”"), std::string::npos) << problem;
  EXPECT_EQ(problem.find('\n'), std::string::npos);
  EXPECT_NE(CodeRuleProblem("4\t2").find("“4?2”"), std::string::npos);
}

}  // namespace
}  // namespace QVN_J_RWT
