// Read transactions: the statements of one read see one commit of the store while another
// connection writes, inside a write transaction a read only counts, nothing in a read can
// write or end it, and every way out of a read leaves no transaction open.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "support/temp_dir.h"

namespace host_test {
namespace {

// A reader and a writer on one store: an SQLite file (write-ahead log) or a PostgreSQL
// database.
class ReadTransactionTest : public EngineStoreTest {
 protected:
  void SetUp() override {
    EngineStoreTest::SetUp();
    if (engine() == Engine::SQLite) store_ = dir.File("store.db");
    ASSERT_TRUE(reader.Open(store_, {.create = true})) << reader.LastError().Description();
    CreateAccounts(reader);
    ASSERT_TRUE(writer.Open(store_));
    writer.BusyTimeout(0);  // a writer the read held up would fail at once
  }
  // The writer changes two accounts in one committed transaction.
  void WriterCommitsAChange() {
    ASSERT_TRUE(writer.BeginTrans()) << writer.LastError().Description();
    Exec(writer, "insert into qvnkjkm (科目ID, 科目编码, 科目名称) values (8, '100103', '欧元')");
    Exec(writer, "update qvnkjkm set 科目名称='现金' where 科目编码='1001'");
    ASSERT_TRUE(writer.CommitTrans()) << writer.LastError().Description();
  }
  std::string NameOf1001() {
    return reader.CreateCommand("select 科目名称 from qvnkjkm where 科目编码='1001'")
        .ExecuteScalar()
        .ToText();
  }
  testing_support::TempDir dir;
  host::Database reader, writer;
};

KJKM_ON_EVERY_ENGINE(ReadTransactionTest);

TEST_P(ReadTransactionTest, EveryStatementOfAReadSeesTheCommitItsFirstOneSaw) {
  {
    host::ReadTransaction read(reader);
    ASSERT_EQ(read.Error(), "");
    EXPECT_FALSE(reader.InTransaction());
    EXPECT_EQ(CountWithPrefix(reader, ""), 7);
    WriterCommitsAChange();
    EXPECT_EQ(NameOf1001(), "库存现金");
    EXPECT_EQ(CountWithPrefix(reader, "1001"), 4);
    EXPECT_EQ(reader.LastError().Description(), "");
  }
  EXPECT_EQ(NameOf1001(), "现金");
  EXPECT_EQ(CountWithPrefix(reader, ""), 8);
}

TEST_P(ReadTransactionTest, AReadInsideAReadOnlyCountsAndTheOutermostEndsIt) {
  ASSERT_TRUE(reader.BeginRead());
  EXPECT_EQ(CountWithPrefix(reader, ""), 7);
  ASSERT_TRUE(reader.BeginRead());
  ASSERT_TRUE(reader.EndRead());
  WriterCommitsAChange();
  EXPECT_EQ(CountWithPrefix(reader, ""), 7);
  ASSERT_TRUE(reader.EndRead());
  EXPECT_EQ(CountWithPrefix(reader, ""), 8);
  EXPECT_FALSE(reader.EndRead());
  EXPECT_EQ(reader.LastError().Description(), "no read transaction is open");
}

TEST_P(ReadTransactionTest, AReadInsideAWriteTransactionLeavesItOpenAndItsOwn) {
  ASSERT_TRUE(reader.BeginTrans());
  Exec(reader, "delete from qvnkjkm where 科目编码='2001'");
  {
    host::ReadTransaction read(reader);
    EXPECT_EQ(read.Error(), "");
    EXPECT_EQ(CountWithPrefix(reader, ""), 6);
    Exec(reader, "delete from qvnkjkm where 科目编码='100201'");
  }
  EXPECT_TRUE(reader.InTransaction());
  EXPECT_EQ(CountWithPrefix(reader, ""), 5);
  ASSERT_TRUE(reader.RollbackTrans());
  EXPECT_EQ(CountWithPrefix(writer, ""), 7);
}

TEST_P(ReadTransactionTest, NothingInAReadWritesOrEndsItAndItLeavesNoTransactionOpen) {
  // A change run before the read, so the engine may hold it prepared.
  const std::string rename = "update qvnkjkm set 科目名称='现金' where 科目编码='1001'";
  EXPECT_EQ(reader.CreateCommand(rename).Execute(), 1);
  {
    host::ReadTransaction read(reader);
    EXPECT_EQ(CountWithPrefix(reader, ""), 7);
    EXPECT_EQ(reader.CreateCommand("delete from qvnkjkm").Execute(), -1);
    EXPECT_NE(reader.LastError().Description(), "");
    EXPECT_EQ(reader.CreateCommand(rename).Execute(), -1);
    EXPECT_NE(reader.LastError().Description(), "");
    EXPECT_FALSE(reader.BeginTrans());
    EXPECT_EQ(reader.LastError().Description(),
              "cannot start a transaction within a read transaction");
    EXPECT_FALSE(reader.CommitTrans());
    EXPECT_EQ(reader.LastError().Description(), "cannot commit - no transaction is active");
    EXPECT_FALSE(reader.RollbackTrans());
    EXPECT_EQ(reader.LastError().Description(), "cannot rollback - no transaction is active");
    // A failed statement; its text stays the last error after the read ends.
    EXPECT_EQ(reader.CreateCommand("select 1 from no_such_table").Execute(), -1);
  }
  EXPECT_NE(reader.LastError().Description(), "");
  EXPECT_FALSE(reader.InTransaction());
  WriterCommitsAChange();  // the read holds nothing the writer waits for
  ASSERT_TRUE(reader.BeginTrans()) << reader.LastError().Description();
  Exec(reader, "delete from qvnkjkm where 科目编码='2001'");
  ASSERT_TRUE(reader.CommitTrans());
  EXPECT_EQ(CountWithPrefix(writer, ""), 7);
}

TEST_P(ReadTransactionTest, AReadOnAClosedDatabaseFailsAndOneClosedUnderItEndsWithIt) {
  host::Database closed;
  {
    host::ReadTransaction read(closed);
    EXPECT_EQ(read.Error(), "the database is not open");
  }
  EXPECT_FALSE(closed.EndRead());
  ASSERT_TRUE(reader.BeginRead());
  EXPECT_EQ(CountWithPrefix(reader, ""), 7);
  reader.Close();
  OpenAnother(reader);
  WriterCommitsAChange();
  EXPECT_EQ(CountWithPrefix(reader, ""), 8);
  ASSERT_TRUE(reader.BeginTrans()) << reader.LastError().Description();
  ASSERT_TRUE(reader.RollbackTrans());
}

}  // namespace
}  // namespace host_test
