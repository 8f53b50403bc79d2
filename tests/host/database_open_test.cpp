// Opening a store file: nothing in an existing file changes until the caller writes, a
// missing file is created only on request, and a store that cannot be written is opened
// read-only (a write-ahead-log store in a read-only folder included).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "store_fixture.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace host_test {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The journal mode the file's header records: bytes 18 and 19 are 2 in write-ahead-log
// mode, 1 in the rollback-journal modes.
bool HeaderSaysWal(const std::string& path) {
  const std::string b = Bytes(path);
  return b.size() >= 20 && b[18] == 2 && b[19] == 2;
}

bool HasCompanionFiles(const std::string& path) {
  return fs::exists(path + "-wal") || fs::exists(path + "-shm") || fs::exists(path + "-journal");
}

// A store file with the accounts, in the given journal mode ("WAL" or "DELETE").
void WriteStore(const std::string& path, const std::string& journal_mode) {
  host::Database db;
  ASSERT_TRUE(db.Open(path, {.create = true})) << db.LastError().Description();
  Exec(db, "PRAGMA journal_mode = " + journal_mode);
  CreateAccounts(db);
}

TEST(DatabaseOpen, AnEmptyFileStaysEmptyWhenItHoldsNoStore) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("empty.db", "");
  {
    host::Database db;
    ASSERT_TRUE(db.Open(path)) << db.LastError().Description();
    db.CreateCommand("select count(*) from qvnkjkm").ExecuteScalar();
    EXPECT_EQ(db.LastError().Description(), "no such table: qvnkjkm");
  }
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_FALSE(HasCompanionFiles(path));
}

TEST(DatabaseOpen, AForeignStoreKeepsItsJournalModeAndBytes) {
  testing_support::TempDir dir;
  const std::string path = dir.File("foreign.db");
  WriteStore(path, "DELETE");
  const std::string before = Bytes(path);
  ASSERT_FALSE(HeaderSaysWal(path));
  {
    host::Database db;
    ASSERT_TRUE(db.Open(path)) << db.LastError().Description();
    EXPECT_FALSE(db.IsReadOnly());
    EXPECT_EQ(CountWithPrefix(db, ""), 7);
  }
  EXPECT_EQ(Bytes(path), before);
  EXPECT_FALSE(HasCompanionFiles(path));
}

TEST(DatabaseOpen, ATextFileIsRefusedAndLeftAsItWas) {
  testing_support::TempDir dir;
  const std::string text = "代码,名称\n1001,库存现金\n";
  const std::string path = dir.Write("chart.db", text);
  for (const bool create : {false, true}) {
    host::Database db;
    EXPECT_FALSE(db.Open(path, {.create = create}));
    EXPECT_EQ(db.LastError().Description(), "file is not a database");
    EXPECT_EQ(Bytes(path), text);
    EXPECT_FALSE(HasCompanionFiles(path));
  }
}

// Regression: a FIFO given as a store got "disk I/O error" (and, on a read-only medium,
// its read of the header waited for a writer for good); a folder "unable to open database
// file". Each is refused before anything is opened, saying what it is, and left as it is.
TEST(DatabaseOpen, ANameThatIsNoRegularFileIsRefusedSayingWhatItIs) {
  testing_support::TempDir dir;
  const std::string fifo = dir.File("pipe.db");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.File("folder.db");
  fs::create_directory(folder);
  const std::pair<std::string, std::string> cases[] = {
      {fifo, "a named pipe (FIFO)"}, {folder, "a folder"}, {"/dev/null", "a device"}};
  for (const auto& [path, kind] : cases) {
    for (const bool create : {false, true}) {
      SCOPED_TRACE(path + (create ? " (create)" : ""));
      host::Database db;
      EXPECT_FALSE(db.Open(path, {.create = create}));
      EXPECT_EQ(db.LastError().Description(), path + " is " + kind + ", not a store file");
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(DatabaseOpen, AMissingFileIsCreatedOnlyOnRequestAndThenInWalMode) {
  testing_support::TempDir dir;
  const std::string path = dir.File("new.db");
  host::Database db;
  EXPECT_FALSE(db.Open(path));
  EXPECT_EQ(db.LastError().Description(), "unable to open database file");
  EXPECT_FALSE(fs::exists(path));

  ASSERT_TRUE(db.Open(path, {.create = true})) << db.LastError().Description();
  EXPECT_FALSE(db.IsReadOnly());
  CreateAccounts(db);
  db.Close();
  EXPECT_TRUE(HeaderSaysWal(path));
}

TEST(DatabaseOpen, IsReadOnlyIsFalseWithNoStoreOpen) {
  host::Database db;
  EXPECT_FALSE(db.IsReadOnly());
  ASSERT_TRUE(db.Open(":memory:"));
  EXPECT_FALSE(db.IsReadOnly());
}

struct ReadOnlyCase {
  const char* journal_mode;
  const char* file_name;  // odd characters reach SQLite only inside a file name
  const char* label;
};

class ReadOnlyStore : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ReadOnlyStore, InAReadOnlyFolderIsReadAndEveryWriteFails) {
  const ReadOnlyCase c = GetParam();
  testing_support::ReadOnlyFolder folder(
      [&c](const std::string& f) { WriteStore(f + "/" + c.file_name, c.journal_mode); });
  if (!folder.error().empty()) GTEST_SKIP() << folder.error();
  const std::string path = folder.File(c.file_name);
  const std::string before = Bytes(path);

  host::Database db;
  ASSERT_TRUE(db.Open(path)) << db.LastError().Description();
  EXPECT_TRUE(db.IsReadOnly());
  EXPECT_EQ(CountWithPrefix(db, "1001"), 4);
  EXPECT_EQ(db.CreateCommand("delete from qvnkjkm where 科目ID = 7").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(), "attempt to write a readonly database");
  db.Close();
  EXPECT_EQ(Bytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    JournalModes, ReadOnlyStore,
    ::testing::Values(ReadOnlyCase{"WAL", "store.db", "Wal"},
                      ReadOnlyCase{"DELETE", "store.db", "Rollback"},
                      ReadOnlyCase{"WAL", "账套 a?mode=rw#%41.db", "WalOddName"},
                      ReadOnlyCase{"DELETE", "账套 a?mode=rw#%41.db", "RollbackOddName"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& info) { return info.param.label; });

}  // namespace
}  // namespace host_test
