// Whole-file reads, folders, and files replaced through a temporary file.
#include "platform/files.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing_support::FileSizeLimit;
using testing_support::TempDir;

// The names of the entries in `dir`, sorted.
std::vector<std::string> Entries(const TempDir& dir) {
  // A directory iterator gives no fixed order, so the names are sorted to let ElementsAre compare
  // them one by one. Subfolders are listed but not entered.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs `f` and returns the text of the FileError it throws. If nothing is thrown, the fixed text
// "no FileError" comes back and fails the caller's match with a readable message. Exceptions of
// other types pass through to the test.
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
  // The length 7 is given because the text holds a zero byte; without it the string would end
  // after "a".
  const std::string bytes("a\0b\xFF\r\n\x80", 7);
  EXPECT_EQ(ReadWholeFile(dir.Write("f.bin", bytes)), bytes);
  EXPECT_EQ(ReadWholeFile(dir.Write("empty", "")), "");
}

TEST(ReadWholeFile, AsksForThePlaceOnceWithTheSize) {
  TempDir dir;
  const std::string file = dir.Write("f", "12345");
  std::vector<std::size_t> asked;
  char buffer[8] = {};
  // The callback gets the file's size and returns where the bytes should go. Returning buffer + 2
  // shows that the reader uses this very pointer; 2 + 5 bytes fit in the 8 of the buffer.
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
  // A folder gets the "cannot read" wording, while the missing file above fails with "cannot
  // open".
  EXPECT_THAT(MessageOf([&] { ReadWholeFile(dir.path().string()); }),
              HasSubstr("cannot read file"));
}

// Regression: a FIFO given as a file to read (a chart to import, a picture) blocked the
// open for good, and a device read as an empty file. Both readers refuse them at once; a
// read that still waits is released by opening the FIFO for writing, and fails.
TEST(ReadWholeFile, AFifoOrADeviceIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir.File("pipe.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Both ways of reading go through the same cases, so neither can lose the check for a regular
  // file. The contents are dropped, since each read is expected to throw.
  const std::function<void(const std::string&)> readers[] = {
      [](const std::string& p) { ReadWholeFile(p); },
      [](const std::string& p) {
        ReadFileInSlices(
            p, 16, [](std::size_t) { return 1; }, [](std::size_t, const char*, std::size_t) {});
      },
  };
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "it is a named pipe (FIFO), not a regular file"},
      {"/dev/null", "it is a device, not a regular file"},
  };
  for (const auto& read : readers) {
    for (const auto& [path, reason] : cases) {
      SCOPED_TRACE(path);
      // The read runs on its own thread so that a blocked open cannot hang the test. A future from
      // std::async also waits in its destructor, so a stuck read has to be released before the
      // loop moves on.
      auto message = std::async(std::launch::async, [&] { return MessageOf([&] { read(path); }); });
      if (message.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Opening the write end wakes a reader blocked in open, and closing it gives that reader
        // the end of the file. O_NONBLOCK keeps this open from waiting itself when no reader is
        // there.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the read waited on " << path;
      }
      EXPECT_EQ(message.get(), "cannot read file \"" + path + "\": " + reason);
    }
  }
}

TEST(CreateFolder, CreatesOnceAndAcceptsAnExistingFolder) {
  TempDir dir;
  const std::string folder = dir.File("selfbb");
  EXPECT_FALSE(FolderExists(folder));
  CreateFolder(folder);
  EXPECT_TRUE(FolderExists(folder));
  // A second call on the same path is no error, so callers need not test for the folder first.
  EXPECT_NO_THROW(CreateFolder(folder));
}

TEST(CreateFolder, FailsUnderAMissingParentOrOnAFileName) {
  TempDir dir;
  // Only the last part of the path is created: with "no" missing, "no/such" fails.
  EXPECT_THAT(MessageOf([&] { CreateFolder(dir.File("no/such")); }),
              HasSubstr("cannot create folder"));
  const std::string file = dir.Write("taken", "x");
  // An existing entry is accepted only if it is a folder. A regular file of that name is an error,
  // and FolderExists says false for it.
  EXPECT_THAT(MessageOf([&] { CreateFolder(file); }), HasSubstr("File exists"));
  EXPECT_FALSE(FolderExists(file));
}

