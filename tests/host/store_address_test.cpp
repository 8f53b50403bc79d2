// Which stores are servers and how a store is named. Regression: a libpq key-word string
// without "service=" ("host=h dbname=d password=…") was taken for an SQLite file named after
// it, password included.
#include "host/store_address.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace host {
namespace {

TEST(StoreAddress, EveryKeyWordStringIsAServerAndOtherTextsArePaths) {
  struct Case {
    std::string store;
    bool server;
  };
  const Case cases[] = {
      {"postgresql://u:pw@h/d", true},
      {"postgres://h/d", true},
      {"service=books", true},
      {"host=db.example dbname=chart password=s3cret", true},
      {"dbname=chart", true},
      {"password=s3cret", true},
      {"  host = /run/postgresql  dbname = chart", true},  // a socket folder has a '/'
      {"user=kjkm sslmode=require", true},
      {"host=h nosuchword=1", true},  // libpq refuses it, naming the word: no file either
      {"books.db", false},
      {":memory:", false},
      {"", false},
      {"a=b.db", false},  // no key word of libpq
      {"=x", false},
      {"./dbname=chart", false},
      {"books/host=h.db", false},
      {"/tmp/password=x.db", false},
      {"Host=h", false},  // key words are lower case
      {"postgresql:/h/d", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsServerAddress(c.store), c.server) << c.store;
}

TEST(StoreAddress, AnExistingFileWhoseNameLooksLikeAKeyWordStringStaysAFile) {
  testing_support::TempDir dir;
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  EXPECT_TRUE(IsServerAddress("dbname=chart.db"));
  dir.Write("dbname=chart.db", "");
  EXPECT_FALSE(IsServerAddress("dbname=chart.db"));
  std::filesystem::current_path(old);
}

TEST(StoreAddress, TheShownNameNeverHoldsThePassword) {
  const std::pair<std::string, std::string> cases[] = {
      {"books.db", "books.db"},
      {"postgresql://kjkm:s3cret@db.example:5433/chart", "postgresql://kjkm@db.example:5433/chart"},
      {"host=db.example dbname=chart user=kjkm password=s3cret",
       "postgresql://kjkm@db.example/chart"},
      {"postgresql://kjkm:s3cret@[::1/chart", ""},  // does not parse: masked
      {"host=h password=s3cret nosuchword=1", ""},
  };
  for (const auto& [store, shown] : cases) {
    SCOPED_TRACE(store);
    const std::string name = StoreDisplayName(store);
    if (!shown.empty()) {
      EXPECT_EQ(name, shown);
    }
    EXPECT_EQ(name.find("s3cret"), std::string::npos) << name;
    EXPECT_FALSE(name.empty());
  }
}

}  // namespace
}  // namespace host
