// Code page 936 encoding: one and two byte forms, characters without a form, bad UTF-8.
#include "platform/cp936.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Checks conversion to code page 936 at three levels: single characters, whole UTF-8 strings and
// the lookup table. A count of 0 marks a character with no form, which whole-text conversion turns
// into a question mark unless a fallback writes something else.
TEST(Cp936, EncodesCharactersInOneOrTwoBytes) {
  struct Case {
    char32_t cp;
    int count;
    unsigned char b0, b1;
  } cases[] = {
      {U'A', 1, 'A', 0},      {U'\\', 1, '\\', 0},     {0x20AC, 1, 0x80, 0},  // euro sign
      {U'中', 2, 0xD6, 0xD0}, {U'文', 2, 0xCE, 0xC4},  {U'报', 2, 0xB1, 0xA8},
      {U'表', 2, 0xB1, 0xED}, {0x3000, 2, 0xA1, 0xA1},  // ideographic space
      {0x1F600, 0, 0, 0},     {0x0E01, 0, 0, 0},       {0xD800, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const Cp936Bytes b = Cp936Encode(c.cp);
    EXPECT_EQ(b.count, c.count) << std::hex << static_cast<unsigned>(c.cp);
    // A byte is compared only when the count says it exists, so the zero fillers in the cases are
    // never tested.
    if (b.count >= 1) {
      EXPECT_EQ(b.byte[0], c.b0);
    }
    if (b.count == 2) {
      EXPECT_EQ(b.byte[1], c.b1);
    }
  }
}

TEST(Cp936, ConvertsWholeTextAndReplacesWhatHasNoForm) {
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(Utf8ToCp936("A中b"),
            "A\xD6\xD0"
            "b");
  EXPECT_EQ(Utf8ToCp936("x😀y"), "x?y");
  // The fallback appends its own text to the output; the Thai letter is U+0E01, which is 3585 in
  // decimal.
  const std::string marked = Utf8ToCp936("ก中", [](char32_t cp, std::string& out) {
    out += "<" + std::to_string(static_cast<unsigned>(cp)) + ">";
  });
  EXPECT_EQ(marked, "<3585>\xD6\xD0");
}

TEST(Cp936, InvalidUtf8BytesAreReplacedOneByOne) {
  EXPECT_EQ(Utf8ToCp936("a\xFF\xC3z"), "a??z");
  EXPECT_EQ(Utf8ToCp936("\xE4\xB8"), "??");       // truncated sequence
  EXPECT_EQ(Utf8ToCp936("\xC0\xAF"), "??");       // overlong slash
  EXPECT_EQ(Utf8ToCp936("\xED\xA0\x80"), "???");  // encoded surrogate
}

TEST(Cp936, TableAgreesWithEncode) {
  const std::uint16_t* table = Cp936Table();
  EXPECT_EQ(table[U'A'], 'A');
  // A two-byte form is stored with the lead byte in the high half: D6 and D0 become 0xD6D0.
  EXPECT_EQ(table[U'中'], 0xD6D0);
  EXPECT_EQ(table[0x0E01], kCp936None);
  EXPECT_EQ(table[0xD800], kCp936None);
}

TEST(Cp936, NextUtf8DecodesAndAdvances) {
  const std::string s = "a中😀";
  std::size_t pos = 0;
  EXPECT_EQ(NextUtf8(s, pos), U'a');
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(NextUtf8(s, pos), U'中');
  EXPECT_EQ(pos, 4u);
  // The position moves by the encoded length, 1, 3 and then 4 bytes, to end at 8.
  EXPECT_EQ(NextUtf8(s, pos), char32_t{0x1F600});
  EXPECT_EQ(pos, s.size());
}

}  // namespace
}  // namespace platform
