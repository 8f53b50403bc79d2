// The database object: opening, the store's own error texts, recordsets and GetRows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "store_fixture.h"
#include "support/temp_dir.h"

namespace host_test {
namespace {

// Drives a host::Database through commands and recordsets, mostly over the seven account rows that
// the fixture or CreateAccounts supplies. Failures come back as values: -1 from Execute, Empty
// from ExecuteScalar, a recordset at both its ends, or false, with the reason left in LastError. A
// later success clears that text, so a test reads it straight after the call it belongs to.
// Recordsets hold their rows apart from the connection, which lets tests change the store while
// one is still in use.
TEST(DatabaseOpen, AFileThatIsNoStoreGivesTheStoresTextAndNoCrash) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("notes.mdb", "this is a text file, not a database at all\n");
  host::Database db;
  EXPECT_FALSE(db.Open(path));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.LastError().Description(), "file is not a database");
  // Everything after it fails with a text, without throwing.
  EXPECT_EQ(db.CreateCommand("select 1").Execute(), -1);
  // The failed command replaces the text left by Open, so LastError speaks of the latest call and
  // not of the first cause.
  EXPECT_EQ(db.LastError().Description(), "the database is not open");
  EXPECT_TRUE(db.CreateCommand("select 1").ExecuteScalar().IsEmpty());
  host::Recordset rs = db.CreateCommand("select 1").OpenRecordset();
  EXPECT_TRUE(rs.IsEOF() && rs.IsBOF());
  EXPECT_FALSE(db.BeginTrans());
}

TEST(DatabaseOpen, AFileThatCannotBeOpenedGivesTheStoresText) {
  testing_support::TempDir dir;
  host::Database db;
  // The parent folder is missing too, so SQLite has no place where it could find or make the file.
  EXPECT_FALSE(db.Open(dir.File("no-such-folder/store.db")));
  EXPECT_EQ(db.LastError().Description(), "unable to open database file");
}

TEST(DatabaseOpen, AFileStoreKeepsItsRowsAcrossConnections) {
  testing_support::TempDir dir;
  const std::string path = dir.File("store.db");
  {
    // The inner scope destroys the first connection before the second opens, so the seven rows
    // counted below can come only from the file.
    host::Database db;
    ASSERT_TRUE(db.Open(path, {.create = true}));
    EXPECT_EQ(db.LastError().Description(), "");
    CreateAccounts(db);
  }
  host::Database again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(CountWithPrefix(again, ""), 7);
}

// Each way of running a command (Execute, OpenRecordset, ExecuteScalar) fails once with a
// different text, which shows that each one replaces the error of the call before. The valid count
// at the end must then leave the text empty.
TEST_F(StoreTest, ASyntaxErrorGivesTheStoresTextAndASuccessClearsIt) {
  OpenWithDriver("jet");
  EXPECT_EQ(db.CreateCommand("selec 科目编码 from qvnkjkm").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(), "near \"selec\": syntax error");
  host::Recordset rs = db.CreateCommand("select nosuch from qvnkjkm").OpenRecordset();
  EXPECT_EQ(db.LastError().Description(), "no such column: nosuch");
  EXPECT_TRUE(rs.IsEOF() && rs.IsBOF());
  // A failed query has no columns at all, whereas a valid query without rows still reports its
  // columns.
  EXPECT_EQ(rs.FieldCount(), 0);
  EXPECT_TRUE(db.CreateCommand("select * from nosuch").ExecuteScalar().IsEmpty());
  EXPECT_EQ(db.LastError().Description(), "no such table: nosuch");
  EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm").ExecuteScalar().ToNumber(), 7);
  EXPECT_EQ(db.LastError().Description(), "");
}

TEST_F(StoreTest, AConstraintFailureGivesTheStoresTextAndChangesNothing) {
  OpenWithDriver("jet");
  // Id 8 is free and code 1001 is taken, so the unique code is the only rule this row breaks.
  EXPECT_EQ(db.CreateCommand("insert into qvnkjkm (科目ID, 科目编码) values (8, '1001')").Execute(),
            -1);
  EXPECT_EQ(db.LastError().Description(), "UNIQUE constraint failed: qvnkjkm.科目编码");
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
}