TEST(WriteFileReplacing, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempDir dir;
  const std::string file = dir.File("out.rtf");
  // The first text is longer than the second on purpose: if the file were overwritten in place
  // without being cut, the tail of the first would remain.
  WriteFileReplacing(file, "first version, longer");
  EXPECT_EQ(ReadWholeFile(file), "first version, longer");
  WriteFileReplacing(file, "second");
  EXPECT_EQ(ReadWholeFile(file), "second");
  EXPECT_THAT(Entries(dir), testing::ElementsAre("out.rtf"));
}

// A file written in pieces replaces the target only at its commit; one left uncommitted
// (a writer that failed half-way) leaves the old file and no temporary file behind.
TEST(ReplacingFile, PiecesReplaceTheTargetOnlyAtTheCommit) {
  TempDir dir;
  const std::string file = dir.Write("out.csv", "old");
  {
    // The block ends without a Commit, so the destructor has to drop the pieces and the temporary
    // file.
    ReplacingFile half(file);
    half.Append("new, ");
    EXPECT_EQ(ReadWholeFile(file), "old");
  }
  EXPECT_EQ(ReadWholeFile(file), "old");
  EXPECT_THAT(Entries(dir), testing::ElementsAre("out.csv"));
  ReplacingFile whole(file);
  whole.Append("new, ");
  whole.Append("in pieces");
  whole.Commit();
  EXPECT_EQ(ReadWholeFile(file), "new, in pieces");
  EXPECT_THAT(Entries(dir), testing::ElementsAre("out.csv"));
  // Commit ends the writer's use; a later Append throws instead of changing the finished file.
  EXPECT_THROW(whole.Append("more"), FileError);
}

