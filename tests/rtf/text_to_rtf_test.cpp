// TextToRTF, the Unicode escapes of the file writer, and the RTF words of the enumerations.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>

#include "platform/cp936.h"
#include "rtf/render/rtf_text.h"
#include "rtf/render/words.h"

namespace kxRTF {
namespace {

// Each row gives an input and its exact RTF. In "\\{" the backslash is doubled and the brace gets
// a backslash of its own, so two characters become four. In "\r\r\n" only the last two bytes are a
// pair; the first carriage return stays.
TEST(TextToRtf, Cases) {
  struct Case {
    std::string in, want;
  } cases[] = {
      {"a{b}\\c", "a\\{b\\}\\\\c"},
      {"\\{", "\\\\\\{"},
      {"x\ty", "x\\tab y"},
      {"1\r\n2", "1\\par 2"},
      {"1\n2\r3\n\r", "1\n2\r3\n\r"},  // lone line feeds and carriage returns stay
      {"\r\r\n", "\r\\par "},
      {"中文", "\\'d6\\'d0\\'ce\\'c4"},
      {"A1", "A1"},
      {"€", "€"},    // one byte in code page 936: unchanged
      {"ก😀", "ก😀"},  // no form in code page 936: unchanged
      {"a\xFF"
       "b",
       "a\xFF"
       "b"},  // an invalid byte passes through
      {"\xE4\xB8", "\xE4\xB8"},
      {"", ""},
      {"\t\t{}", "\\tab \\tab \\{\\}"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToRTF(c.in), c.want) << c.in;
}

// TextToRTF written step by step, as plainly as it is defined: the escapes, the tabs,
// the CR LF pairs, then each character in its code page 936 form.
std::string StepByStep(std::string s) {
  // The search resumes after the inserted text, never inside it. Without that step "{" replaced by
  // "\\{" would find the same brace again without end.
  auto replace_all = [&s](const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
      s.replace(at, from.size(), to);
  };
  // Backslashes must go first: the later steps insert backslashes of their own, and doubling those
  // would turn the "\\{" made from a brace into an escaped backslash and a bare brace.
  replace_all("\\", "\\\\");
  replace_all("{", "\\{");
  replace_all("}", "\\}");
  replace_all("\t", "\\tab ");
  replace_all("\r\n", "\\par ");
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t from = i;
    const char32_t cp = platform::NextUtf8(s, i);
    // A real U+FFFD takes three bytes in UTF-8, so the replacement character after a step of one
    // byte means an invalid byte. For "\xFF" at 0, i moves to 1 and the byte counts as invalid.
    const bool invalid = cp == 0xFFFD && i == from + 1;
    const platform::Cp936Bytes b = invalid ? platform::Cp936Bytes{} : platform::Cp936Encode(cp);
    if (b.count == 2) {
      // Two escapes of four characters, such as \'d6\'d0, and the terminating null make nine.
      char esc[9];
      std::snprintf(esc, sizeof esc, "\\'%02x\\'%02x", b.byte[0], b.byte[1]);
      out += esc;
    } else {
      // Copies the source bytes, not the code page form, so characters of one byte, characters
      // without a form and invalid bytes keep their original encoding.
      out.append(s, from, i - from);
    }
  }
  return out;
}

TEST(TextToRtf, AgreesWithTheStepByStepDefinitionOnMixedText) {
  const char* const pieces[] = {
      "\\", "{", "}", "\t", "\r",   "\n",       "\r\n",         "a",    "Z9 ", "中",
      "é",  "€", "ก", "😀",  "\xFF", "\xE4\xB8", "\xED\xA0\x80", "\xC3", "，",  "\xF0\x9F"};
  // The fixed seed gives the same texts on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(936);
  // Both bounds are inclusive, hence the minus one for the index. A length of 0 also tests the
  // empty text.
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 40);
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    // Neighbouring pieces can combine: "\r" followed by "\n" becomes a pair that must turn into
    // one \par, and "\\" before "{" tests the order of the escapes.
    for (std::size_t k = length(random); k > 0; --k) text += pieces[piece(random)];
    // ASSERT stops at the first differing text instead of reporting up to 2000, and PrintToString
    // keeps invalid bytes readable in the message.
    ASSERT_EQ(TextToRTF(text), StepByStep(text)) << testing::PrintToString(text);
  }
}

// A tab grows from one byte to five and "é" from two to eight, so 1000 tabs need 5000 bytes. An
// output buffer sized from the input alone would be too small.
TEST(TextToRtf, OutputSeveralTimesTheInputGrowsAsNeeded) {
  std::string tabs(1000, '\t'), tabs_want, e, e_want;
  for (int i = 0; i < 1000; ++i) {
    tabs_want += "\\tab ";
    e += "é";  // two bytes of UTF-8, two escapes in the output
    e_want += "\\'a8\\'a6";
  }
  EXPECT_EQ(TextToRTF(tabs), tabs_want);
  EXPECT_EQ(TextToRTF(e), e_want);
  // Here the growth happens behind a mebibyte of existing text, which must survive unchanged in
  // front of the appended words.
  std::string big(1 << 20, 'x');
  std::string out = big;
  AppendTextToRTF(out, "\t\t中");
  EXPECT_EQ(out, big + "\\tab \\tab \\'d6\\'d0");
}

