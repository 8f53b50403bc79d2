// A report or export written over a store. Regression: `--report books.db`, `--report S
// --store S`, `--export s.csv --store s.csv` and a symbolic link to the store wrote over it
// with exit 0.
#include "apps/kjkm-host/store_target.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/chart_commands.h"
#include "apps/kjkm-host/startup.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace kjkm_host {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class StoreTarget : public ::testing::Test {
 protected:
  StoreTarget() {
    EXPECT_EQ(demostore::WriteDemoStoreFile(store_), "");
    EXPECT_EQ(demostore::WriteDemoStoreFile(other_store_), "");
  }
  testing_support::TempDir dir_;
  std::string store_ = dir_.File("books.db");
  std::string other_store_ = dir_.File("other.db");
};

TEST_F(StoreTarget, TheStoreItsFilesAndAnySqliteFileAreRefused) {
  fs::create_symlink(store_, dir_.File("link.rtf"));
  fs::create_symlink(store_ + "-wal", dir_.File("wal-link.csv"));  // dangling: no log yet
  fs::create_hard_link(store_, dir_.File("hard.rtf"));
  const std::string same = "它就是正在读取的账套 " + store_;
  struct Case {
    std::string target;
    std::string why;  // "" : may be written
  };
  const Case cases[] = {
      {store_, same},
      {dir_.File("./sub/../books.db"), same},
      {dir_.File("link.rtf"), same},
      {dir_.File("hard.rtf"), same},
      {store_ + "-wal", "它是 SQLite 为账套 " + store_ + " 保留的 -wal 文件"},
      {store_ + "-shm", "它是 SQLite 为账套 " + store_ + " 保留的 -shm 文件"},
      {store_ + "-journal", "它是 SQLite 为账套 " + store_ + " 保留的 -journal 文件"},
      {dir_.File("wal-link.csv"), "它是 SQLite 为账套 " + store_ + " 保留的 -wal 文件"},
      {other_store_, "它是一个账套文件（SQLite 数据库），不会被覆盖"},
      {dir_.Write("notes.csv", "1001,现金\n"), ""},
      {dir_.Write("short", "SQLite"), ""},
      {dir_.File("new.rtf"), ""},
      {dir_.File("books.db.rtf"), ""},
  };
  fs::create_directory(dir_.File("sub"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(StoreTargetProblem(store_, c.target),
              c.why.empty() ? "" : "不能写入 " + c.target + "：" + c.why);
  }
}

TEST_F(StoreTarget, AServerStoreHasNoFilesButSqliteFilesAreStillRefused) {
  const std::string server = "postgresql://u@h:5432/d";
  EXPECT_THAT(StoreTargetProblem(server, store_), HasSubstr("它是一个账套文件"));
  EXPECT_EQ(StoreTargetProblem(server, dir_.File("d.rtf")), "");
  EXPECT_EQ(StoreTargetProblem(":memory:", dir_.File(":memory:")), "");
}

TEST_F(StoreTarget, AFifoIsNotReadToLookForAStore) {
  const std::string fifo = dir_.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(StoreTargetProblem(store_, fifo), "");  // returns at once: no writer is waited for
}

// The commands refuse such a target with exit 2 and leave every file as it was.
TEST_F(StoreTarget, TheReportAndExportCommandsExitTwoAndChangeNothing) {
  const std::string before = platform::ReadWholeFile(store_);
  fs::create_symlink(store_, dir_.File("link.csv"));
  for (const std::string& target : {store_, dir_.File("link.csv"), other_store_}) {
    SCOPED_TRACE(target);
    const std::string other_before = platform::ReadWholeFile(other_store_);
    std::ostringstream out, err;
    EXPECT_EQ(RunReportCommand({.store = store_, .report = target}, out, err), kExitUsage);
    EXPECT_EQ(RunChartCommand({.store = store_, .export_file = target}, out, err), kExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "kjkm-host: " + StoreTargetProblem(store_, target) +
                             "\nkjkm-host: " + StoreTargetProblem(store_, target) + "\n");
    EXPECT_EQ(platform::ReadWholeFile(store_), before);
    EXPECT_EQ(platform::ReadWholeFile(other_store_), other_before);
  }
}

// With no store named, the default store is the one read: a report over its name is
// refused even when this run is the one that creates it.
TEST(StoreTargetOfTheDefaultStore, IsRefusedToo) {
  testing_support::TempDir dir;
  const fs::path old = fs::current_path();
  fs::current_path(dir.path());
  std::ostringstream out, err;
  EXPECT_EQ(RunReportCommand({.report = kDefaultStore}, out, err), kExitUsage);
  EXPECT_THAT(err.str(), HasSubstr("它就是正在读取的账套 demo-store.db"));
  host::Database db;
  EXPECT_TRUE(db.Open(kDefaultStore));  // still a store
  fs::current_path(old);
}

}  // namespace
}  // namespace kjkm_host
