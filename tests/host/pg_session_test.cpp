// The PostgreSQL engine's session: names found in pg_catalog and the store's schema only,
// whatever other roles put elsewhere; the store's schema and the writers' lock of each
// store; what a role may not write; the bounds on a statement and on an idle transaction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "pg_fixture.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class PgSessionTest : public PgStoreTest {
 protected:
  // Runs sql in the test's database as role.
  void AsRoleRun(const std::string& role, const std::string& sql) {
    ASSERT_EQ(testsupport::PgExecute(AsRole(role), sql), "") << sql;
  }
  // A database object on the test's store opened with the given session options.
  void OpenWith(host::Database& d, const host::ServerOptions& options) {
    d.Server(options);
    ASSERT_TRUE(d.Open(store_)) << d.LastError().Description();
    d.Settings().Item("driver").Value("sqlserver");
  }
};

INSTANTIATE_TEST_SUITE_P(Engines, PgSessionTest, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PgSessionTest);

// Before PostgreSQL 15 every role could create in public; here one is given the right.
// Functions that are better matches than the built-ins the system calls (an integer
// argument where the built-in takes a bigint), or the same match, would run as the
// program's role if a name were looked up through public first or unqualified.
TEST_P(PgSessionTest, FunctionsAnotherRolePlantsInPublicAreNeverCalled) {
  const std::string planter = MakeRole("planter");
  InStoreAsAdmin("grant create on schema public to " + planter);
  const char* planted[] = {
      "create function public.pg_advisory_xact_lock(integer) returns void language plpgsql as "
      "$$ begin raise exception 'planted lock called'; end $$",
      "create function public.pg_try_advisory_xact_lock(integer) returns boolean language "
      "plpgsql as $$ begin raise exception 'planted try-lock called'; end $$",
      "create function public.substr(text, integer, integer) returns text language sql as "
      "$$ select 'planted'::text $$",
      "create function public.has_table_privilege(oid, text) returns boolean language sql as "
      "$$ select false $$",
  };
  for (const char* sql : planted) AsRoleRun(planter, sql);
  host::Database other;
  OpenAnother(other);
  other.Settings().Item("driver").Value("sqlserver");
  EXPECT_FALSE(other.IsReadOnly());
  for (int busy_ms : {5000, 0}) {
    SCOPED_TRACE(busy_ms);
    other.BusyTimeout(busy_ms);
    ASSERT_TRUE(other.BeginTrans()) << other.LastError().Description();
    Exec(other, "update qvnkjkm set 科目名称='改' where 科目ID=1");
    ASSERT_TRUE(other.CommitTrans()) << other.LastError().Description();
  }
  EXPECT_EQ(other.CreateCommand("delete from qvnkjkm where 科目ID=7").Execute(), 1)
      << other.LastError().Description();
  EXPECT_EQ(CountWithPrefix(other, "1001"), 4);  // substr() is the built-in one
  // The lock still keeps writers apart.
  ASSERT_TRUE(db.BeginTrans());
  other.BusyTimeout(0);
  EXPECT_FALSE(other.BeginTrans());
  EXPECT_THAT(other.LastError().Description(), HasSubstr("is busy"));
  ASSERT_TRUE(db.RollbackTrans());
}

// A role that may create schemas in the database makes one named after the program's
// role, which the default search path ("$user", public) would search first.
TEST_P(PgSessionTest, ASchemaNamedAfterTheProgramsRoleIsNeverRead) {
  const std::string planter = MakeRole("squatter");
  const std::string me = db.CreateCommand("select current_user").ExecuteScalar().ToText();
  AsAdmin("grant create on database " + name_ + " to " + planter);
  AsRoleRun(planter, "create schema \"" + me + "\"");
  AsRoleRun(planter, "create table \"" + me +
                         "\".qvnkjkm (科目ID integer primary key, 科目编码 text not null, "
                         "科目名称 text, 余额方向 text, 科目类别ID integer, 是否明细 integer, "
                         "级次 integer)");
  AsRoleRun(planter,
            "insert into \"" + me + "\".qvnkjkm values (1, '9999', '冒充', '借', 1, 1, 1)");
  AsRoleRun(planter, "grant usage on schema \"" + me + "\" to public");
  AsRoleRun(planter, "grant all on \"" + me + "\".qvnkjkm to public");
  host::Database other;
  OpenAnother(other);
  EXPECT_EQ(CountWithPrefix(other, ""), 7);
  EXPECT_EQ(CountWithPrefix(other, "9999"), 0);
  EXPECT_EQ(other.CreateCommand("update qvnkjkm set 科目名称='改' where 科目ID=1").Execute(), 1);
  host::Database planted;
  planted.Server({.schema = me});
  ASSERT_TRUE(planted.Open(AsRole(planter))) << planted.LastError().Description();
  EXPECT_EQ(planted.CreateCommand("select 科目名称 from qvnkjkm where 科目ID=1").ExecuteScalar(),
            platform::Value("冒充"));
}

