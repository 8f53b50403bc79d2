// FileToHex: two upper-case digits per byte, the whole file, and its errors.
#include "rtf/render/hex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace kxRTF {
namespace {

using testing_support::TempDir;

// The digits as printf writes them, one byte at a time.
std::string PrintfHex(std::string_view bytes) {
  std::string out;
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02X", b);
    out += two;
  }
  return out;
}

TEST(FileToHex, WritesEachByteAsTwoUpperCaseDigits) {
  TempDir dir;
  EXPECT_EQ(FileToHex(dir.Write("a", "\x0A\xFF")).Text(), "0AFF");
  EXPECT_EQ(FileToHex(dir.Write("b", "abc")).Text(), "616263");
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(FileToHex(dir.Write("all", all)).Text(), PrintfHex(all));
}

TEST(FileToHex, LargeFileIsOneLineOfTwiceItsLength) {
  TempDir dir;
  std::mt19937 gen(7);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(gen());
  const HexText hex = FileToHex(dir.Write("big", bytes));
  EXPECT_EQ(hex.Text().size(), 2 * bytes.size());
  EXPECT_EQ(hex.Text(), PrintfHex(bytes));
}

// Bytes that differ from file to file and from position to position.
std::string PatternBytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 37 + n * 11 + 0x5A) & 0xFF);
  return bytes;
}

// Sizes on both sides of every boundary a conversion may have: the short-text buffer of the
// result, blocks of 8 and 16 bytes, usual line widths of picture data (32, 64, 128 bytes)
// and page-sized reads. Run under the sanitizers, a digit written past the end of the
// result shows at one of them.
TEST(FileToHex, EverySizeAroundABoundaryGivesExactlyTwoDigitsPerByte) {
  TempDir dir;
  std::vector<std::size_t> sizes;
  for (std::size_t n = 1; n <= 40; ++n) sizes.push_back(n);
  for (std::size_t edge : {63u, 64u, 127u, 128u, 255u, 256u, 4095u, 4096u, 65535u, 65536u})
    for (std::size_t n : {edge - 1, edge, edge + 1}) sizes.push_back(n);
  sizes.push_back((1u << 20) + 3);
  for (std::size_t n : sizes) {
    const std::string bytes = PatternBytes(n);
    const HexText hex = FileToHex(dir.Write("p" + std::to_string(n), bytes));
    ASSERT_EQ(hex.Text().size(), 2 * n) << n << " bytes";
    ASSERT_EQ(hex.Text(), PrintfHex(bytes)) << n << " bytes";
  }
}

// The digits by lookup in "0123456789ABCDEF", for files too large to print byte by byte.
std::string LookupHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(2 * bytes.size());
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

// Files large enough to be read in two, three and four slices at once, and one just short
// of two: each slice's digits land at their place, the seams between slices included. The
// bytes are random, so that digits put a whole number of pieces off their place show.
TEST(FileToHex, AFileReadInSlicesAtOnceGivesTheSameDigitsAsOneRead) {
  TempDir dir;
  constexpr std::size_t kMB = std::size_t{1} << 20;
  std::mt19937_64 gen(11);
  for (std::size_t n : {8 * kMB - 1, 8 * kMB, 12 * kMB + 65537, 16 * kMB + 3}) {
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(gen());
    const HexText hex = FileToHex(dir.Write("slices", bytes));
    ASSERT_EQ(hex.Text().size(), 2 * n) << n << " bytes";
    ASSERT_TRUE(hex.Text() == LookupHex(bytes)) << n << " bytes";
  }
}

TEST(FileToHex, ShortFilesGiveTheirDigitsExactly) {
  TempDir dir;
  struct Case {
    std::string bytes;
    const char* hex;
  } cases[] = {
      {std::string(1, '\0'), "00"},
      {"\x0F", "0F"},
      {"\x10\xF0\x7F", "10F07F"},
      {"\x01\x23\x45\x67\x89\xAB\xCD", "0123456789ABCD"},
      {"\x01\x23\x45\x67\x89\xAB\xCD\xEF", "0123456789ABCDEF"},
      {"\x01\x23\x45\x67\x89\xAB\xCD\xEF\x0A", "0123456789ABCDEF0A"},
      {std::string("\xFF\x00\xFF\x00\xFF\x00\xFF\x00\xFF\x00\xFF\x00\xFF\x00\xFF\x00\xFF", 17),
       "FF00FF00FF00FF00FF00FF00FF00FF00FF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileToHex(dir.Write("short", c.bytes)).Text(), c.hex) << c.bytes.size() << " bytes";
}

TEST(FileToHex, MissingUnreadableOrEmptyFileIsAnError) {
  TempDir dir;
  EXPECT_THROW(FileToHex(dir.File("missing.jpg")), platform::FileError);
  EXPECT_THROW(FileToHex(dir.path().string()), platform::FileError);
  try {
    FileToHex(dir.Write("empty.jpg", ""));
    ADD_FAILURE() << "an empty file gave no error";
  } catch (const platform::FileError& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("is empty"));
  }
}

}  // namespace
}  // namespace kxRTF
