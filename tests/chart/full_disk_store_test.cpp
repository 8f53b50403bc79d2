// A new store that does not fit on its disk leaves nothing behind. Regression: the demo
// store cut short stayed as an empty file, so every later start refused the default store
// as a foreign file; a new store from a template left its write-ahead log and index.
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
#include "support/temp_dir.h"

namespace chart_test {
namespace {

namespace fs = std::filesystem;

TEST(NewStoreOnAFullDisk, FailsAndLeavesNoFileBehind) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can mount the small file system";
  testing_support::TempDir dir;
  const std::string folder = dir.File("small");
  fs::create_directory(folder);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=24k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
  const std::pair<const char*, std::function<std::string(const std::string&)>> writers[] = {
      {"demo store", [](const std::string& p) { return demostore::WriteDemoStoreFile(p); }},
      {"template store",
       [](const std::string& p) {
         return chart::CreateStoreFromTemplate(p, "enterprise-2006", "4222");
       }},
  };
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second meets what the first left
      const std::string error = write(folder + "/store.db");
      EXPECT_NE(error, "");  // the store's text: "database or disk is full", "disk I/O error"
      EXPECT_TRUE(fs::is_empty(folder));
    }
  }
  ::umount2(folder.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace chart_test