// The append functions add to the end and keep the earlier text. The final string has no \cf
// because AppendWordIfSet writes nothing for 0, while AppendNumber keeps the minus sign of -300.
TEST(TextToRtf, AppendsToWhatIsThere) {
  std::string out = "\\b ";
  AppendTextToRTF(out, "中\t");
  EXPECT_EQ(out, "\\b \\'d6\\'d0\\tab ");
  AppendNumber(out, -300);
  AppendWord(out, "\\fs", 24);
  AppendWordIfSet(out, "\\cf", 0);
  EXPECT_EQ(out, "\\b \\'d6\\'d0\\tab -300\\fs24");
}

// Characters without a code page form go to the callback, which writes each UTF-16 unit as a
// signed 16-bit number followed by two question marks. The emoji is the pair D83D DE00: 55357 -
// 65536 = -10179 and 56832 - 65536 = -8704. The invalid byte arrives as U+FFFD, giving -3.
TEST(TextToRtf, UnicodeEscapesForTheFile) {
  const std::string bytes = platform::Utf8ToCp936("中ก€😀\xFF", AppendUnicodeEscape);
  EXPECT_EQ(bytes, "\xD6\xD0\\u3585??\x80\\u-10179??\\u-8704??\\u-3??");
  std::string out;
  AppendUnicodeEscape(0xFFFF, out);
  EXPECT_EQ(out, "\\u-1??");
}

// The same value can map differently: 0 is left for a run but centred for a header. The rows 6 and
// -1 fix the fallbacks outside the table: \ql, \qc and \posxr.
TEST(Words, AlignmentMappingsDifferInTheirDefaults) {
  struct Case {
    int32_t value;
    const char *run, *header, *page_number;
  } cases[] = {{0, "\\ql", "\\qc", "\\posxr"}, {1, "\\ql", "\\ql", "\\posxl"},
               {2, "\\qc", "\\qc", "\\posxc"}, {3, "\\qr", "\\qr", "\\posxr"},
               {4, "\\qj", "\\qj", "\\posxr"}, {5, "\\qd", "\\qd", "\\posxr"},
               {6, "\\ql", "\\qc", "\\posxr"}, {-1, "\\ql", "\\qc", "\\posxr"}};
  for (const auto& c : cases) {
    EXPECT_EQ(words::Alignment(c.value), c.run) << c.value;
    EXPECT_EQ(words::HeaderAlignment(c.value), c.header) << c.value;
    EXPECT_EQ(words::PageNumberPosition(c.value), c.page_number) << c.value;
  }
}

TEST(Words, TablesWithTheirDefaults) {
  EXPECT_EQ(words::Underline(0), "");
  EXPECT_EQ(words::Underline(15), "\\ululdbwave");
  EXPECT_EQ(words::Underline(18), "\\ulnone");
  EXPECT_EQ(words::Underline(-3), "\\ulnone");
  EXPECT_EQ(words::CharPattern(12), "\\chbgdkdcross");
  EXPECT_EQ(words::CharPattern(13), "");
  EXPECT_EQ(words::CellPattern(0), "");
  EXPECT_EQ(words::CellPattern(1), "\\clbghoriz");
  EXPECT_EQ(words::CellPattern(7), "\\clbgdkhor");
  EXPECT_EQ(words::CellPattern(13), "\\clshdrawnil");
  EXPECT_EQ(words::BorderStyle(0), "\\brdrs");
  EXPECT_EQ(words::BorderStyle(1), "\\brdrnone");
  EXPECT_EQ(words::BorderStyle(26), "\\brdrdashdotstr");
  EXPECT_EQ(words::BorderStyle(28), "\\brdrengrave");
  EXPECT_EQ(words::BorderStyle(29), "\\brdrs");
  EXPECT_EQ(words::VerticalAlignment(0), "\\clvertalt");
  EXPECT_EQ(words::VerticalAlignment(2), "\\clvertalc");
  EXPECT_EQ(words::VerticalAlignment(3), "\\clvertalb");
  EXPECT_EQ(words::VerticalAlignment(4), "\\clvertalt");
  EXPECT_EQ(words::RowAlignment(2), "\\trqc");
  EXPECT_EQ(words::RowAlignment(3), "\\trqr");
  EXPECT_EQ(words::RowAlignment(7), "\\trql");
  EXPECT_EQ(words::DrawingDirection(1), "\\vertsect");
  EXPECT_EQ(words::DrawingDirection(0), "\\horzsect");
  EXPECT_EQ(words::ListBullet(9), "\\'6c");
  EXPECT_EQ(words::ListBullet(13), "\\'fc");
  EXPECT_EQ(words::ListBullet(14), "\\'d8");
  EXPECT_EQ(words::ListBullet(16), "");
  // The smallest 32-bit integer has no positive counterpart, so a lookup that negated it or
  // subtracted from it would overflow; the answer must be empty, as for 16.
  EXPECT_EQ(words::ListBullet(INT32_MIN), "");
}

// The values 9 and -1 lie outside the table and fall back to the size of 0. That size differs
// slightly from the one of 5, so the two must not be merged.
TEST(Words, PaperSizes) {
  struct Case {
    int32_t value, width, height;
  } cases[] = {{0, 11906, 16838}, {1, 12242, 15842}, {2, 15842, 24477}, {3, 12242, 20163},
               {4, 16840, 23814}, {5, 11907, 16840}, {6, 8392, 11907},  {7, 14572, 20639},
               {8, 10319, 14572}, {9, 11906, 16838}, {-1, 11906, 16838}};
  for (const auto& c : cases) {
    EXPECT_EQ(words::Paper(c.value).width, c.width) << c.value;
    EXPECT_EQ(words::Paper(c.value).height, c.height) << c.value;
  }
}

}  // namespace
}  // namespace kxRTF
