// Regression: the level check summed the rule's bytes while CodeRuleCalc sums its
// characters, so a rule holding a multi-byte character gave the form one level and the
// host another for the same code (found by fuzz_code_rule).
#include <gtest/gtest.h>

#include "control/account/code_rule.h"
#include "host/CodeRuleCalc.h"

namespace {

struct RuleCase {
  const char* rule;
  const char* code;
  int level;
};

class CodeLevelCountsRuleCharacters : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CodeLevelCountsRuleCharacters, TheCheckAndTheHostNameTheSameLevel) {
  const RuleCase& c = GetParam();
  const QVN_J_RWT::CodeLevelCheck got = QVN_J_RWT::CheckCodeLevel(c.code, c.rule);
  EXPECT_EQ(got.level, c.level);
  EXPECT_EQ(got.level, host::CodeRuleCalc().CodeLevel(c.code, c.rule));
}

INSTANTIATE_TEST_SUITE_P(
    MultiByteRules, CodeLevelCountsRuleCharacters,
    ::testing::Values(RuleCase{"中22", "10", 2},       // 中 is one character adding 0
                      RuleCase{"中22", "1001", 3},     // bytes would have made it level 5
                      RuleCase{"4中22", "100101", 3},  // a non-digit inside the rule
                      RuleCase{"４222", "1001", 3}));  // a full-width digit is no digit

}  // namespace