TEST_P(PgSessionTest, TheStoresSchemaIsChosenAtOpenAndEachStoreHasItsOwnLock) {
  InStoreAsAdmin("create schema books");
  host::Database books;
  OpenWith(books, {.schema = "books"});
  CreateAccounts(books);  // unqualified names: made in, and found in, books
  Exec(books, "delete from qvnkjkm where 科目编码 like '1%'");
  EXPECT_EQ(CountWithPrefix(books, ""), 1);
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  EXPECT_EQ(testsupport::PgExecute(store_, "select 1 from books.qvnkjkm"), "");
  // The two stores of the database have writers' locks of their own.
  ASSERT_TRUE(db.BeginTrans());
  books.BusyTimeout(0);
  EXPECT_TRUE(books.BeginTrans()) << books.LastError().Description();
  EXPECT_TRUE(books.RollbackTrans());
  host::Database public_writer;
  OpenAnother(public_writer);
  public_writer.BusyTimeout(0);
  EXPECT_FALSE(public_writer.BeginTrans());
  ASSERT_TRUE(db.RollbackTrans());

  host::Database missing;
  missing.Server({.schema = "no such"});
  EXPECT_FALSE(missing.Open(store_));
  EXPECT_THAT(missing.LastError().Description(),
              StartsWith("the store " + db.DisplayName() + " has no schema \"no such\""));
}

// After a reconnection the session is set up again before any statement runs; one whose
// set-up fails runs nothing, whatever the server's defaults would find.
TEST_P(PgSessionTest, AReconnectionToAStoreWhoseSchemaIsGoneRunsNothing) {
  InStoreAsAdmin("create schema books");
  host::Database books;
  OpenWith(books, {.schema = "books"});
  CreateAccounts(books);
  InStoreAsAdmin("drop schema books cascade");
  CutOff(books);
  EXPECT_EQ(books.CreateCommand("select count(*) from qvnkjkm").Execute(), -1);  // the loss
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    EXPECT_TRUE(books.CreateCommand("select count(*) from qvnkjkm").ExecuteScalar().IsEmpty());
    EXPECT_EQ(books.LastError().Description(),
              "the store " + books.DisplayName() + " has no schema \"books\"");
  }
}

// A role that may read the store but not insert, update and delete all three on the
// account table is read-only, as on a read-only server.
TEST_P(PgSessionTest, ARoleThatMayNotWriteTheAccountTableHasTheStoreReadOnly) {
  const std::string reader = MakeRole("reader");
  struct Case {
    const char* privileges;
    bool read_only;
  };
  const Case cases[] = {
      {"select", true},
      {"select, insert, update", true},
      {"select, update, delete", true},
      {"select, insert, update, delete", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privileges);
    InStoreAsAdmin("revoke all on qvnkjkm from " + reader);
    InStoreAsAdmin(std::string("grant ") + c.privileges + " on qvnkjkm to " + reader);
    host::Database as_reader;
    ASSERT_TRUE(as_reader.Open(AsRole(reader))) << as_reader.LastError().Description();
    EXPECT_EQ(as_reader.IsReadOnly(), c.read_only);
    EXPECT_EQ(CountWithPrefix(as_reader, ""), 7);
  }
}

