// ReadFileInSlices: the size first, then every byte once, at its place, in whole pieces,
// on as many threads as slices; the errors of a whole-file read and of the slices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing_support::TempDir;

// What one read handed over: the sizes asked about, the bytes put at their offsets, every
// piece and the threads that took them.
struct Taken {
  std::mutex lock;
  std::vector<std::size_t> sizes;
  std::string bytes;
  std::vector<int> times_taken;
  std::set<std::pair<std::size_t, std::size_t>> pieces;  // (offset, length)
  std::set<std::thread::id> threads;
};

std::size_t ReadInto(const std::string& file, std::size_t piece, std::size_t slices, Taken& taken) {
  return ReadFileInSlices(
      file, piece,
      [&](std::size_t size) {
        taken.sizes.push_back(size);
        taken.bytes.assign(size, '\0');
        taken.times_taken.assign(size, 0);
        return slices;
      },
      [&](std::size_t offset, const char* p, std::size_t n) {
        const std::lock_guard<std::mutex> hold(taken.lock);
        taken.bytes.replace(offset, n, p, n);
        for (std::size_t i = offset; i < offset + n; ++i) ++taken.times_taken[i];
        taken.pieces.emplace(offset, n);
        taken.threads.insert(std::this_thread::get_id());
      });
}

TEST(ReadFileInSlices, GivesTheSizeThenEveryByteOnceAtItsPlaceInWholePieces) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 + i / 256);
  struct Case {
    std::size_t file_size, piece, slices, threads;
  } cases[] = {
      {0, 4, 3, 0},      {1, 4, 1, 1},      {4, 4, 2, 1},       {5, 4, 2, 2},
      {1000, 1, 1, 1},   {1000, 333, 0, 1}, {1000, 333, 3, 3},  {1000, 333, 4, 4},
      {1000, 333, 9, 4}, {1000, 100, 3, 3}, {1000, 4096, 8, 1}, {999, 10, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.file_size) + " bytes in pieces of " + std::to_string(c.piece) +
                 ", " + std::to_string(c.slices) + " slices");
    const std::string file = dir.Write("f", bytes.substr(0, c.file_size));
    Taken taken;
    EXPECT_EQ(ReadInto(file, c.piece, c.slices, taken), c.file_size);
    EXPECT_EQ(taken.sizes, std::vector<std::size_t>{c.file_size});
    EXPECT_EQ(taken.bytes, bytes.substr(0, c.file_size));
    EXPECT_EQ(taken.times_taken, std::vector<int>(c.file_size, 1));
    for (const auto& [offset, n] : taken.pieces) {
      EXPECT_EQ(offset % c.piece, 0u) << offset;
      if (offset + n < c.file_size) {
        EXPECT_EQ(n, c.piece) << offset;  // only the last is short
      }
    }
    EXPECT_EQ(taken.threads.size(), c.threads);
  }
}

TEST(ReadFileInSlices, OneSliceGivesThePiecesInFileOrderOnTheCallingThread) {
  TempDir dir;
  const std::string file = dir.Write("f", std::string(1000, 'x'));
  std::vector<std::size_t> offsets;
  std::set<std::thread::id> threads;
  ReadFileInSlices(
      file, 64, [](std::size_t) { return 1; },
      [&](std::size_t offset, const char*, std::size_t) {
        offsets.push_back(offset);
        threads.insert(std::this_thread::get_id());
      });
  ASSERT_EQ(offsets.size(), 16u);
  for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_EQ(offsets[i], 64 * i);
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(ReadFileInSlices, AMissingFileOrAFolderIsAnErrorWithTheSystemsReason) {
  TempDir dir;
  const auto one = [](std::size_t) { return 1; };
  const auto ignore = [](std::size_t, const char*, std::size_t) {};
  EXPECT_THAT([&] { ReadFileInSlices(dir.File("missing"), 8, one, ignore); },
              testing::ThrowsMessage<FileError>(HasSubstr("No such file or directory")));
  EXPECT_THAT([&] { ReadFileInSlices(dir.path().string(), 8, one, ignore); },
              testing::ThrowsMessage<FileError>(HasSubstr("Is a directory")));
}

// A file cut short after its size was taken: the slices past the new end fail, the first
// of them is the error, and the caller's sized error stops the read before any piece.
TEST(ReadFileInSlices, AFileThatShrinksWhileBeingReadIsAnError) {
  TempDir dir;
  const std::string file = dir.Write("f", std::string(4000, 'y'));
  int pieces = 0;
  std::mutex lock;
  EXPECT_THAT(
      [&] {
        ReadFileInSlices(
            file, 100,
            [&](std::size_t) {
              if (::truncate(file.c_str(), 1500) != 0) throw std::runtime_error("truncate");
              return 4;
            },
            [&](std::size_t, const char*, std::size_t) {
              const std::lock_guard<std::mutex> hold(lock);
              ++pieces;
            });
      },
      testing::ThrowsMessage<FileError>(HasSubstr("became shorter while being read")));
  EXPECT_EQ(pieces, 15);  // the 1500 bytes left, and no more
}

// Errors thrown by take in several slices: the first slice's in file order reaches the
// caller, once every slice has ended; sized's error ends the read before any piece.
TEST(ReadFileInSlices, TheErrorOfTheFirstFailingSliceReachesTheCaller) {
  TempDir dir;
  const std::string file = dir.Write("f", std::string(4000, 'z'));
  const auto fail_from = [](std::size_t first) {
    return [first](std::size_t offset, const char*, std::size_t) {
      if (offset >= first) throw std::runtime_error("piece at " + std::to_string(offset));
    };
  };
  const auto four = [](std::size_t) { return 4; };
  EXPECT_THAT([&] { ReadFileInSlices(file, 100, four, fail_from(1000)); },
              testing::ThrowsMessage<std::runtime_error>("piece at 1000"));
  EXPECT_THAT([&] { ReadFileInSlices(file, 100, four, fail_from(2500)); },
              testing::ThrowsMessage<std::runtime_error>("piece at 2500"));
  bool took = false;
  EXPECT_THAT(
      [&] {
        ReadFileInSlices(
            file, 100, [](std::size_t) -> std::size_t { throw std::runtime_error("no room"); },
            [&](std::size_t, const char*, std::size_t) { took = true; });
      },
      testing::ThrowsMessage<std::runtime_error>("no room"));
  EXPECT_FALSE(took);
}

}  // namespace
}  // namespace platform
