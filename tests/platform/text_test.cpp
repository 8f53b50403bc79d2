// Character helpers and Value conversions: characters, not bytes; Val-like numbers.
#include <gtest/gtest.h>

#include "platform/Value.h"
#include "platform/text.h"

namespace platform {
namespace {

// Pins down the text helpers on UTF-8 strings and the conversions of Value built on the same
// ideas. Positions and lengths count characters, and out-of-range ones shorten the result instead
// of failing.
TEST(Text, CountsCharactersNotBytes) {
  EXPECT_EQ(CharLength("资产类"), 3u);
  EXPECT_EQ(Left("资产类abc", 2), "资产");
  // Positions start at 1, so character 3 is 类 and two characters from there are "类a".
  EXPECT_EQ(Mid("资产类abc", 3, 2), "类a");
  EXPECT_EQ(Mid("资产类abc", 4), "abc");
  EXPECT_EQ(Mid("abc", 9), "");
  EXPECT_EQ(Left("abc", 0), "");
  EXPECT_EQ(Left("abc", 10), "abc");
}

TEST(Text, TrimRemovesAsciiAndIdeographicBlanks) {
  EXPECT_EQ(Trim("  1001\t "), "1001");
  // The three bytes are the UTF-8 form of U+3000, the ideographic space.
  EXPECT_EQ(Trim("\xE3\x80\x80库存现金 "), "库存现金");
  EXPECT_EQ(Trim("   "), "");
}

TEST(Text, NumericValueIsTheLeadingNumber) {
  struct Case {
    // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2, and
    // "1e3" gives 1 because exponents are not read.
    const char* text;
    double want;
  } cases[] = {{"", 0},     {"abc", 0},   {"12ab", 12},  {" -1.5x", -1.5},
               {"+7", 7},   {".5", 0.5},  {"1.2.3", 1.2}, {"-", 0},
               {"0", 0},    {"111", 111}, {"1e3", 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.want) << c.text;
}

TEST(ValueTest, ConversionsFollowTheCellRules) {
  EXPECT_EQ(Value().ToText(), "");
  EXPECT_EQ(Value::Null().ToText(), "");
  EXPECT_EQ(Value(true).ToText(), "True");
  EXPECT_EQ(Value(3.0).ToText(), "3");
  EXPECT_EQ(Value(-0.0).ToText(), "0");
  EXPECT_EQ(Value(0.25).ToText(), "0.25");
  EXPECT_EQ(Value("12ab").ToNumber(), 12);
  EXPECT_EQ(Value(true).ToNumber(), 1);  // an edited flag cell still reads as in use
  EXPECT_EQ(Value(false).ToNumber(), 0);
  // Out-of-range numbers stop at the 32-bit limit; fractions are cut towards zero, so -2.7 gives
  // -2.
  EXPECT_EQ(Value(1e12).ToInt(), INT32_MAX);
  EXPECT_EQ(Value(-2.7).ToInt(), -2);
  EXPECT_TRUE(Value("1") == Value(std::string("1")));
  EXPECT_FALSE(Value("1") == Value(1));
}

}  // namespace
}  // namespace platform
