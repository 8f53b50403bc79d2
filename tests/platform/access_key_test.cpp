// Access keys of captions and the code points of typed text.
#include "platform/access_key.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace platform {
namespace {

// Checks how an access key is picked from a caption, and that UTF-8 text splits into code points
// and joins back unchanged. Letters come back in upper case, a doubled ampersand is skipped as a
// pair, and 0 means no key.
TEST(AccessKey, CharacterAfterTheFirstSingleAmpersand) {
  struct Case {
    const char* caption;
    char32_t want;
  } cases[] = {{"科目编码&B：", U'B'}, {"增加(&a)", U'A'}, {"余额方向&F", U'F'},
               {"no key", 0},          {"trailing&", 0},   {"A&&B", 0},
               {"A&&B&c", U'C'},       {"&1级", U'1'},     {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(AccessKeyOf(c.caption), c.want) << c.caption;
}

TEST(Utf8, CodePointsRoundTrip) {
  const std::u32string want = U"a资𝄞1";
  const std::vector<char32_t> cps = CodePoints("a资𝄞1");
  EXPECT_EQ(std::u32string(cps.begin(), cps.end()), want);
  std::string back;
  for (char32_t cp : cps) back += Utf8Of(cp);
  EXPECT_EQ(back, "a资𝄞1");
  // 0x110000 is one past the last Unicode code point, so it has no encoding.
  EXPECT_EQ(Utf8Of(0x110000), "");
}

TEST(Utf8, InvalidBytesCountOneEach) {
  const std::vector<char32_t> cps = CodePoints("\xE8\xB5x\xFF");  // cut sequence, stray byte
  EXPECT_EQ(cps, (std::vector<char32_t>{0xE8, 0xB5, U'x', 0xFF}));
}

}  // namespace
}  // namespace platform
