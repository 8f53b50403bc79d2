// The code rule's arithmetic: levels, parents and level lengths, and the relations the
// control and the edit form rely on for every valid code.
#include <gtest/gtest.h>

#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace host {
namespace {

struct CodeCase {
  const char* rule;
  const char* code;
  int16_t level;
  const char* parent;
};

TEST(CodeRuleCalc, LevelAndParentOfACode) {
  const CodeCase cases[] = {
      // 23222: L = 2, 5, 7, 9, 11.
      {"23222", "10", 1, ""},
      {"23222", "10001", 2, "10"},
      {"23222", "1000101", 3, "10001"},
      {"23222", "100010101", 4, "1000101"},
      {"23222", "10001010101", 5, "100010101"},
      {"23222", "1", 0, ""},
      {"23222", "100", 0, ""},
      {"23222", "100000000000", 0, ""},
      // 4222: L = 4, 6, 8, 10; the fifth level adds nothing, so it is never reached.
      {"4222", "1001", 1, ""},
      {"4222", "100101", 2, "1001"},
      {"4222", "10010101", 3, "100101"},
      {"4222", "1001010101", 4, "10010101"},
      {"4222", "100101010101", 0, ""},
      // A zero digit: the earlier level matches first.
      {"40222", "1001", 1, ""},
      {"40222", "100101", 3, "1001"},
      // Longer than five: the sixth digit never makes a code valid.
      {"222222", "1234567890", 5, "12345678"},
      {"222222", "123456789012", 0, ""},
      // An empty rule: no code has a level.
      {"", "1001", 0, ""},
      {"", "", 0, ""},
      // Characters, not bytes.
      {"22", "资产负债", 2, "资产"},
  };
  CodeRuleCalc calc;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " / " + c.code);
    EXPECT_EQ(calc.CodeLevel(c.code, c.rule), c.level);
    EXPECT_EQ(calc.ParentCode(c.code, c.rule), c.parent);
  }
}

TEST(CodeRuleCalc, LevelLengthSumsTheFirstDigits) {
  struct LengthCase {
    const char* rule;
    int16_t level, length;
  } cases[] = {
      {"23222", 0, 0}, {"23222", 1, 2},   {"23222", 2, 5}, {"23222", 5, 11}, {"23222", 6, 11},
      {"4222", 4, 10}, {"4222", 5, 10},   {"40222", 2, 4}, {"", 3, 0},       {"23222", -1, 0},
      {"4x22", 3, 6},  {"222222", 6, 12}, {"9", 1, 9},
  };
  CodeRuleCalc calc;
  for (const auto& c : cases)
    EXPECT_EQ(calc.LevelLength(c.level, c.rule), c.length) << c.rule << " level " << c.level;
}

TEST(CodeRuleCalc, RelationsHoldForEveryValidCode) {
  CodeRuleCalc calc;
  for (const char* rule : {"23222", "4222", "32", "11111", "222222"}) {
    for (std::size_t length = 1; length <= 12; ++length) {
      const std::string code(length, '7');
      const int16_t level = calc.CodeLevel(code, rule);
      if (level == 0) continue;
      SCOPED_TRACE(std::string(rule) + " / " + code);
      EXPECT_EQ(static_cast<std::size_t>(calc.LevelLength(level, rule)), length);
      const std::string parent = calc.ParentCode(code, rule);
      EXPECT_EQ(platform::CharLength(parent),
                static_cast<std::size_t>(calc.LevelLength(static_cast<int16_t>(level - 1), rule)));
      EXPECT_TRUE(code.starts_with(parent));
      if (!parent.empty()) {
        EXPECT_EQ(calc.CodeLevel(parent, rule), level - 1);
      }
    }
  }
  EXPECT_EQ(calc.LevelLength(calc.CodeLevel("", "23222"), "23222"), 0);
}

}  // namespace
}  // namespace host