TEST_F(StoreTest, ACommandRunsOneStatementOnly) {
  OpenWithDriver("sqlserver");
  EXPECT_EQ(db.CreateCommand("select 1; delete qvnkjkm").Execute(), -1);
  EXPECT_EQ(db.LastError().Description(), "a command runs one statement");
  // Still seven rows: the delete behind the first semicolon never ran.
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  // A closing semicolon and comments are no second statement.
  EXPECT_EQ(db.CreateCommand("delete qvnkjkm where 科目ID=7; -- done").Execute(), 1);
  EXPECT_EQ(db.LastError().Description(), "");
}

// The same text run again (the engine keeps recent statements prepared) reads what the
// store holds now: the rows written meanwhile, the columns a table gained, and the store's
// error once its table is gone.
TEST_F(StoreTest, AStatementRunAgainSeesTheStoreAsItIsNow) {
  OpenWithDriver("jet");
  const std::string count = "select count(*) from qvnkjkm where 科目编码 like '1%'";
  const std::string all = "select * from qvnkjkm where 科目编码='1001'";
  EXPECT_EQ(db.CreateCommand(count).ExecuteScalar().ToNumber(), 6);
  const int32_t columns = db.CreateCommand(all).OpenRecordset().FieldCount();
  EXPECT_EQ(db.CreateCommand("insert into qvnkjkm (科目ID, 科目编码) values (8, '1009')").Execute(),
            1);
  EXPECT_EQ(db.CreateCommand(count).ExecuteScalar().ToNumber(), 7);
  EXPECT_EQ(db.CreateCommand("alter table qvnkjkm add column 备注 text").Execute(), 0);
  host::Recordset rs = db.CreateCommand(all).OpenRecordset();
  ASSERT_EQ(rs.FieldCount(), columns + 1);
  EXPECT_EQ(rs.FieldName(columns), "备注");
  // Many other texts in between do not change what the first one reads.
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(db.CreateCommand("select " + std::to_string(i)).ExecuteScalar().ToNumber(), i);
  EXPECT_EQ(db.CreateCommand(count).ExecuteScalar().ToNumber(), 7);
  EXPECT_EQ(db.CreateCommand("drop table qvnkjkm").Execute(), 0);
  EXPECT_TRUE(db.CreateCommand(count).ExecuteScalar().IsEmpty());
  EXPECT_EQ(db.LastError().Description(), "no such table: qvnkjkm");
}

TEST_F(StoreTest, OnlyTextCommandsRun) {
  OpenWithDriver("jet");
  // The statement itself is valid, so the refusal comes from the second argument. The check asks
  // only for some text and leaves its wording open.
  EXPECT_EQ(db.CreateCommand("select 1", 4).Execute(), -1);
  EXPECT_NE(db.LastError().Description(), "");
}

TEST_F(StoreTest, ExecuteScalarGivesTheFirstFieldOfTheFirstRowOrEmpty) {
  OpenWithDriver("jet");
  // Codes compare as text, so 2001 sorts above 100201 and comes first in descending order. The
  // second column and the other six rows are ignored.
  EXPECT_EQ(db.CreateCommand("select 科目编码, 科目名称 from qvnkjkm order by 科目编码 desc")
                .ExecuteScalar(),
            platform::Value("2001"));
  EXPECT_TRUE(
      db.CreateCommand("select 科目编码 from qvnkjkm where 科目ID=99").ExecuteScalar().IsEmpty());
  // Empty with no error text means that no row matched; Empty with a text means that the query
  // failed. A caller needs both to tell the cases apart.
  EXPECT_EQ(db.LastError().Description(), "");
}