TEST_P(PgSessionTest, AStatementOfAReadIsBoundedAndOneOfAWriteHasLonger) {
  host::Database bounded;
  OpenWith(bounded, {.read_timeout_ms = 500, .write_timeout_ms = 5000});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(bounded.CreateCommand("select pg_sleep(3)").Execute(), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  EXPECT_EQ(bounded.LastError().Description(),
            "the store " + bounded.DisplayName() +
                " stopped a statement that ran longer than 500 ms (canceling statement due to "
                "statement timeout)");
  EXPECT_EQ(CountWithPrefix(bounded, ""), 7);  // the session goes on
  ASSERT_TRUE(bounded.BeginTrans());
  EXPECT_NE(bounded.CreateCommand("select pg_sleep(1)").Execute(), -1)
      << bounded.LastError().Description();
  ASSERT_TRUE(bounded.CommitTrans());
  EXPECT_NE(bounded
                .CreateCommand("update qvnkjkm set 是否明细=(select 1 from pg_sleep(1)) "
                               "where 科目ID=7")
                .Execute(),
            -1)
      << bounded.LastError().Description();
}

// The process of the test's server that serves d, when the server is the tests' own
// cluster on this machine; 0 when it is not.
pid_t LocalBackendOf(host::Database& d) {
  if (testsupport::PgClusterDir().empty()) return 0;
  const auto pid =
      static_cast<pid_t>(d.CreateCommand("select pg_backend_pid()").ExecuteScalar().ToNumber());
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
  const std::string command((std::istreambuf_iterator<char>(cmdline)), {});
  return command.find("postgres") != std::string::npos ? pid : 0;
}

// A server that stops answering (its process stopped, a frozen machine) cannot cancel a
// statement itself: the client gives up after the bound and a grace of two seconds.
TEST_P(PgSessionTest, AServerThatStopsAnsweringEndsTheStatementAfterItsBound) {
  host::Database bounded;
  OpenWith(bounded, {.read_timeout_ms = 500, .write_timeout_ms = 1500});
  if (LocalBackendOf(bounded) == 0) GTEST_SKIP() << "the test server is not the tests' own cluster";
  struct Case {
    const char* what;
    std::function<bool(host::Database&)> run;
    int silence_ms;  // the statement's bound and the grace
  };
  const Case cases[] = {
      {"a query",
       [](host::Database& d) {
         return d.CreateCommand("select count(*) from qvnkjkm").Execute() != -1;
       },
       2500},
      {"a streamed read",
       [](host::Database& d) {
         return d.ReadRows("select 科目编码 from qvnkjkm", [](const host::StreamedRow&) {});
       },
       2500},
      // A row change outside a transaction runs in a write transaction of its own.
      {"a row change",
       [](host::Database& d) {
         return d.CreateCommand("delete from qvnkjkm where 科目ID=7").Execute() != -1;
       },
       3500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pid_t backend = LocalBackendOf(bounded);
    ASSERT_GT(backend, 0);
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.run(bounded));
    const auto waited = std::chrono::steady_clock::now() - start;
    ::kill(backend, SIGCONT);
    EXPECT_GE(waited, std::chrono::milliseconds(c.silence_ms));
    EXPECT_LT(waited, std::chrono::milliseconds(c.silence_ms + 3000));
    EXPECT_EQ(bounded.LastError().Description(),
              "the store " + bounded.DisplayName() + " did not answer for " +
                  std::to_string(c.silence_ms) + " ms, so the connection to it was closed");
    EXPECT_FALSE(bounded.InTransaction());
  }
  EXPECT_EQ(CountWithPrefix(bounded, ""), 7) << bounded.LastError().Description();
}

// A writer that leaves its transaction idle (its machine gone, its process stopped) frees
// the write lock when the server ends its session.
TEST_P(PgSessionTest, AWriterLeftIdleInItsTransactionFreesTheLock) {
  host::Database idle;
  OpenWith(idle, {.idle_transaction_timeout_ms = 1000});
  ASSERT_TRUE(idle.BeginTrans());
  Exec(idle, "delete from qvnkjkm where 科目ID=7");
  host::Database other;
  OpenAnother(other);
  other.BusyTimeout(20000);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(other.BeginTrans()) << other.LastError().Description();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ASSERT_TRUE(other.RollbackTrans());
  EXPECT_EQ(CountWithPrefix(other, ""), 7);
  EXPECT_EQ(idle.CreateCommand("delete from qvnkjkm where 科目ID=6").Execute(), -1);
  const std::string loss = idle.LastError().Description();
  EXPECT_THAT(loss, HasSubstr("idle-in-transaction timeout"));
  EXPECT_FALSE(idle.CommitTrans());
  EXPECT_EQ(idle.LastError().Description(), loss);
  EXPECT_TRUE(idle.RollbackTrans());
  EXPECT_EQ(CountWithPrefix(idle, ""), 7);
  // A reader holds no lock: its transaction may stay idle for as long as a write statement
  // may run.
  ASSERT_TRUE(idle.BeginRead());
  EXPECT_EQ(CountWithPrefix(idle, ""), 7);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_EQ(CountWithPrefix(idle, "1"), 6) << idle.LastError().Description();
  EXPECT_TRUE(idle.EndRead());
}

}  // namespace
}  // namespace host_test
