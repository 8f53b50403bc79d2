// FileToHex: two upper-case digits per byte, the whole file, and its errors.
#include "rtf/render/hex.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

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
  EXPECT_EQ(FileToHex(dir.Write("a", "\x0A\xFF")), "0AFF");
  EXPECT_EQ(FileToHex(dir.Write("b", "abc")), "616263");
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(FileToHex(dir.Write("all", all)), PrintfHex(all));
}

TEST(FileToHex, LargeFileIsOneLineOfTwiceItsLength) {
  TempDir dir;
  std::mt19937 gen(7);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(gen());
  const std::string hex = FileToHex(dir.Write("big", bytes));
  EXPECT_EQ(hex.size(), 2 * bytes.size());
  EXPECT_EQ(hex, PrintfHex(bytes));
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
