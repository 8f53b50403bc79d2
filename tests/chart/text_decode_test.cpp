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
  std::size_t bom;
  const char* wide;     // null for UTF-8 or GB18030
  const char* problem;  // "" when the file can be read, else a word the message holds
};

TEST(TextDecode, TheStartOfAFileSaysItsByteOrderMarkAndWideEncoding) {
  using namespace std::string_literals;
  const StartCase cases[] = {
      {"科目编码,科目名称\n", 0, nullptr, ""},
      {"\xEF\xBB\xBF科目编码\n", 3, nullptr, ""},
      {platform::Utf8ToCp936("科目编码,科目名称\n"), 0, nullptr, ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBF科目编码\n", 3, nullptr, "两个字节顺序标记"},
      {"\xFF\xFE\xD1\x79"s, 2, "UTF-16LE", ""},
      {"\xFE\xFF\x79\xD1"s, 2, "UTF-16BE", ""},
      {"\xFF\xFE\xFF\xFE\xD1\x79"s, 2, "UTF-16LE", "两个字节顺序标记"},
      {"\xFF\xFE\0\0\xD1\x79\0\0"s, 4, "UTF-32LE", ""},
      {"\0\0\xFE\xFF\0\0\x79\xD1"s, 4, "UTF-32BE", ""},
      // Without a byte-order mark, by the NUL bytes beside the ASCII characters.
      {"\xD1y\xEEv,\0\xD1y\n\0"s, 0, "UTF-16LE", ""},
      {"y\xD1v\xEE\0,y\xD1\0\n"s, 0, "UTF-16BE", ""},
      {"\xD1y\0\0,\0\0\0\n\0\0\0"s, 0, "UTF-32LE", ""},
      {"\0\0y\xD1\0\0\0,\0\0\0\n"s, 0, "UTF-32BE", ""},
      {"科目编码\n1001\0,x\n"s, 0, nullptr, ""},  // a NUL after the header is a row's business
  };
  for (const StartCase& c : cases) {
    const chart::FileStart start = chart::ExamineFileStart(c.bytes);
    EXPECT_EQ(start.bom, c.bom) << c.bytes;
    EXPECT_EQ(std::string(start.wide ? start.wide : ""), std::string(c.wide ? c.wide : ""));
    if (*c.problem == 0) {
      EXPECT_EQ(start.problem, "");
    } else {
      EXPECT_NE(start.problem.find(c.problem), std::string::npos) << start.problem;
    }
  }
}

TEST(TextDecode, WideTextConvertsPieceByPieceAndMarksWhatIsNoCharacter) {
  using namespace std::string_literals;
  // 科 (U+79D1) and 𠀀 (U+20000, a surrogate pair) in UTF-16LE, cut in every place.
  const std::string bytes = "\xD1\x79\x40\xD8\x00\xDC,\0"s;
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    chart::WideToUtf8 wide("UTF-16LE");
    std::string out;
    wide.Convert(bytes.substr(0, cut), false, out);
    wide.Convert(bytes.substr(cut), true, out);
    EXPECT_EQ(out, "科𠀀,") << cut;
  }
  struct Bad {
    const char* encoding;
    std::string bytes;
    std::string out;
  };
  const Bad bad[] = {
      {"UTF-16LE",
       "a\0\x00\xDC"
       "b\0"s,
       "a\xFF"
       "b"},  // a lone low surrogate
      {"UTF-16LE",
       "a\0\x40\xD8"
       "b\0"s,
       "a\xFF"
       "b"},                              // a high one without its pair
      {"UTF-16LE", "a\0\xD1"s, "a\xFF"},  // cut at the end of the file
      {"UTF-32BE", "\0\0\0a\0\x11\0\0\0\0\0b"s,
       "a\xFF"
       "b"},  // above U+10FFFF
  };
  for (const Bad& b : bad) {
    chart::WideToUtf8 wide(b.encoding);
    std::string out;
    wide.Convert(b.bytes, true, out);
    EXPECT_EQ(out, b.out) << b.encoding;
  }
}

}  // namespace
}  // namespace chart_test
