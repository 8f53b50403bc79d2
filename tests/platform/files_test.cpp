// Whole-file reads, folders, and files replaced through a temporary file.
#include "platform/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing_support::TempDir;

// The names of the entries in `dir`, sorted.
std::vector<std::string> Entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FileError& e) {
    return e.what();
  }
  return "no FileError";
}

TEST(ReadWholeFile, ReturnsEveryByteOfTheFile) {
  TempDir dir;
  const std::string bytes("a\0b\xFF\r\n\x80", 7);
  EXPECT_EQ(ReadWholeFile(dir.Write("f.bin", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(dir.Write("empty", "")), "");
}

TEST(ReadWholeFile, AsksForThePlaceOnceWithTheSize) {
  TempDir dir;
  const std::string file = dir.Write("f", "12345");
  std::vector<std::size_t> asked;
  char buffer[8] = {};
  const std::size_t n = ReadWholeFileInto(file, [&](std::size_t size) {
    asked.push_back(size);
    return buffer + 2;
  });
  EXPECT_EQ(n, 5u);
  EXPECT_THAT(asked, testing::ElementsAre(5u));
  EXPECT_EQ(std::string(buffer + 2, 5), "12345");
}

TEST(ReadWholeFile, MissingFileOrFolderIsAnErrorNamingThePath) {
  TempDir dir;
  const std::string missing = dir.File("missing.png");
  EXPECT_THAT(MessageOf([&] { ReadWholeFile(missing); }),
              HasSubstr("cannot open file \"" + missing + "\": No such file"));
  EXPECT_THAT(MessageOf([&] { ReadWholeFile(dir.path().string()); }),
              HasSubstr("cannot read file"));
}

TEST(CreateFolder, CreatesOnceAndAcceptsAnExistingFolder) {
  TempDir dir;
  const std::string folder = dir.File("selfbb");
  EXPECT_FALSE(FolderExists(folder));
  CreateFolder(folder);
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_NO_THROW(CreateFolder(folder));
}

TEST(CreateFolder, FailsUnderAMissingParentOrOnAFileName) {
  TempDir dir;
  EXPECT_THAT(MessageOf([&] { CreateFolder(dir.File("no/such")); }),
              HasSubstr("cannot create folder"));
  const std::string file = dir.Write("taken", "x");
  EXPECT_THAT(MessageOf([&] { CreateFolder(file); }), HasSubstr("File exists"));
  EXPECT_FALSE(FolderExists(file));
}

TEST(WriteFileReplacing, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempDir dir;
  const std::string file = dir.File("out.rtf");
  WriteFileReplacing(file, "first version, longer");
  EXPECT_EQ(ReadWholeFile(file), "first version, longer");
  WriteFileReplacing(file, "second");
  EXPECT_EQ(ReadWholeFile(file), "second");
  EXPECT_THAT(Entries(dir), testing::ElementsAre("out.rtf"));
}

TEST(WriteFileReplacing, NewFileFollowsUmaskAndReplacedFileKeepsItsMode) {
  TempDir dir;
  const mode_t old_mask = ::umask(022);
  const std::string fresh = dir.File("new");
  WriteFileReplacing(fresh, "x");
  ::umask(old_mask);
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  const std::string kept = dir.Write("kept", "old");
  ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
  WriteFileReplacing(kept, "new");
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteFileReplacing, MissingFolderIsAnErrorNamingTheTarget) {
  TempDir dir;
  const std::string target = dir.File("no-folder/out.rtf");
  EXPECT_THAT(MessageOf([&] { WriteFileReplacing(target, "x"); }),
              HasSubstr("cannot create file \"" + target + "\": No such file"));
}

TEST(WriteFileReplacing, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const std::string target = dir.File("busy");
  std::filesystem::create_directory(target);
  dir.Write("busy/inside", "kept");
  EXPECT_THAT(MessageOf([&] { WriteFileReplacing(target, "x"); }),
              HasSubstr("cannot write file \"" + target + "\""));
  EXPECT_EQ(ReadWholeFile(dir.File("busy/inside")), "kept");
  EXPECT_THAT(Entries(dir), testing::ElementsAre("busy"));
}

// Limits the size of files this process may write, for the scope's lifetime.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(WriteFileReplacing, FailedWriteLeavesTheEarlierFileIntact) {
  TempDir dir;
  const std::string target = dir.Write("report.rtf", "earlier");
  {
    FileSizeLimit limit(16);
    EXPECT_THAT(MessageOf([&] { WriteFileReplacing(target, std::string(4096, 'x')); }),
                HasSubstr("cannot write file \"" + target + "\": File too large"));
  }
  EXPECT_EQ(ReadWholeFile(target), "earlier");
  EXPECT_THAT(Entries(dir), testing::ElementsAre("report.rtf"));
}

TEST(WriteTextFileCp936, WritesCodePage936AndUsesTheFallback) {
  TempDir dir;
  const std::string file = dir.File("t.txt");
  WriteTextFileCp936(file, "中A\r\n");
  EXPECT_EQ(ReadWholeFile(file),
            "\xD6\xD0"
            "A\r\n");
  WriteTextFileCp936(file, "x😀");
  EXPECT_EQ(ReadWholeFile(file), "x?");
  WriteTextFileCp936(file, "x😀", [](char32_t cp, std::string& out) {
    out += "\\u" + std::to_string(static_cast<int>(cp)) + "??";
  });
  EXPECT_EQ(ReadWholeFile(file), "x\\u128512??");
}

}  // namespace
}  // namespace platform
