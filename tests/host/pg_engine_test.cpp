// The PostgreSQL engine: what Open takes and how a store is named, the values of a result,
// the writers' lock and the busy wait, a failed statement inside a transaction, a lost
// connection, the fault hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "pg_fixture.h"
#include "support/temp_dir.h"

namespace host_test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class PgEngineTest : public PgStoreTest {};

INSTANTIATE_TEST_SUITE_P(Engines, PgEngineTest, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PgEngineTest);

TEST_P(PgEngineTest, TheStoresNameHoldsNoPassword) {
  std::string with_password = store_;
  const std::size_t authority = with_password.find("://") + 3;
  const std::size_t at = with_password.find('@', authority);
  if (at != std::string::npos && at < with_password.find('/', authority))
    with_password.insert(at, ":s3cret");
  else
    with_password.insert(authority, "postgres:s3cret@");
  host::Database other;
  // The local cluster trusts its clients, so the password is not even needed.
  ASSERT_TRUE(other.Open(with_password)) << other.LastError().Description();
  EXPECT_THAT(other.DisplayName(), Not(HasSubstr("s3cret")));
  EXPECT_THAT(other.DisplayName(), HasSubstr("/" + name_));
  EXPECT_THAT(other.DisplayName(), testing::StartsWith("postgresql://"));
}

TEST_P(PgEngineTest, BadAddressesFailWithATextNamingTheStoreWithoutItsPassword) {
  const std::string cases[] = {
      "postgresql://kjkm:s3cret@[::1/kjkm",
      "postgres://kjkm:s3cret@localhost/kjkm?nosuchoption=1",
      "postgresql://kjkm:s3cret@localhost:notaport/kjkm",
      "service=kjkm password=s3cret nosuchword=1",
      // libpq reads "kjkm:s3" as host and port here, and the rest as the database.
      "postgresql://kjkm:s3/cret@localhost/kjkm",
      testsupport::WithDatabase(testsupport::PgTestUri(), "kjkm_no_such_database") +
          "?password=s3cret",
  };
  for (const std::string& address : cases) {
    SCOPED_TRACE(address);
    host::Database other;
    EXPECT_FALSE(other.Open(address));
    EXPECT_FALSE(other.IsOpen());
    const std::string error = other.LastError().Description();
    EXPECT_THAT(error, HasSubstr("store"));
    EXPECT_THAT(error, Not(HasSubstr("s3cret")));
    EXPECT_THAT(error, Not(HasSubstr("s3")));
    EXPECT_THAT(error, Not(HasSubstr("cret")));
    EXPECT_EQ(other.CreateCommand("select 1").Execute(), -1);
    EXPECT_EQ(other.LastError().Description(), "the database is not open");
  }
  host::Database other;
  EXPECT_FALSE(
      other.Open(testsupport::WithDatabase(testsupport::PgTestUri(), "kjkm_no_such_database")));
  EXPECT_THAT(other.LastError().Description(),
              HasSubstr("database \"kjkm_no_such_database\" does not exist"));
  EXPECT_THAT(other.LastError().Description(), HasSubstr("/kjkm_no_such_database"));
}

TEST_P(PgEngineTest, AServiceNameOpensTheStoreItDescribes) {
  testing_support::TempDir dir;
  const std::string file =
      dir.Write("pg_service.conf", "[kjkm_test_service]\ndbname=" + name_ + "\n");
  ::setenv("PGSERVICEFILE", file.c_str(), 1);
  // The service gives the database; the rest of the server's address comes from the URI's
  // parts given as key words after it.
  host::Database probe;
  ASSERT_TRUE(probe.Open(testsupport::PgTestUri()));
  const std::string host =
      probe.CreateCommand("select coalesce(host(inet_server_addr()), '')").ExecuteScalar().ToText();
  const std::string port =
      probe.CreateCommand("select current_setting('port')").ExecuteScalar().ToText();
  const std::string user = probe.CreateCommand("select current_user").ExecuteScalar().ToText();
  if (host.empty()) GTEST_SKIP() << "the test server is reached over a unix socket only";
  host::Database other;
  const bool opened =
      other.Open("service=kjkm_test_service host=" + host + " port=" + port + " user=" + user);
  ::unsetenv("PGSERVICEFILE");
  ASSERT_TRUE(opened) << other.LastError().Description();
  EXPECT_EQ(CountWithPrefix(other, ""), 7);
  EXPECT_THAT(other.DisplayName(), HasSubstr("service=kjkm_test_service"));
}

