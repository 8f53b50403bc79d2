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
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace kjkm_host {
namespace {

using testing::HasSubstr;
using testing_support::TempDir;

// Binary mode and stream buffer iterators keep every byte, white space included. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the test in a fresh working folder, so the default store lands there.
class InFreshFolder : public ::testing::Test {
 protected:
  // The old folder is read in the initialiser list, before the body changes it.
  InFreshFolder() : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  // The body of a destructor runs before the members go, so the process has left dir_ by the time
  // dir_ is destroyed.
  ~InFreshFolder() override { std::filesystem::current_path(old_); }
  TempDir dir_;
  std::filesystem::path old_;
};

TEST_F(InFreshFolder, TheDefaultStoreIsCreatedAsTheDemoStoreOnFirstStartOnly) {
  const Store first = OpenStoreFor(Options{});
  ASSERT_EQ(first.error, "");
  EXPECT_TRUE(first.created);
  EXPECT_FALSE(first.read_only);
  EXPECT_TRUE(std::filesystem::exists(kDefaultStore));
  // The same options now find the file made above, while the first Store is still in scope.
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
  // A mistyped name must not leave a new file behind.
  EXPECT_FALSE(std::filesystem::exists("mine.db"));
}

TEST_F(InFreshFolder, AFileThatIsNoChartStoreIsRefusedAndLeftAsItWas) {
  // The two files fail at different points. SQLite takes a file of no bytes for an empty database,
  // so that one opens and fails on the missing table; the text file is rejected as no database at
  // all.
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty.db", "", "empty.db is not a chart-of-accounts store: no such table: qvnkjkm"},
      {"notes.db", "科目 1001\n", "cannot open the store notes.db: file is not a database"},
  };
  for (const Case& c : cases) {
    dir_.Write(c.name, c.bytes);
    const Store s = OpenStoreFor(Options{.store = c.name});
    EXPECT_EQ(s.error, c.reason);
    // For empty.db this also shows that no database header or table was written into it.
    EXPECT_EQ(Bytes(c.name), c.bytes);
    // Nor does the default store replace such a file.
    std::filesystem::copy_file(c.name, kDefaultStore,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(OpenStoreFor(Options{}).error, "");
    EXPECT_EQ(Bytes(kDefaultStore), c.bytes);
  }
}

TEST_F(InFreshFolder, AFolderIsNoStore) {
  std::filesystem::create_directory("books.db");
  EXPECT_EQ(OpenStoreFor(Options{.store = "books.db"}).error,
            "books.db is a folder, not a store file");
  // A folder under the default name counts as something already there: it gives an error, not a
  // new demo store.
  std::filesystem::create_directory(kDefaultStore);
  EXPECT_EQ(OpenStoreFor(Options{}).error, "demo-store.db is a folder, not a store file");
  EXPECT_TRUE(std::filesystem::is_empty(kDefaultStore));
}

TEST(StartupError, GoesToStandardError) {
  std::ostringstream err;
  ReportStartupError("there is no store x.db", err);
  EXPECT_EQ(err.str(), "kjkm-host: there is no store x.db\n");
}

// Regression: a usage error under the offscreen platform (a run from a script) waited in
// a message box no one could see.
TEST(StartupError, IsShownInABoxOnlyForAStartFromADesktopWithoutATerminal) {
  // In the three variables nullptr means unset, while "" means set but empty; the last case
  // expects an empty display to count as none.
  struct Case {
    const char* display;
    const char* wayland;
    const char* platform;
    bool terminal;
    bool box;
  };
  // A box needs a display of either kind, no terminal, and a platform that draws on a screen. The
  // rows with ":0" change one condition at a time: xcb still gives a box, while a terminal,
  // offscreen or minimal each rule it out.
  const Case cases[] = {
      {":0", nullptr, nullptr, false, true},
      {nullptr, "wayland-0", nullptr, false, true},
      {":0", nullptr, "xcb", false, true},
      {":0", nullptr, nullptr, true, false},
      {":0", nullptr, "offscreen", false, false},
      {":0", nullptr, "minimal", false, false},
      {nullptr, nullptr, "offscreen", false, false},
      {nullptr, nullptr, nullptr, false, false},
      {"", "", nullptr, false, false},
  };
  // Every case sets or unsets all three variables, so nothing carries over from the case before.
  const auto put = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  // The values are copied into kept because a later setenv may invalidate the pointer getenv
  // returned. saved[i] points into that copy, or stays null for a variable that was unset, so that
  // put unsets it again.
  const char* saved[3] = {};
  std::string kept[3];
  const char* names[3] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  for (int i = 0; i < 3; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = (kept[i] = v).c_str();
  for (const Case& c : cases) {
    put("DISPLAY", c.display);
    put("WAYLAND_DISPLAY", c.wayland);
    put("QT_QPA_PLATFORM", c.platform);
    // EXPECT rather than ASSERT: a failing case must not leave the function before the environment
    // is put back below.
    EXPECT_EQ(StartedFromDesktop(c.terminal), c.box)
        << (c.display ? c.display : "-") << " " << (c.platform ? c.platform : "-") << " "
        << c.terminal;
  }
  for (int i = 0; i < 3; ++i) put(names[i], saved[i]);
}

}  // namespace
}  // namespace kjkm_host

namespace kjkm_host {
namespace {

// Sets HOME for the scope's lifetime.
class ScopedHome {
 public:
  // The old value is copied before setenv replaces it, since the pointer from getenv need not
  // outlive that call.
  explicit ScopedHome(const std::string& home) {
    if (const char* h = std::getenv("HOME")) saved_ = h;
    ::setenv("HOME", home.c_str(), 1);
  }
  ~ScopedHome() { ::setenv("HOME", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// The same HOME serves both halves: the first store's folder can be written and wins over it, the
// second cannot and gives way to it.
TEST(WorkFolder, IsTheStoresFolderOrTheHomeFolderWhenThatCannotBeWritten) {
  TempDir home, books;
  // Declared after the folders, so HOME is put back before the folder it names is destroyed.
  ScopedHome use_home(home.path().string());
  EXPECT_EQ(WorkFolderFor(books.File("a.db")), books.path().string());
  // The store is written by a callback handed to the helper. The lambda returns nothing, which
  // ASSERT_EQ requires.
  testing_support::ReadOnlyFolder read_only(
      [](const std::string& f) { ASSERT_EQ(demostore::WriteDemoStoreFile(f + "/store.db"), ""); });
  // Where no read-only folder can be set up, the rest is skipped with the helper's reason; the
  // check on the writable folder has already run.
  if (!read_only.error().empty()) GTEST_SKIP() << read_only.error();
  EXPECT_EQ(WorkFolderFor(read_only.File("store.db")), home.path().string());
}

}  // namespace
}  // namespace kjkm_host
