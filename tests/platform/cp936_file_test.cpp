// platform::Cp936File: a text written in pieces gives the bytes of the whole text
// converted at once, and the file is replaced only at the commit.
#include "platform/cp936_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

void Escape(char32_t cp, std::string& out) {
  out += "\\u" + std::to_string(static_cast<unsigned>(cp)) + "??";
}

// ASCII, two- three- and four-byte characters (one with no form in code page 936), and
// bytes that are no UTF-8: a lone continuation byte, a lead byte before ASCII, an
// overlong form, a surrogate, and a lead byte at the very end.
const std::string kMixed =
    "A中文\r\n\xC3\xA9😀x\x80y\xE4z\xC0\x80\xED\xA0\x80"
    "库存现金—明细\xF0\x9F"
    "q\xE4\xB8";

std::string Written(const std::string& file, std::size_t block,
                    const std::vector<std::string_view>& pieces) {
  Cp936File out(file, Escape, block);
  for (std::string_view p : pieces) out.Append(p);
  out.Commit();
  std::error_code ignored;
  std::string bytes = ReadWholeFile(file);
  std::filesystem::remove(file, ignored);
  return bytes;
}

TEST(Cp936File, AnyPiecesAndBlocksGiveTheBytesOfTheWholeText) {
  TempDir dir;
  const std::string file = dir.File("t.rtf");
  const std::string whole = Utf8ToCp936(kMixed, Escape);
  const std::string_view text = kMixed;
  for (std::size_t block : {std::size_t{1}, std::size_t{5}, std::size_t{7}, Cp936File::kBlock}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(Written(file, block, {text}), whole);
    // Two pieces cut at every byte, and a byte at a time.
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
      EXPECT_EQ(Written(file, block, {text.substr(0, cut), text.substr(cut)}), whole) << cut;
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) bytes.push_back(text.substr(i, 1));
    EXPECT_EQ(Written(file, block, bytes), whole);
  }
  EXPECT_EQ(Written(file, 5, {}), "");
}

// The file is made with the first block written; until the commit the earlier file stays,
// and a writer destroyed uncommitted leaves it and no temporary file.
TEST(Cp936File, TheEarlierFileStaysUntilTheCommit) {
  TempDir dir;
  const std::string file = dir.Write("t.rtf", "old");
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      names.push_back(e.path().filename().string());
    return names;
  };
  {
    Cp936File small(dir.File("new.rtf"), nullptr, 64);
    small.Append("short");
    EXPECT_THAT(entries(), testing::ElementsAre("t.rtf"));  // less than a block: no file yet
  }
  {
    Cp936File half(file, nullptr, 4);
    half.Append("中文中文");
    EXPECT_EQ(entries().size(), 2u);  // a block written into the temporary file
    EXPECT_EQ(ReadWholeFile(file), "old");
  }
  EXPECT_EQ(ReadWholeFile(file), "old");
  EXPECT_THAT(entries(), testing::ElementsAre("t.rtf"));
  Cp936File whole(file, nullptr, 4);
  whole.Append("中文中文");
  whole.Commit();
  EXPECT_EQ(ReadWholeFile(file), "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4");
  EXPECT_THAT(entries(), testing::ElementsAre("t.rtf"));
}

TEST(Cp936File, AFolderThatIsMissingFailsNamingTheFile) {
  TempDir dir;
  const std::string file = dir.File("no/such/t.rtf");
  Cp936File out(file);
  out.Append("text");
  try {
    out.Commit();
    FAIL() << "no error";
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot create file \"" + file + "\": No such file or directory");
  }
}

}  // namespace
}  // namespace platform
