// Transactions are the store's own: a roll-back leaves the store as it was, another
// connection sees committed rows only, a writer waits for a busy store; each call sets
// LastError like a statement does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "store_fixture.h"
#include "support/temp_dir.h"

namespace host_test {
namespace {

// Every account as "id code name direction detail" lines, in id order.
std::string Dump(host::Database& db) {
  // The fixed row order makes two dumps comparable as plain text, so a snapshot from before a
  // transaction can be held against one from after it.
  host::Recordset rs =
      db.CreateCommand(
            "select 科目ID, 科目编码, 科目名称, 余额方向, 是否明细 from qvnkjkm order by 科目ID")
          .OpenRecordset();
  std::string out;
  for (; !rs.IsEOF(); rs.MoveNext()) {
    for (int i = 0; i < rs.FieldCount(); ++i) out += rs.Fields(i).Value().ToText() + " ";
    out += "\n";
  }
  return out;
}

// Makes an insert, an update and a delete in one transaction, so that the roll-back has to undo
// each kind of change. The delete takes two rows, 1002 and 100201.
TEST_P(EngineStoreTest, RollbackLeavesTheStoreAsItWas) {
  OpenWithDriver("sqlserver");
  const std::string before = Dump(db);
  ASSERT_TRUE(db.BeginTrans());
  EXPECT_TRUE(db.InTransaction());
  Exec(db, "insert into qvnkjkm (科目ID, 科目编码, 科目名称) values (8, '100103', '欧元')");
  Exec(db, "update qvnkjkm set 是否明细=0 where 科目编码='100102'");
  Exec(db, "DELETE qvnkjkm WHERE 科目编码 LIKE '1002%'");
  // Shows that the statements did change the table; without it, the comparison after the roll-back
  // would also pass if they had done nothing.
  EXPECT_NE(Dump(db), before);
  EXPECT_TRUE(db.RollbackTrans());
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(db.LastError().Description(), "");
  EXPECT_EQ(Dump(db), before);
}

TEST_P(EngineStoreTest, CommitKeepsTheChanges) {
  OpenWithDriver("jet");
  ASSERT_TRUE(db.BeginTrans());
  Exec(db, "DELETE FROM qvnkjkm WHERE 科目编码 LIKE '1002*'");
  EXPECT_TRUE(db.CommitTrans());
  EXPECT_EQ(db.LastError().Description(), "");
  // An empty prefix matches every code, so this counts the whole table: seven accounts less 1002
  // and 100201 leaves 5.
  EXPECT_EQ(CountWithPrefix(db, ""), 5);
}

// The same wording is expected on both engines, so callers can compare the text without knowing
// which store they are on.
TEST_P(EngineStoreTest, TransactionCallsOutOfOrderGiveTheStoresText) {
  OpenWithDriver("jet");
  EXPECT_FALSE(db.CommitTrans());
  EXPECT_EQ(db.LastError().Description(), "cannot commit - no transaction is active");
  EXPECT_FALSE(db.RollbackTrans());
  EXPECT_EQ(db.LastError().Description(), "cannot rollback - no transaction is active");
  ASSERT_TRUE(db.BeginTrans());
  // A refused second BeginTrans leaves the first transaction open, and a single RollbackTrans then
  // ends it.
  EXPECT_FALSE(db.BeginTrans());
  EXPECT_EQ(db.LastError().Description(), "cannot start a transaction within a transaction");
  EXPECT_TRUE(db.InTransaction());
  EXPECT_TRUE(db.RollbackTrans());
}

// A transaction call that succeeds clears the text a failure before it left.
TEST_F(StoreTest, ASuccessfulTransactionCallClearsTheLastError) {
  OpenWithDriver("jet");
  struct Case {
    const char* name;
    bool open_first;  // a transaction is open before the failure
    std::function<bool(host::Database&)> call;
  } cases[] = {
      {"BeginTrans", false, [](host::Database& d) { return d.BeginTrans(); }},
      {"CommitTrans", true, [](host::Database& d) { return d.CommitTrans(); }},
      {"RollbackTrans", true, [](host::Database& d) { return d.RollbackTrans(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened before the failing statement, because a BeginTrans after it would itself clear the
    // text that the call under test has to clear.
    if (c.open_first) {
      ASSERT_TRUE(db.BeginTrans());
    }
    // On SQLite this error does not end an open transaction, so the commit or roll-back that
    // follows still has one to end.
    EXPECT_EQ(db.CreateCommand("select 1 from no_such_table").Execute(), -1);
    ASSERT_EQ(db.LastError().Description(), "no such table: no_such_table");
    EXPECT_TRUE(c.call(db));
    EXPECT_EQ(db.LastError().Description(), "");
    // The BeginTrans case leaves a transaction open; it is ended here so that the next case can
    // start its own.
    if (db.InTransaction()) {
      ASSERT_TRUE(db.RollbackTrans());
    }
  }
}

// SQLite: a write transaction keeps its temporary storage (the statement journals of
// statements that fire triggers, its sorts) in memory, and only until it ends, so reads
// outside it sort on files as before.
TEST_F(StoreTest, AWriteTransactionKeepsTemporaryStorageInMemoryUntilItEnds) {
  OpenWithDriver("sqlserver");
  const auto temp_store = [&] { return db.CreateCommand("PRAGMA temp_store").ExecuteScalar(); };
  EXPECT_EQ(temp_store().ToInt(), 0);
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "commit" : "rollback");
    ASSERT_TRUE(db.BeginTrans());
    EXPECT_EQ(temp_store().ToInt(), 2);
    EXPECT_TRUE(commit ? db.CommitTrans() : db.RollbackTrans());
    EXPECT_EQ(temp_store().ToInt(), 0);
  }
}

KJKM_ON_EVERY_ENGINE(EngineStoreTest);

// Two connections on one store: an SQLite file or a PostgreSQL database.
class TwoConnections : public EngineStoreTest {
 protected:
  // The base SetUp comes first, as it points store_ at the server database for PostgreSQL. For
  // SQLite, ":memory:" is replaced by a file, since each in-memory connection would get a database
  // of its own. The accounts are in place before b opens the store.
  void SetUp() override {
    EngineStoreTest::SetUp();
    if (engine() == Engine::SQLite) store_ = dir.File("store.db");
    ASSERT_TRUE(a.Open(store_, {.create = true})) << a.LastError().Description();
    CreateAccounts(a);
    ASSERT_TRUE(b.Open(store_));
  }
  // Declared before a and b, so it is destroyed after them and the connections are gone before the
  // folder object is.
  testing_support::TempDir dir;
  host::Database a, b;
};

KJKM_ON_EVERY_ENGINE(TwoConnections);

TEST_P(TwoConnections, SeeCommittedRowsOnly) {
  ASSERT_TRUE(a.BeginTrans());
  Exec(a, "insert into qvnkjkm (科目ID, 科目编码, 科目名称) values (8, '100103', '欧元')");
  EXPECT_EQ(CountWithPrefix(a, ""), 8);
  // a counts its own uncommitted row, 7 + 1 = 8, while b still reads the seven committed ones. The
  // empty error text after it shows that b's read was answered and not refused.
  EXPECT_EQ(CountWithPrefix(b, ""), 7);
  EXPECT_EQ(b.LastError().Description(), "");
  ASSERT_TRUE(a.CommitTrans());
  EXPECT_EQ(CountWithPrefix(b, ""), 8);
}

TEST_P(TwoConnections, RolledBackRowsNeverShow) {
  ASSERT_TRUE(a.BeginTrans());
  Exec(a, "delete from qvnkjkm");
  ASSERT_TRUE(a.RollbackTrans());
  EXPECT_EQ(CountWithPrefix(b, ""), 7);
}

// Neither CommitTrans nor RollbackTrans is called: Close alone has to drop the delete, so b still
// finds all seven rows.
TEST_P(TwoConnections, ClosingWithAnOpenTransactionRollsItBack) {
  ASSERT_TRUE(a.BeginTrans());
  Exec(a, "delete from qvnkjkm");
  a.Close();
  EXPECT_EQ(CountWithPrefix(b, ""), 7);
}

// SQLite's own lock and text (the PostgreSQL writers' lock: pg_engine_test).
class SqliteTwoConnections : public TwoConnections {};
INSTANTIATE_TEST_SUITE_P(SQLite, SqliteTwoConnections,
                         ::testing::Values(StoreCase{Engine::SQLite, "sqlserver"}),
                         testsupport::StoreCaseName);

TEST_P(SqliteTwoConnections, AWriterFailsOnABusyStoreWithoutAWait) {
  // Zero turns the waiting off. a and b share one thread here, so a could not end its transaction
  // while b waited.
  b.BusyTimeout(0);
  ASSERT_TRUE(a.BeginTrans());
  // a has written nothing yet, so its BeginTrans alone must already hold the write lock.
  EXPECT_FALSE(b.BeginTrans());
  EXPECT_EQ(b.LastError().Description(), "database is locked");
  EXPECT_EQ(b.CreateCommand("delete from qvnkjkm").Execute(), -1);
  EXPECT_EQ(b.LastError().Description(), "database is locked");
  ASSERT_TRUE(a.RollbackTrans());
}

TEST_P(TwoConnections, AWriterWaitsForABusyStore) {
  EXPECT_EQ(b.BusyTimeout(), host::Database::kDefaultBusyTimeoutMs);
  ASSERT_TRUE(a.BeginTrans());
  bool began = false;
  // A start value that no successful run leaves behind: an empty text at the end shows that the
  // thread got to its last line.
  std::string error = "not run";
  std::thread writer([&] {
    began = b.BeginTrans();  // blocks until a commits
    if (began) Exec(b, "update qvnkjkm set 科目名称='现金' where 科目ID=1");
    if (began) b.CommitTrans();
    error = b.LastError().Description();
  });
  // a keeps the store busy for a moment while b is waiting, then commits.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  Exec(a, "insert into qvnkjkm (科目ID, 科目编码, 科目名称) values (8, '100103', '欧元')");
  ASSERT_TRUE(a.CommitTrans());
  // began and error are plain locals written by the thread, so they are read only after the join.
  writer.join();
  EXPECT_TRUE(began);
  EXPECT_EQ(error, "");
  // Seven accounts and the row a inserted make 8; b's update adds none, and its new name is
  // checked next.
  EXPECT_EQ(CountWithPrefix(a, ""), 8);
  EXPECT_EQ(a.CreateCommand("select 科目名称 from qvnkjkm where 科目ID=1").ExecuteScalar(),
            platform::Value("现金"));
}

}  // namespace
}  // namespace host_test