TEST_F(StoreTest, FieldsAreTypedAsTheStoreHoldsThem) {
  OpenWithDriver("jet");
  // One row carries an integer, a text, a real, a null and an empty text, so a conversion that
  // merged two of these kinds would show up below.
  host::Recordset rs = db.CreateCommand(
                             "select 科目ID, 科目编码, 1.5 as half, null as missing, '' as Status "
                             "from qvnkjkm where 科目ID=2")
                           .OpenRecordset();
  ASSERT_EQ(db.LastError().Description(), "");
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.FieldCount(), 5);
  EXPECT_EQ(rs.Fields(0).Value(), platform::Value(2));
  EXPECT_EQ(rs.Fields(1).Value(), platform::Value("100101"));
  EXPECT_EQ(rs.Fields(2).Value(), platform::Value(1.5));
  EXPECT_TRUE(rs.Fields(3).Value().IsNull());
  // The column was selected as Status, so finding it as status shows that names are matched
  // without regard to case. Its empty text stays a text and does not turn into Null.
  EXPECT_EQ(rs.Fields("status").Value(), platform::Value(""));
  EXPECT_EQ(rs.Fields("科目编码").Name(), "科目编码");
  // Five fields have the indexes 0 to 4, so 5 is the first one out of range.
  EXPECT_THROW(rs.Fields(5), std::out_of_range);
  EXPECT_THROW(rs.Fields("nosuch"), std::out_of_range);
}

TEST_F(StoreTest, RecordsetWalksForwardToItsEnd) {
  OpenWithDriver("jet");
  host::Recordset rs =
      db.CreateCommand("select 科目编码 from qvnkjkm where 科目编码 like '1002*' order by 科目编码")
          .OpenRecordset();
  // The count is known before the first move, because the rows have already been read.
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_FALSE(rs.IsBOF());
  std::vector<std::string> codes;
  for (; !rs.IsEOF(); rs.MoveNext()) codes.push_back(rs.Fields("科目编码").Value().ToText());
  EXPECT_EQ(codes, (std::vector<std::string>{"1002", "100201"}));
  rs.MoveNext();  // at the end it stays there
  EXPECT_TRUE(rs.IsEOF());
  // Column 0 exists, but past the last row there is no current row to read it from, so the access
  // throws.
  EXPECT_THROW(rs.Fields(0), std::out_of_range);
}

TEST_F(StoreTest, AnEmptyResultIsAtItsEndAndItsBeginning) {
  OpenWithDriver("jet");
  host::Recordset rs =
      db.CreateCommand("select 科目编码, 科目名称 from qvnkjkm where 1=0").OpenRecordset();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_TRUE(rs.IsBOF());
  // The columns are known even without rows, so GetRows gives an array of two columns by zero
  // rows.
  EXPECT_EQ(rs.FieldCount(), 2);
  platform::ValueArray rows = rs.GetRows(-1);
  EXPECT_EQ(rows.Cols(), 2);
  EXPECT_EQ(rows.Rows(), 0);
}

TEST_F(StoreTest, GetRowsGivesColumnByRowFromTheCurrentRow) {
  OpenWithDriver("jet");
  host::Recordset rs =
      db.CreateCommand("select 科目编码, 级次, 科目名称 from qvnkjkm order by 科目编码")
          .OpenRecordset();
  // Skips 1001, so the block read next starts at 100101 and shows that GetRows begins at the
  // current row, not at the first.
  rs.MoveNext();
  platform::ValueArray two = rs.GetRows(2);
  ASSERT_EQ(two.Cols(), 3);
  ASSERT_EQ(two.Rows(), 2);
  // At takes the column first and the row second: At(2, 1) is the name in the second row fetched.
  EXPECT_EQ(two.At(0, 0), platform::Value("100101"));
  EXPECT_EQ(two.At(1, 0), platform::Value(2));
  EXPECT_EQ(two.At(1, 1), platform::Value(3));
  EXPECT_EQ(two.At(0, 1), platform::Value("10010101"));
  EXPECT_EQ(two.At(2, 1), platform::Value("零钱"));
  // GetRows moves the position past what it returned: after rows two and three the current row is
  // the fourth, 100102.
  EXPECT_EQ(rs.Fields(0).Value(), platform::Value("100102"));
  platform::ValueArray rest = rs.GetRows(-1);
  // Of seven rows one was skipped and two were fetched, so -1 gives the remaining four, with 2001
  // at index 3.
  EXPECT_EQ(rest.Rows(), 4);
  EXPECT_EQ(rest.At(0, 3), platform::Value("2001"));
  EXPECT_TRUE(rs.IsEOF());
  // Both flags are true together only when there are no rows; running off the end of a filled
  // recordset sets IsEOF alone.
  EXPECT_FALSE(rs.IsBOF());
  EXPECT_EQ(rs.GetRows(-1).Rows(), 0);
}

