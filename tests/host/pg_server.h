// The PostgreSQL server of the engine tests: KJKM_TEST_PG_URI names a database in which the
// tests may create and drop databases of their own (tools/pg-local.sh start prints one).
// Without it a test that needs the server is skipped with a line saying so; under CI=true
// it fails instead, since CI must run every case.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/Database.h"

namespace host_test {

inline std::string TestServerUri() {
  const char* uri = std::getenv("KJKM_TEST_PG_URI");
  return uri ? uri : "";
}

// The address with its database replaced by name (a URI's path; a key-word string gets a
// dbname key word, which overrides one given before it).
inline std::string WithDatabase(const std::string& address, const std::string& name) {
  const std::size_t scheme = address.find("://");
  if (scheme == std::string::npos) return address + " dbname=" + name;
  const std::size_t path = address.find('/', scheme + 3);
  const std::size_t query = address.find('?', scheme + 3);
  const std::size_t authority_end = std::min(path, query);
  const std::string head = address.substr(0, std::min(authority_end, address.size()));
  const std::string tail = query == std::string::npos ? "" : address.substr(query);
  return head + "/" + name + tail;
}

// A database of its own on the test server for one test, dropped when the object goes.
class FreshPgDatabase {
 public:
  // Creates the database; Error() says why it could not be.
  FreshPgDatabase() {
    static std::atomic<int> counter{0};
    name_ = "kjkm_host_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    if (!admin_.Open(TestServerUri())) {
      error_ = admin_.LastError().Description();
      return;
    }
    admin_.CreateCommand("drop database if exists " + name_ + " with (force)").Execute();
    admin_.CreateCommand("create database " + name_).Execute();
    error_ = admin_.LastError().Description();
  }
  ~FreshPgDatabase() {
    if (admin_.IsOpen())
      admin_.CreateCommand("drop database if exists " + name_ + " with (force)").Execute();
  }
  FreshPgDatabase(const FreshPgDatabase&) = delete;
  FreshPgDatabase& operator=(const FreshPgDatabase&) = delete;

  const std::string& Error() const { return error_; }
  const std::string& Name() const { return name_; }
  std::string Uri() const { return WithDatabase(TestServerUri(), name_); }
  // The administrating connection (to the database KJKM_TEST_PG_URI names).
  host::Database& Admin() { return admin_; }

 private:
  host::Database admin_;
  std::string name_;
  std::string error_;
};

// True when a server is given; else skips the test (fails it under CI=true). For SetUp or
// a test body: return when false.
#define KJKM_NEED_PG_SERVER()                                                               \
  do {                                                                                      \
    if (host_test::TestServerUri().empty()) {                                               \
      const char* ci = std::getenv("CI");                                                   \
      if (ci && std::string(ci) == "true")                                                  \
        FAIL() << "CI=true but KJKM_TEST_PG_URI is not set: the PostgreSQL cases must run"; \
      GTEST_SKIP() << "KJKM_TEST_PG_URI is not set: no PostgreSQL server to test against "  \
                      "(tools/pg-local.sh start prints one)";                               \
    }                                                                                       \
  } while (0)

}  // namespace host_test
