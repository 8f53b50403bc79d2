// Fitting the report's texts into columns a word processor does not wrap: the width
// estimate and the cut into lines.
#include "apps/kjkm-host/report_wrap.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kjkm_host {
namespace {

TEST(ReportWrap, AWideCharacterAndALetterTakeAnEmADigitLessAndAChangeOfScriptAQuarterEm) {
  const struct {
    const char* text;
    int twips;
  } cases[] = {
      {"", 0},
      {"现金", 2 * 180},
      {"\u3000\u3000", 2 * 180},  // the indent of a level
      {"1001", 4 * 108},
      {"Cash", 4 * 180},
      {"科目1001明细", 4 * 180 + 4 * 108 + 2 * 45},
      {"ＡＢ", 2 * 180},  // full-width forms
      {"\xff", 180},      // invalid UTF-8: one character
  };
  for (const auto& c : cases) EXPECT_EQ(EstimatedWidth(c.text), c.twips) << c.text;
}

// The lines joined again, and whether each fits.
std::string Joined(const std::vector<std::string>& lines) {
  return std::accumulate(lines.begin(), lines.end(), std::string());
}

TEST(ReportWrap, ATextIsCutBetweenCharactersIntoLinesThatFitInOrder) {
  const struct {
    const char* text;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"", 1000, {}},
      {"现金", 360, {"现金"}},           // exactly the width
      {"现金", 359, {"现", "金"}},       // a twip short
      {"现金", 10, {"现", "金"}},        // narrower than a character: one a line
      {"1234567890", 540, {"12345", "67890"}},
      // The quarter em between scripts counts where the scripts meet on a line.
      {"科目1001", 4 * 108 + 2 * 180 + 45, {"科目1001"}},
      {"科目1001", 4 * 108 + 2 * 180 + 44, {"科目100", "1"}},
      {"应交税费应交增值税进项税额", 5 * 180, {"应交税费应", "交增值税进", "项税额"}},
      // "乗" (81 5C in code page 936) and a four-byte character stay whole.
      {"乗😀乗", 180, {"乗", "😀", "乗"}},
  };
  for (const auto& c : cases) {
    const auto lines = WrapToWidth(c.text, c.width);
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
    EXPECT_EQ(Joined(lines), c.text);
  }
}

TEST(ReportWrap, AControlCharacterBecomesASpaceThatCannotMoveTheColumnsAfterIt) {
  EXPECT_EQ(WrapToWidth("现\t金\r\n", 10000), (std::vector<std::string>{"现 金  "}));
}

TEST(ReportWrap, EveryLineOfALongMixedTextFitsAndNothingIsLost) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += (i % 3 == 0) ? "科目" : (i % 3 == 1 ? "10" : "Ab");
  for (const int width : {180, 536, 1343, 3486}) {
    const auto lines = WrapToWidth(text, width);
    ASSERT_GT(lines.size(), 1u);
    for (const std::string& line : lines) EXPECT_LE(EstimatedWidth(line), width) << line;
    EXPECT_EQ(Joined(lines), text);
  }
}

}  // namespace
}  // namespace kjkm_host
