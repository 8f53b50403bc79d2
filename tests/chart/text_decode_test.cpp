// Telling UTF-8 from GB18030, decoding fields of either, and what the start of a file says.
#include "apps/chart/text_decode.h"

#include <gtest/gtest.h>

#include "platform/cp936.h"

namespace chart_test {
namespace {

using chart::FieldDecoder;
using chart::TextEncoding;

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

struct DecodeCase {
  TextEncoding encoding;
  std::string bytes;
  std::string text;  // what is appended
  bool ok;
};

TEST(TextDecode, FieldsDecodeWholeOrSayTheyDoNot) {
  const DecodeCase cases[] = {
      {TextEncoding::kGb18030, platform::Utf8ToCp936("库存现金 ASCII 123"), "库存现金 ASCII 123",
       true},
      // Four-byte sequences: characters beyond code page 936, beyond the basic plane too.
      {TextEncoding::kGb18030, "\x95\x32\x82\x36\xC0\xF6\x96\x37\xAA\x34\xCF\xD6\xBD\xF0",
       "𠀀丽𤭢现金", true},
      {TextEncoding::kGb18030, "\xA2\xE3", "€", true},
      {TextEncoding::kGb18030, "\x80", "€", true},  // code page 936's one-byte euro sign
      {TextEncoding::kGb18030, "\xCF\xD6\xFF\xFE", "现??", false},
      {TextEncoding::kGb18030, "a\x81", "a?", false},  // a lead byte at the end
      {TextEncoding::kGb18030, "\x84\x31\xA4\x37", "\xEF\xBF\xBD", false},  // U+FFFD
      {TextEncoding::kUtf8, "科目", "科目", true},
      {TextEncoding::kUtf8, "现\xFF\xFE", "现??", false},
      {TextEncoding::kUtf8, "\xE7\xA7", "??", false},
      {TextEncoding::kUtf8, "x\xEF\xBF\xBD", "x\xEF\xBF\xBD", false},
  };
  for (const DecodeCase& c : cases) {
    FieldDecoder decoder(c.encoding);
    std::string out = "|";
    EXPECT_EQ(decoder.Decode(c.bytes, out), c.ok) << c.text;
    EXPECT_EQ(out, "|" + c.text);
  }
}

struct StartCase {
  std::string bytes;
  std::string named;  // "" when the file can be read, else a word the message holds
  std::size_t bom = 0;
};

TEST(TextDecode, TheStartOfAFileNamesWhatCannotBeRead) {
  using namespace std::string_literals;
  const StartCase cases[] = {
      {"科目编码,科目名称\n", ""},
      {"\xEF\xBB\xBF科目编码\n", "", 3},
      {platform::Utf8ToCp936("科目编码,科目名称\n"), ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBF科目编码\n", "两个字节顺序标记", 3},
      {"\xFF\xFE\xD1\x79"s, "UTF-16"},
      {"\xFE\xFF\x79\xD1"s, "UTF-16"},
      {"\xFF\xFE\0\0\xD1\x79\0\0"s, "UTF-32"},
      {"\0\0\xFE\xFF\0\0\x79\xD1"s, "UTF-32"},
      {"\xD1y\xEEv\x16\x7F\x01x,\0\xD1y\n\0"s, "UTF-16"},  // no byte-order mark
      {"\xD1y\0\0,\0\0\0\n\0\0\0"s, "UTF-32"},
      {"科目编码\n1001\0,x\n"s, ""},  // a NUL after the header is a row's business
  };
  for (const StartCase& c : cases) {
    std::size_t bom = 9;
    const std::string problem = chart::FileStartProblem(c.bytes, bom);
    if (c.named.empty()) {
      EXPECT_EQ(problem, "") << c.bytes;
    } else {
      EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    }
    EXPECT_EQ(bom, c.bom);
  }
}

}  // namespace
}  // namespace chart_test
