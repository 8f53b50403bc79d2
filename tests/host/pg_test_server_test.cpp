// The tests' own use of the PostgreSQL test server: what test processes that died left
// there is dropped by the next one, and nothing of a process that still runs.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "host/Database.h"
#include "support/pg_server.h"

namespace {

// The id of a process that has ended: a child that exited and was reaped.
pid_t EndedProcess() {
  char arg0[] = "true";
  char* argv[] = {arg0, nullptr};
  pid_t pid = -1;
  if (::posix_spawnp(&pid, "true", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return pid;
}

double Count(host::Database& admin, const std::string& catalog_query) {
  return admin.CreateCommand(catalog_query).ExecuteScalar().ToNumber();
}

TEST(PgTestServer, WhatEndedTestProcessesLeftIsDroppedAndNothingOfARunningOne) {
  const std::string admin_uri = testsupport::PgTestUri();
  if (admin_uri.empty() || !testsupport::ProbePgServer(admin_uri).empty())
    GTEST_SKIP() << "no PostgreSQL test server";
  const pid_t ended = EndedProcess();
  ASSERT_GT(ended, 0);
  const std::string dead = "kjkm_t_" + std::to_string(ended) + "_1";
  const std::string dead_role = "kjkm_t_" + std::to_string(ended) + "_reader";
  const std::string live = "kjkm_t_" + std::to_string(::getppid()) + "_900001";
  for (const std::string& db : {dead, live})
    ASSERT_EQ(testsupport::PgExecute(admin_uri, "create database " + db), "");
  ASSERT_EQ(testsupport::PgExecute(admin_uri, "create role " + dead_role), "");
  testsupport::DropStaleTestObjects(admin_uri);
  host::Database admin;
  ASSERT_TRUE(admin.Open(admin_uri)) << admin.LastError().Description();
  EXPECT_EQ(
      Count(admin, "select count(*) from pg_catalog.pg_database where datname = '" + dead + "'"),
      0);
  EXPECT_EQ(
      Count(admin, "select count(*) from pg_catalog.pg_roles where rolname = '" + dead_role + "'"),
      0);
  EXPECT_EQ(
      Count(admin, "select count(*) from pg_catalog.pg_database where datname = '" + live + "'"),
      1);
  EXPECT_EQ(testsupport::DropPgDatabase(admin_uri, live), "");
}

}  // namespace