TEST_F(StoreTest, EndQueryClearsTheErrorAndReleasesNothingNeeded) {
  OpenWithDriver("jet");
  host::Recordset rs = db.CreateCommand("select 科目编码 from qvnkjkm").OpenRecordset();
  // Leaves an error text behind on purpose, so that EndQuery has something to clear.
  db.CreateCommand("bad sql").Execute();
  EXPECT_TRUE(db.EndQuery());
  EXPECT_EQ(db.LastError().Description(), "");
  // The recordset read its rows whole: the store is free for a writer at once.
  EXPECT_TRUE(db.BeginTrans());
  EXPECT_EQ(db.CreateCommand("delete from qvnkjkm").Execute(), 7);
  EXPECT_TRUE(db.CommitTrans());
  // All the rows are gone from the store by now, yet the recordset still counts the seven it read.
  EXPECT_EQ(rs.RecordCount(), 7);
}

TEST(DatabaseCommand, OutlivesItsDatabaseObject) {
  auto store = std::make_unique<host::Database>();
  ASSERT_TRUE(store->Open(":memory:"));
  CreateAccounts(*store);
  host::Command cmd = store->CreateCommand("select count(*) from qvnkjkm");
  // An in-memory SQLite store vanishes when its connection closes, so the count below works only
  // if the command itself keeps the connection alive.
  store.reset();
  EXPECT_EQ(cmd.ExecuteScalar().ToNumber(), 7);
}

}  // namespace
}  // namespace host_test

namespace host_test {
namespace {

// Consecutive rows with equal texts share them: each row must still read its own values,
// and a cell changed in one row leaves the other as it was.
TEST(DatabaseRows, RepeatedTextsInConsecutiveRowsReadAsTheirOwnValues) {
  host::Database db;
  ASSERT_TRUE(db.Open(":memory:"));
  // Columns a and b have no declared type, so SQLite keeps the text '1' of row 3 and the number 1
  // of row 4 as different kinds of value.
  db.CreateCommand("create table t (n integer, a, b)").Execute();
  db.CreateCommand(
        "insert into t values (1, '人民币', ''), (2, '人民币', '人民币'), (3, '1', ''), "
        "(4, 1, null), (5, '人民币x', '')")
      .Execute();
  ASSERT_EQ(db.LastError().Description(), "");
  host::Recordset rs = db.CreateCommand("select a, b from t order by n").OpenRecordset();
  platform::ValueArray rows = rs.GetRows();
  // Neighbouring rows are chosen to be easily confused: the same text again, text against number,
  // empty against null, and a text that merely begins like an earlier one.
  const platform::Value want[5][2] = {{"人民币", ""},
                                      {"人民币", "人民币"},
                                      {"1", ""},
                                      {1.0, platform::Value::Null()},
                                      {"人民币x", ""}};
  ASSERT_EQ(rows.Rows(), 5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_TRUE(rows.At(c, r) == want[r][c]) << r << "," << c;
  // Rows 0 and 1 hold the same text in column 0, so writing through shared storage would also
  // change the row below.
  rows.At(0, 0) = platform::Value("changed");
  EXPECT_EQ(rows.At(0, 1).TextRef(), "人民币");
  EXPECT_EQ(rows.At(1, 1).TextRef(), "人民币");
}

}  // namespace
}  // namespace host_test