TEST(WriteFileReplacing, NewFileFollowsUmaskAndReplacedFileKeepsItsMode) {
  TempDir dir;
  // The umask is fixed so that the mode is predictable: 0666 without the bits of 022 is 0644. It
  // belongs to the whole process, so it is put back right after the write.
  const mode_t old_mask = ::umask(022);
  const std::string fresh = dir.File("new");
  WriteFileReplacing(fresh, "x");
  ::umask(old_mask);
  struct stat st {};
  ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  const std::string kept = dir.Write("kept", "old");
  // Under a umask of 022 a new file would get 0644, so 0600 after the write shows that the mode
  // was taken from the replaced file.
  ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
  WriteFileReplacing(kept, "new");
  ASSERT_EQ(::stat(kept.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(WriteFileReplacing, MissingFolderIsAnErrorNamingTheTarget) {
  TempDir dir;
  const std::string target = dir.File("no-folder/out.rtf");
  // The message has to name the path the caller gave, not that of a temporary file.
  EXPECT_THAT(MessageOf([&] { WriteFileReplacing(target, "x"); }),
              HasSubstr("cannot create file \"" + target + "\": No such file"));
}

TEST(WriteFileReplacing, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const std::string target = dir.File("busy");
  // The target is a folder with a file in it. Whatever step fails, the file inside must survive
  // and nothing may be left beside the folder. Only the start of the message is checked here.
  std::filesystem::create_directory(target);
  dir.Write("busy/inside", "kept");
  EXPECT_THAT(MessageOf([&] { WriteFileReplacing(target, "x"); }),
              HasSubstr("cannot write file \"" + target + "\""));
  EXPECT_EQ(ReadWholeFile(dir.File("busy/inside")), "kept");
  EXPECT_THAT(Entries(dir), testing::ElementsAre("busy"));
}

TEST(WriteFileReplacing, FailedWriteLeavesTheEarlierFileIntact) {
  TempDir dir;
  const std::string target = dir.Write("report.rtf", "earlier");
  {
    // With 16 bytes allowed, writing 4096 fails part of the way. The limit is confined to this
    // block, so the checks after it run without it.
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
  // The literal is split because A is a hex digit: written together, "\xD0A" would be read as one
  // escape.
  EXPECT_EQ(ReadWholeFile(file),
            "\xD6\xD0"
            "A\r\n");
  // Code page 936 has no form for this character, and without a fallback it becomes a single "?".
  WriteTextFileCp936(file, "x😀");
  EXPECT_EQ(ReadWholeFile(file), "x?");
  // The fallback appends its own text in place of the character. U+1F600 is 128512 in decimal,
  // hence the digits expected below.
  WriteTextFileCp936(file, "x😀", [](char32_t cp, std::string& out) {
    out += "\\u" + std::to_string(static_cast<int>(cp)) + "??";
  });
  EXPECT_EQ(ReadWholeFile(file), "x\\u128512??");
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

using testing::HasSubstr;
using testing_support::TempDir;
namespace fs = std::filesystem;

// Goes by the effective user, which decides what the system permits. Tests use it to skip what
// needs root and to pick the error they expect.
bool IsRoot() { return ::geteuid() == 0; }

TEST(WriteFileReplacing, WritesThroughSymbolicLinksAndKeepsThem) {
  struct Case {
    const char* label;
    // Each case builds its links in a fresh folder. The returned path is where the bytes must
    // land, while the write itself goes to link.rtf.
    std::function<std::string(const TempDir&)> link;  // makes the link, returns the target
  } cases[] = {
      {"to a file",
       [](const TempDir& d) {
         fs::create_symlink(d.Write("real.rtf", "old"), d.File("link.rtf"));
         return d.File("real.rtf");
       }},
      {"dangling",
       [](const TempDir& d) {
         // The file the link points to does not exist yet, so the write has to create it there.
         fs::create_symlink(d.File("not-yet.rtf"), d.File("link.rtf"));
         return d.File("not-yet.rtf");
       }},
      {"relative, into another folder, through a second link",
       [](const TempDir& d) {
         fs::create_directory(d.File("reports"));
         d.Write("reports/real.rtf", "old");
         // A relative link is resolved from the folder that holds it: link.rtf leads to
         // reports/middle.rtf, whose "real.rtf" then means reports/real.rtf. Resolving it from the
         // top folder would create a second file there.
         fs::create_symlink("reports/middle.rtf", d.File("link.rtf"));
         fs::create_symlink("real.rtf", d.File("reports/middle.rtf"));
         return d.File("reports/real.rtf");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    const std::string target = c.link(dir);
    WriteFileReplacing(dir.File("link.rtf"), "new report");
    // Renaming a temporary file onto the link itself would turn it into a regular file and leave
    // the real target old.
    EXPECT_TRUE(fs::is_symlink(dir.File("link.rtf")));
    EXPECT_EQ(ReadWholeFile(target), "new report");
    EXPECT_EQ(ReadWholeFile(dir.File("link.rtf")), "new report");
    // The search goes into subfolders because a temporary file may lie beside the link's target.
    // rfind with position 0 matches only at the start of the name, so npos means the name has no
    // ".tmp" prefix.
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().rfind(".tmp", 0), std::string::npos) << e.path();
  }
}

TEST(WriteFileReplacing, RefusesATargetThatIsNoRegularFileAndLeavesIt) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  fs::create_directory(dir.File("folder"));
  fs::create_symlink(dir.File("pipe"), dir.File("link-to-pipe"));
  struct Case {
    std::string name;
    const char* kind;
  } cases[] = {{"pipe", "a named pipe (FIFO)"},
               {"folder", "a folder"},
               {"link-to-pipe", "a named pipe (FIFO)"}};
  // The kind reported for link-to-pipe is that of the pipe: links are followed before the target
  // is judged. The message still names the path as given.
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    EXPECT_EQ(MessageOf([&] { WriteFileReplacing(path, "x"); }),
              "cannot write file \"" + path + "\": it is " + c.kind +
                  ", not a regular file, and is left as it is");
  }
  EXPECT_TRUE(fs::is_fifo(dir.File("pipe")));
  EXPECT_TRUE(fs::is_directory(dir.File("folder")));
  EXPECT_TRUE(fs::is_symlink(dir.File("link-to-pipe")));
  // All three entries remain, and no temporary file has joined them.
  EXPECT_THAT(Entries(dir), testing::ElementsAre("folder", "link-to-pipe", "pipe"));
}

TEST(WriteFileReplacing, RefusesADeviceNode) {
  if (!IsRoot()) GTEST_SKIP() << "only root can make a device node";
  TempDir dir;
  // The node is made in the test's own folder, so a write that wrongly replaced it would not harm
  // the system's devices.
  const std::string node = dir.File("null");
  ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  EXPECT_THAT(MessageOf([&] { WriteFileReplacing(node, "x"); }), HasSubstr("it is a device"));
  EXPECT_TRUE(fs::is_character_file(node));
}

TEST(WriteFileReplacing, AReplacedFileKeepsItsOwner) {
  if (!IsRoot()) GTEST_SKIP() << "only root can give a file to another user";
  TempDir dir;
  const std::string file = dir.Write("theirs.rtf", "old");
  // A file newly made by root would belong to root, so these ids survive only if the writer
  // carries them over to the replacement.
  ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  WriteFileReplacing(file, "new");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST(WriteFileReplacing, FailuresGiveTheSystemsReason) {
  TempDir dir;
  const std::string file = dir.Write("plain", "x");
  // The two links point at each other, so following either one never reaches a file.
  fs::create_symlink("loop-b", dir.File("loop-a"));
  fs::create_symlink("loop-a", dir.File("loop-b"));
  // Each path fails for a different reason: a missing folder, a regular file used as a folder, a
  // name of 256 bytes where 255 is the usual limit, and a circle of links. The system's own text
  // must follow the quoted path.
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir.File("no-folder/r.rtf"), "No such file or directory"},
      {file + "/r.rtf", "Not a directory"},
      {dir.File(std::string(256, 'n')), "File name too long"},
      {dir.File("loop-a"), "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(MessageOf([&] { WriteFileReplacing(c.path, "x"); }),
                HasSubstr("\"" + c.path + "\": " + c.reason));
  }
}

TEST(WriteFileReplacing, ANameAsLongAsNamesMayBeIsWritten) {
  TempDir dir;
  // At 255 bytes the name has no room to grow, so a temporary name made by adding to the target's
  // name would be too long.
  const std::string longest = dir.File(std::string(255, 'n'));
  WriteFileReplacing(longest, "x");
  EXPECT_EQ(ReadWholeFile(longest), "x");
}

TEST(WriteFileReplacing, AReadOnlyFolderGivesItsReason) {
  // The callback puts r.rtf into the folder before it becomes read-only. If the folder could not
  // be set up, error() says why and the test is skipped.
  testing_support::ReadOnlyFolder folder(
      [](const std::string& f) { std::ofstream(f + "/r.rtf") << "old"; });
  if (!folder.error().empty()) GTEST_SKIP() << folder.error();
  const std::string target = folder.File("r.rtf");
  // Permission bits do not stop root, so for root the refusal must come from a read-only file
  // system, and the expected reason depends on the user.
  EXPECT_THAT(MessageOf([&] { WriteFileReplacing(target, "x"); }),
              HasSubstr("\"" + target +
                        "\": " + (IsRoot() ? "Read-only file system" : "Permission denied")));
  EXPECT_EQ(ReadWholeFile(target), "old");
}

TEST(WriteFileReplacing, AFullDiskGivesItsReasonAndKeepsTheOldFile) {
  if (!IsRoot()) GTEST_SKIP() << "only root can mount the small file system";
  TempDir dir;
  const std::string folder = dir.File("small");
  fs::create_directory(folder);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  const std::string target = folder + "/r.rtf";
  // The temporary stream closes at the end of the statement, so "old" is in the file before the
  // large write starts.
  std::ofstream(target) << "old";
  // 1 << 20 bytes are 1 MiB, sixteen times the 64k of the mounted file system, so the space runs
  // out during the write.
  EXPECT_THAT(MessageOf([&] { WriteFileReplacing(target, std::string(1 << 20, 'x')); }),
              HasSubstr("\"" + target + "\": No space left on device"));
  EXPECT_EQ(ReadWholeFile(target), "old");
  // One entry means that only r.rtf is left and the partly written temporary file is gone. The
  // checks after the mount are EXPECTs, so a failed one still lets the unmount below run.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  ::umount2(folder.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace platform
