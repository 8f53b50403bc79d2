// Telling UTF-8 from code page 936, and decoding the latter.
#include "apps/chart/text_decode.h"

#include <gtest/gtest.h>

#include "platform/cp936.h"

namespace chart_test {
namespace {

struct Utf8Case {
  const char* bytes;
  bool valid;
};

TEST(TextDecode, Utf8IsRecognisedByItsRulesOnly) {
  const Utf8Case cases[] = {
      {"", true},
      {"abc", true},
      {"科目", true},
      {"\xF0\x9F\x98\x80", true},   // beyond the BMP
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong, three bytes
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xE7\xA7", false},          // cut short
      {"\x80", false},              // a lone continuation byte
      {"\xFF", false},
  };
  for (const Utf8Case& c : cases) EXPECT_EQ(chart::IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(TextDecode, Cp936TextComesBackAsTheUtf8ItWasMadeFrom) {
  const std::string utf8 = "科目编码,库存现金,€,ASCII 123\r\n";
  EXPECT_EQ(chart::Cp936ToUtf8(platform::Utf8ToCp936(utf8)), utf8);
  EXPECT_EQ(chart::DecodeChartText(platform::Utf8ToCp936(utf8)), utf8);
  EXPECT_EQ(chart::DecodeChartText("\xEF\xBB\xBF" + utf8), utf8);
  // A lead byte at the end, or a pair without a character, reads as U+FFFD.
  EXPECT_EQ(chart::Cp936ToUtf8("a\x81"), "a\xEF\xBF\xBD");
  EXPECT_EQ(chart::Cp936ToUtf8("\xFF\xFF"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace chart_test