TEST_P(PgEngineTest, FieldsAreTypedAsTheStoreHoldsThem) {
  host::Recordset rs =
      db.CreateCommand(
            "select 科目ID, 科目编码, 1.5 as half, count(*) over () as n, null as missing, "
            "'' as Status, 1=1 as yes, 2.5::float8 as f from qvnkjkm where 科目ID=2")
          .OpenRecordset();
  ASSERT_EQ(db.LastError().Description(), "");
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.Fields(0).Value(), platform::Value(2));
  EXPECT_EQ(rs.Fields(1).Value(), platform::Value("100101"));
  EXPECT_EQ(rs.Fields("half").Value(), platform::Value(1.5));
  EXPECT_EQ(rs.Fields("n").Value(), platform::Value(1));
  EXPECT_TRUE(rs.Fields("missing").Value().IsNull());
  EXPECT_EQ(rs.Fields("Status").Value(), platform::Value(""));
  EXPECT_EQ(rs.Fields("yes").Value(), platform::Value(1));
  EXPECT_EQ(rs.Fields("f").Value(), platform::Value(2.5));
  // Unquoted names come back as the server folds them: ASCII letters in lower case.
  EXPECT_EQ(rs.Fields("科目ID").Name(), "科目id");
}

TEST_P(PgEngineTest, EveryConnectionTalksUtf8WithStandardStrings) {
  EXPECT_EQ(db.CreateCommand("show client_encoding").ExecuteScalar(), platform::Value("UTF8"));
  EXPECT_EQ(db.CreateCommand("show standard_conforming_strings").ExecuteScalar(),
            platform::Value("on"));
  Exec(db, "update qvnkjkm set 科目名称='C:\\现金''s' where 科目ID=1");
  EXPECT_EQ(db.CreateCommand("select 科目名称 from qvnkjkm where 科目ID=1").ExecuteScalar(),
            platform::Value("C:\\现金's"));
}

TEST_P(PgEngineTest, AStoreThatOnlyReadsIsOpenedReadOnlyAndRefusesWrites) {
  EXPECT_FALSE(db.IsReadOnly());
  AsAdmin("alter database " + name_ + " set default_transaction_read_only = on");
  host::Database reader;
  OpenAnother(reader);
  EXPECT_TRUE(reader.IsReadOnly());
  EXPECT_EQ(CountWithPrefix(reader, ""), 7);
  EXPECT_EQ(reader.CreateCommand("delete from qvnkjkm").Execute(), -1);
  EXPECT_EQ(reader.LastError().Description(), "cannot execute DELETE in a read-only transaction");
  EXPECT_FALSE(reader.InTransaction());
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
}

TEST_P(PgEngineTest, ACommandRunsOneStatementOnly) {
  EXPECT_EQ(db.CreateCommand("select 1; delete from qvnkjkm").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(),
            "cannot insert multiple commands into a prepared statement");
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  EXPECT_EQ(db.CreateCommand("  -- nothing").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(), "the command holds no statement");
}

TEST_P(PgEngineTest, AMissingTableOrColumnGivesTheServersText) {
  EXPECT_TRUE(db.CreateCommand("select * from qvnbz").ExecuteScalar().IsEmpty());
  EXPECT_EQ(db.LastError().Description(), "relation \"qvnbz\" does not exist");
  EXPECT_EQ(db.CreateCommand("update qvnkjkm set 是否使用=0").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(),
            "column \"是否使用\" of relation \"qvnkjkm\" does not exist");
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
}

TEST_P(PgEngineTest, ASecondWriterWaitsTheBusyTimeoutThenFailsWithABusyText) {
  host::Database other;
  OpenAnother(other);
  ASSERT_TRUE(db.BeginTrans());
  for (int ms : {300, 0}) {
    SCOPED_TRACE(ms);
    other.BusyTimeout(ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(other.BeginTrans());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(ms));
    EXPECT_THAT(other.LastError().Description(),
                HasSubstr(ms > 0 ? "is busy: another client held its write lock for 300 ms"
                                 : "is busy: another client holds its write lock"));
    EXPECT_THAT(other.LastError().Description(), HasSubstr(other.DisplayName()));
    EXPECT_FALSE(other.InTransaction());
  }
  ASSERT_TRUE(db.CommitTrans());
  EXPECT_TRUE(other.BeginTrans()) << other.LastError().Description();
  EXPECT_TRUE(other.RollbackTrans());
}

