// The start of kjkm-host: which store the options open, and how start-up failures and the
// report command reach the person who ran it.
#include "apps/kjkm-host/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "apps/demostore/demo_store.h"
#include "platform/ScriptedMessageBox.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace kjkm_host {
namespace {

using testing::HasSubstr;
using testing_support::TempDir;

// Binary mode keeps the bytes exact, so a comparison shows any change to the file. A file that
// cannot be opened reads as an empty string, just as an empty file does.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the test in a fresh working folder, so the default store lands there.
class InFreshFolder : public ::testing::Test {
 protected:
  // The current folder is saved before the body changes it. The destructor body runs before the
  // members are destroyed, so the process has left the folder by the time dir_ goes.
  InFreshFolder() : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  ~InFreshFolder() override { std::filesystem::current_path(old_); }
  TempDir dir_;
  std::filesystem::path old_;
};

TEST_F(InFreshFolder, TheDefaultStoreIsCreatedAsTheDemoStoreOnFirstStartOnly) {
  // Options{} names no store, and kDefaultStore is a relative name, so it resolves inside the
  // fresh folder.
  const Store first = OpenStoreFor(Options{});
  ASSERT_EQ(first.error, "");
  EXPECT_TRUE(first.created);
  EXPECT_FALSE(first.read_only);
  EXPECT_TRUE(std::filesystem::exists(kDefaultStore));
  // The file now exists, so the second open must take it as it is and leave created false.
  const Store again = OpenStoreFor(Options{});
  ASSERT_EQ(again.error, "");
  EXPECT_FALSE(again.created);
}

TEST_F(InFreshFolder, ANamedStoreThatIsMissingIsAnErrorSayingHowToGetOne) {
  const Store s = OpenStoreFor(Options{.store = "mine.db"});
  EXPECT_EQ(s.database, nullptr);
  EXPECT_EQ(s.error,
            "there is no store mine.db; started without a store, kjkm-host creates the demo "
            "store demo-store.db in the working folder");
  // The failed open must not leave an empty mine.db behind, which a later start would find in
  // place of a missing store.
  EXPECT_FALSE(std::filesystem::exists("mine.db"));
}

TEST_F(InFreshFolder, AFileThatIsNoChartStoreIsRefusedAndLeftAsItWas) {
  // The two files fail at different steps. SQLite accepts an empty file as a database without
  // tables, so only the lookup of qvnkjkm fails; text is rejected as soon as the file is read as a
  // database.
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty.db", "", "empty.db is not a chart-of-accounts store: no such table: qvnkjkm"},
      {"notes.db", "科目 1001\n", "cannot open the store notes.db: file is not a database"},
  };
  for (const Case& c : cases) {
    // Written through dir_ but opened and read back by bare name; both mean the same file because
    // the working folder is dir_.
    dir_.Write(c.name, c.bytes);
    const Store s = OpenStoreFor(Options{.store = c.name});
    EXPECT_EQ(s.error, c.reason);
    EXPECT_EQ(Bytes(c.name), c.bytes);
    // Nor does the default store replace such a file.
    std::filesystem::copy_file(c.name, kDefaultStore,
                               std::filesystem::copy_options::overwrite_existing);
    // Without a named store a missing file is created, but here one exists under the default name,
    // so the open must report an error instead of writing the demo store over it.
    EXPECT_NE(OpenStoreFor(Options{}).error, "");
    EXPECT_EQ(Bytes(kDefaultStore), c.bytes);
  }
}

TEST_F(InFreshFolder, AFolderIsNoStore) {
  std::filesystem::create_directory("books.db");
  EXPECT_EQ(OpenStoreFor(Options{.store = "books.db"}).error,
            "books.db is a folder, not a store file");
  // The default name takes the same path: a folder there counts neither as a store nor as a
  // missing one, and the empty folder below shows that nothing was created inside it.
  std::filesystem::create_directory(kDefaultStore);
  EXPECT_EQ(OpenStoreFor(Options{}).error, "demo-store.db is a folder, not a store file");
  EXPECT_TRUE(std::filesystem::is_empty(kDefaultStore));
}

TEST(StartupError, GoesToStandardErrorAndForTheDesktopIntoAnErrorBox) {
  platform::ScriptedMessageBox boxes;
  boxes.Expect("there is no store x.db", platform::vbOK);
  // Routes message boxes to the script for this scope. It is declared after boxes, so it is
  // destroyed first and never refers to a dead script.
  platform::ScopedService<platform::MessageBoxBackend> use(boxes);
  std::ostringstream err;
  ReportStartupError("there is no store x.db", false, err);
  EXPECT_EQ(err.str(), "kjkm-host: there is no store x.db\n");
  // With the flag false the text goes to the stream alone; the box expected above is still unused
  // and serves the second call.
  EXPECT_TRUE(boxes.Shown().empty());
  ReportStartupError("there is no store x.db", true, err);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].style, platform::vbOKOnly + platform::vbCritical);
  EXPECT_EQ(boxes.Shown()[0].title, "kjkm-host");
}

}  // namespace
}  // namespace kjkm_host

namespace kjkm_host {
namespace {

// Sets HOME for the scope's lifetime.
class ScopedHome {
 public:
  // The old value is copied into saved_ before setenv runs, because the pointer from getenv may
  // not stay valid after the variable changes.
  explicit ScopedHome(const std::string& home) {
    if (const char* h = std::getenv("HOME")) saved_ = h;
    ::setenv("HOME", home.c_str(), 1);
  }
  ~ScopedHome() { ::setenv("HOME", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST(WorkFolder, IsTheStoresFolderOrTheHomeFolderWhenThatCannotBeWritten) {
  TempDir home, books;
  // Declared after home, so HOME is restored before the folder it names is destroyed.
  ScopedHome use_home(home.path().string());
  EXPECT_EQ(WorkFolderFor(books.File("a.db")), books.path().string());
  testing_support::ReadOnlyFolder read_only(
      [](const std::string& f) { ASSERT_EQ(demostore::WriteDemoStoreFile(f + "/store.db"), ""); });
  // Where the folder cannot be made read-only the fallback cannot be provoked, so the rest is
  // skipped; the writable case has been checked by then.
  if (!read_only.error().empty()) GTEST_SKIP() << read_only.error();
  EXPECT_EQ(WorkFolderFor(read_only.File("store.db")), home.path().string());
}

}  // namespace
}  // namespace kjkm_host
