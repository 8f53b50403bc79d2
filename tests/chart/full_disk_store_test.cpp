// A new store that does not fit on its disk, or whose folder cannot take it, leaves nothing
// behind. Regression: the demo store cut short stayed as an empty file, so every later start
// refused the default store as a foreign file; a new store from a template left its
// write-ahead log and index, or an empty file when the disk could not take its first page
// (every retry then said the file exists).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "apps/chart/new_store.h"
#include "apps/demostore/demo_store.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

namespace fs = std::filesystem;

// Mounts a tmpfs of size on a fresh folder for the test's lifetime.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& size) {
    fs::create_directory(folder_);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  const std::string& folder() const { return folder_; }
  const std::string& error() const { return error_; }

 private:
  testing_support::TempDir dir_;
  std::string folder_ = dir_.File("small");
  bool mounted_ = false;
  std::string error_;
};

TEST(NewStoreOnAFullDisk, FailsAndLeavesNoFileBehind) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount the small file system";
  const std::pair<const char*, std::function<std::string(const std::string&)>> writers[] = {
      {"demo store", [](const std::string& p) { return demostore::WriteDemoStoreFile(p); }},
      {"template store",
       [](const std::string& p) {
         return chart::CreateStoreFromTemplate(p, "enterprise-2006", "4222");
       }},
  };
  // One page: the new file cannot even take its header (the open fails); six pages: the
  // writing of the chart fails.
  for (const char* size : {"4k", "24k"}) {
    SmallDisk disk(size);
    if (!disk.error().empty()) GTEST_SKIP() << disk.error();
    for (const auto& [name, write] : writers) {
      SCOPED_TRACE(std::string(name) + " on " + size);
      for (int attempt = 0; attempt < 2; ++attempt) {  // the second meets what the first left
        const std::string error = write(disk.folder() + "/store.db");
        EXPECT_NE(error, "");  // the store's text: "database or disk is full", "disk I/O error"
        EXPECT_EQ(error.find("已存在"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_empty(disk.folder()));
      }
    }
  }
}

// A folder that is missing or cannot be written: the message names the folder and the
// system's reason, as SQLite's "unable to open database file" does not.
TEST(NewStoreInAFolderThatCannotTakeIt, NamesTheFolderAndWhy) {
  testing_support::TempDir dir;
  const std::string missing = dir.File("no/such");
  EXPECT_EQ(chart::CreateStoreFromTemplate(missing + "/s.db", "empty", "4222"),
            "无法建立账套 " + missing + "/s.db：unable to open database file: " + missing +
                ": No such file or directory");
  testing_support::ReadOnlyFolder read_only([](const std::string&) {});
  if (!read_only.error().empty()) GTEST_SKIP() << read_only.error();
  const std::string e = chart::CreateStoreFromTemplate(read_only.File("s.db"), "empty", "4222");
  EXPECT_THAT(e, testing::HasSubstr(": " + read_only.path() + ": "));
  EXPECT_THAT(e, testing::AnyOf(testing::HasSubstr("Read-only file system"),
                                testing::HasSubstr("Permission denied")));
  EXPECT_TRUE(fs::is_empty(read_only.path()));
}

}  // namespace
}  // namespace chart_test