TEST_P(PgEngineTest, ARowChangeOutsideATransactionWaitsForTheWriterAndSeesItsChange) {
  host::Database other;
  OpenAnother(other);
  ASSERT_TRUE(db.BeginTrans());
  Exec(
      db,
      "insert into qvnkjkm (科目ID, 科目编码, 科目名称, 是否明细) values (8, '100103', '欧元', 1)");
  int64_t changed = -2;
  std::thread writer([&] {
    changed = other.CreateCommand("update qvnkjkm set 是否明细=0 where 科目编码 like '1001%'")
                  .Execute();  // waits for db's transaction
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(db.CommitTrans());
  writer.join();
  EXPECT_EQ(other.LastError().Description(), "");
  EXPECT_EQ(changed, 5);  // the four accounts of 1001 and the one committed meanwhile
  EXPECT_FALSE(other.InTransaction());
}

TEST_P(PgEngineTest, ARowChangeOutsideATransactionFailsOnABusyStoreAndChangesNothing) {
  host::Database other;
  OpenAnother(other);
  other.BusyTimeout(100);
  ASSERT_TRUE(db.BeginTrans());
  EXPECT_EQ(other.CreateCommand("delete from qvnkjkm").Execute(), -1);
  EXPECT_THAT(other.LastError().Description(), HasSubstr("is busy"));
  EXPECT_FALSE(other.InTransaction());
  ASSERT_TRUE(db.RollbackTrans());
  EXPECT_EQ(CountWithPrefix(other, ""), 7);
  // The statement's own failure comes back as the server's text, and nothing stays open.
  EXPECT_EQ(other.CreateCommand("insert into qvnkjkm (科目ID, 科目编码) values (1, 'x')").Execute(),
            -1);
  EXPECT_THAT(other.LastError().Description(), HasSubstr("duplicate key value"));
  EXPECT_FALSE(other.InTransaction());
  EXPECT_EQ(other.CreateCommand("delete from qvnkjkm where 科目ID=7").Execute(), 1);
  EXPECT_EQ(CountWithPrefix(db, ""), 6);
}

TEST_P(PgEngineTest, AFailedStatementLeavesATransactionThatOnlyRollsBack) {
  ASSERT_TRUE(db.BeginTrans());
  Exec(db, "update qvnkjkm set 科目名称='改' where 科目ID=1");
  EXPECT_EQ(db.CreateCommand("insert into qvnkjkm (科目ID, 科目编码) values (1, 'x')").Execute(),
            -1);
  EXPECT_THAT(db.LastError().Description(), HasSubstr("duplicate key value"));
  EXPECT_FALSE(db.CommitTrans());
  EXPECT_EQ(db.LastError().Description(),
            "the transaction cannot be committed, as a statement in it failed");
  EXPECT_TRUE(db.InTransaction());
  EXPECT_TRUE(db.RollbackTrans());
  EXPECT_EQ(db.CreateCommand("select 科目名称 from qvnkjkm where 科目ID=1").ExecuteScalar(),
            platform::Value("库存现金"));
}

TEST_P(PgEngineTest, ALostConnectionFailsOneStatementThenReconnects) {
  CutOff(db);
  EXPECT_EQ(db.CreateCommand("update qvnkjkm set 科目名称='改' where 科目ID=1").Execute(), -1);
  EXPECT_THAT(db.LastError().Description(), HasSubstr("was lost"));
  EXPECT_THAT(db.LastError().Description(), HasSubstr("terminating connection"));
  EXPECT_EQ(db.CreateCommand("update qvnkjkm set 科目名称='改' where 科目ID=1").Execute(), 1);
  EXPECT_EQ(db.LastError().Description(), "");
  EXPECT_EQ(db.CreateCommand("show standard_conforming_strings").ExecuteScalar(),
            platform::Value("on"));
}

TEST_P(PgEngineTest, AConnectionLostInATransactionStoresNothingAndRefusesUntilRolledBack) {
  host::Database other;
  OpenAnother(other);
  ASSERT_TRUE(db.BeginTrans());
  Exec(db, "delete from qvnkjkm where 科目ID=7");
  CutOff(db);
  EXPECT_EQ(db.CreateCommand("delete from qvnkjkm where 科目ID=6").Execute(), -1);
  const std::string loss = db.LastError().Description();
  EXPECT_THAT(loss, StartsWith("the connection to the store " + db.DisplayName() + " was lost ("));
  EXPECT_THAT(loss, HasSubstr("terminating connection"));
  EXPECT_THAT(loss, EndsWith("); nothing the transaction changed was stored"));
  // Nothing runs as if the transaction still held: not the statements after the loss,
  // not the commit; each says what ended it.
  EXPECT_TRUE(db.InTransaction());
  EXPECT_EQ(db.CreateCommand("delete from qvnkjkm where 科目ID=5").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(), loss);
  EXPECT_FALSE(db.CommitTrans());
  EXPECT_EQ(db.LastError().Description(), loss);
  EXPECT_EQ(CountWithPrefix(other, ""), 7);
  EXPECT_TRUE(db.RollbackTrans());
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  EXPECT_EQ(db.LastError().Description(), "");
}

// A read the loss ended reads nothing more (a new connection would be another view) until
// it is ended; then the next statement reconnects.
TEST_P(PgEngineTest, AConnectionLostInAReadFailsItsStatementsUntilItEnds) {
  {
    host::ReadTransaction read(db);
    EXPECT_EQ(CountWithPrefix(db, ""), 7);
    CutOff(db);
    EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm").Execute(), -1);
    EXPECT_THAT(db.LastError().Description(), HasSubstr("was lost"));
    EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm").Execute(), -1);
    EXPECT_THAT(db.LastError().Description(), HasSubstr("was lost"));
  }
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  EXPECT_EQ(db.LastError().Description(), "");
}

TEST_P(PgEngineTest, AReconnectionThatFailsSaysSoAndTheNextCommandTriesAgain) {
  AsAdmin("alter database " + name_ + " allow_connections false");
  CutOff(db);
  EXPECT_EQ(db.CreateCommand("select 1").Execute(), -1);  // the loss
  EXPECT_EQ(db.CreateCommand("select 1").Execute(), -1);  // the one reconnection
  EXPECT_THAT(db.LastError().Description(),
              HasSubstr("cannot reconnect to the store " + db.DisplayName()));
  EXPECT_THAT(db.LastError().Description(), HasSubstr("not currently accepting connections"));
  EXPECT_FALSE(db.BeginTrans());
  AsAdmin("alter database " + name_ + " allow_connections true");
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  EXPECT_EQ(db.LastError().Description(), "");
}

// Hooks that refuse the statements containing a text, and every commit when told to.
class RefusingHooks : public host::DatabaseHooks {
 public:
  std::string refuse_statement_with = "\x01";
  bool refuse_commit = false;
  std::string BeforeStatement(std::string_view sql) override {
    return sql.find(refuse_statement_with) != std::string_view::npos ? "injected: statement" : "";
  }
  std::string BeforeCommit() override { return refuse_commit ? "injected: commit" : ""; }
  std::string BeforeNewId(std::string_view, std::string_view) override { return ""; }
};

TEST_P(PgEngineTest, InjectedFaultsNeverReachTheServer) {
  auto hooks = std::make_shared<RefusingHooks>();
  db.Hooks(hooks);
  ASSERT_TRUE(db.BeginTrans());
  Exec(db, "delete from qvnkjkm where 科目ID=7");
  hooks->refuse_statement_with = "科目ID=6";
  EXPECT_EQ(db.CreateCommand("delete from qvnkjkm where 科目ID=6").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(), "injected: statement");
  // The refused statement did not abort the server's transaction.
  Exec(db, "delete from qvnkjkm where 科目ID=5");
  hooks->refuse_commit = true;
  EXPECT_FALSE(db.CommitTrans());
  EXPECT_EQ(db.LastError().Description(), "injected: commit");
  EXPECT_TRUE(db.InTransaction());
  EXPECT_TRUE(db.RollbackTrans());
  db.Hooks(nullptr);
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
}

}  // namespace
}  // namespace host_test
