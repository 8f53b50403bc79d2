// ReadFileInPieces: the size first, then every byte once, in order, in pieces no larger
// than asked; the errors of a whole-file read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

// Reads files of several sizes in pieces and rebuilds them from what the callbacks receive. The
// first callback must get the size once before the second gets any bytes, and the return value
// must equal that size. An empty file still reports its size of 0.
TEST(ReadFileInPieces, GivesTheSizeThenEveryByteInOrderInPiecesOfAtMostTheSizeAsked) {
  TempDir dir;
  std::string bytes;
  // The factor 7 is odd, so the pattern repeats only after 256 bytes, and a lost or swapped piece
  // shows up in the comparison.
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7);
  struct Case {
    std::size_t file_size, piece;
  } cases[] = {{0, 4}, {1, 4}, {4, 4}, {5, 4}, {1000, 1}, {1000, 333}, {1000, 4096}};
  for (const auto& c : cases) {
    const std::string file = dir.Write("f", bytes.substr(0, c.file_size));
    std::vector<std::size_t> sizes;
    std::string read;
    std::vector<std::size_t> pieces;
    const std::size_t n = ReadFileInPieces(
        file, c.piece, [&](std::size_t size) { sizes.push_back(size); },
        [&](const char* p, std::size_t k) {
          // Checked inside the piece callback, since the order of the two callbacks could not be
          // told from the vectors afterwards.
          EXPECT_TRUE(sizes.size() == 1) << "the size comes first, once";
          read.append(p, k);
          pieces.push_back(k);
        });
    SCOPED_TRACE(std::to_string(c.file_size) + " bytes in pieces of " + std::to_string(c.piece));
    EXPECT_EQ(n, c.file_size);
    EXPECT_EQ(sizes, std::vector<std::size_t>{c.file_size});
    EXPECT_EQ(read, bytes.substr(0, c.file_size));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_LE(pieces[i], c.piece);
      // For 1000 bytes in pieces of 333 the lengths are 333, 333, 333 and 1.
      if (i + 1 < pieces.size()) {
        EXPECT_EQ(pieces[i], c.piece);  // only the last is short
      }
    }
  }
}

TEST(ReadFileInPieces, AMissingFileOrAFolderIsAnErrorWithTheSystemsReason) {
  TempDir dir;
  const auto none = [](std::size_t) {};
  const auto ignore = [](const char*, std::size_t) {};
  EXPECT_THAT([&] { ReadFileInPieces(dir.File("missing"), 8, none, ignore); },
              testing::ThrowsMessage<FileError>(testing::HasSubstr("No such file or directory")));
  EXPECT_THAT([&] { ReadFileInPieces(dir.path().string(), 8, none, ignore); },
              testing::ThrowsMessage<FileError>(testing::HasSubstr("Is a directory")));
}

}  // namespace
}  // namespace platform
