// The level check of a code against the code rule, with its two messages.
#include <gtest/gtest.h>

#include "control/account/code_rule.h"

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
