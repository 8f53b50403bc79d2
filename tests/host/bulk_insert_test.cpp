// Database::InsertRows on every engine: values of every kind come back as given, the rows
// join an open transaction or are written all or none in one of their own, under the
// write lock; a bad row, a refused row and a hook's refusal leave the store as it was.
#include <gtest/gtest.h>

#include <vector>

#include "host/DatabaseHooks.h"
#include "store_fixture.h"
#include "support/temp_dir.h"

namespace host_test {
namespace {

using Row = platform::ValueArray::Row;

// Every Row below lists its values in this order, and the expected insert text in the hook test
// names the columns in the same order.
const std::vector<std::string> kColumns = {"科目ID", "科目编码", "科目名称", "是否明细"};

// A source over rows, counting how many it gave.
struct Rows {
  std::vector<Row> rows;
  // Doubles as the index of the next row, so a count of 0 after a call shows that the source was
  // never asked.
  std::size_t given = 0;
  // The returned source points back at this object, so the Rows must outlive the InsertRows call
  // that uses it.
  host::RowSource Source() {
    return [this](Row& row) {
      if (given == rows.size()) return false;
      row = rows[given++];
      return true;
    };
  }
};

// The accounts of id 8 and up as "id|code|name|detail" lines, in id order; a NULL as <null>.
std::vector<std::string> NewAccounts(host::Database& db) {
  // The tests insert ids from 8 up, so this filter leaves out the accounts made in SetUp. The
  // order by makes the lines comparable as a list.
  host::Recordset rs = db.CreateCommand(
                             "select 科目ID, 科目编码, 科目名称, 是否明细 from qvnkjkm where "
                             "科目ID >= 8 order by 科目ID")
                           .OpenRecordset();
  std::vector<std::string> out;
  for (; !rs.IsEOF(); rs.MoveNext()) {
    std::string line;
    for (int i = 0; i < rs.FieldCount(); ++i) {
      const platform::Value& v = rs.Fields(i).Value();
      // NULL gets a mark of its own, otherwise it could not be told from an empty text in the
      // compared line.
      line += (i ? "|" : "") + (v.IsNull() ? std::string("<null>") : v.ToText());
    }
    out.push_back(line);
  }
  return out;
}

class BulkInsert : public EngineStoreTest {
 protected:
  void SetUp() override {
    EngineStoreTest::SetUp();
    // The path has to be set before Open uses it.
    if (engine() == Engine::SQLite) store_ = dir.File("store.db");
    ASSERT_TRUE(db.Open(store_, {.create = true})) << db.LastError().Description();
    CreateAccounts(db);
  }
  testing_support::TempDir dir;
};

KJKM_ON_EVERY_ENGINE(BulkInsert);

TEST_P(BulkInsert, ValuesOfEveryKindComeBackAsGiven) {
  // The rows mix value kinds on purpose: true comes back as 1, 11.0 as 11, and both Value::Null()
  // and a default Value as NULL.
  Rows r{{
      {8, "100103", "tab\there, line\nbreak, cr\rand \\ back'slash \"quote\"", 1},
      {9, "100104", platform::Value::Null(), true},
      {10, "100105", platform::Value(), false},
      {11.0, "100106", "欧元", -3},
  }};
  ASSERT_TRUE(db.BeginTrans());
  EXPECT_EQ(db.InsertRows("qvnkjkm", kColumns, r.Source()), 4);
  EXPECT_EQ(db.LastError().Description(), "");
  EXPECT_TRUE(db.InTransaction());
  ASSERT_TRUE(db.CommitTrans());
  EXPECT_EQ(NewAccounts(db),
            (std::vector<std::string>{
                "8|100103|tab\there, line\nbreak, cr\rand \\ back'slash \"quote\"|1",
                "9|100104|<null>|1", "10|100105|<null>|0", "11|100106|欧元|-3"}));
  // Asks the store itself to match -3, which shows that the flag column keeps the number and does
  // not reduce it to 0 or 1.
  EXPECT_EQ(db.CreateCommand("select count(*) from qvnkjkm where 科目ID = 11 and 是否明细 = -3")
                .ExecuteScalar()
                .ToNumber(),
            1);
}

TEST_P(BulkInsert, RowsInAnOpenTransactionGoWithItsRollBack) {
  Rows r{{{8, "100103", "欧元", 1}, {9, "100104", "日元", 1}}};
  ASSERT_TRUE(db.BeginTrans());
  EXPECT_EQ(db.InsertRows("qvnkjkm", kColumns, r.Source()), 2);
  // The same connection sees its own uncommitted rows, so the empty result after the rollback
  // means they were removed, not that they were never written.
  EXPECT_EQ(NewAccounts(db).size(), 2u);
  ASSERT_TRUE(db.RollbackTrans());
  EXPECT_TRUE(NewAccounts(db).empty());
}

TEST_P(BulkInsert, OutsideATransactionTheRowsAreCommittedTogether) {
  Rows r{{{8, "100103", "欧元", 1}, {9, "100104", "日元", 1}}};
  EXPECT_EQ(db.InsertRows("qvnkjkm", kColumns, r.Source()), 2);
  EXPECT_FALSE(db.InTransaction());
  // A second connection sees committed rows only, so it proves more than reading back through db
  // would.
  host::Database other;
  OpenAnother(other);
  EXPECT_EQ(NewAccounts(other), (std::vector<std::string>{"8|100103|欧元|1", "9|100104|日元|1"}));
}

// Each failure leaves the store as it was and the database out of any transaction.
TEST_P(BulkInsert, AFailureWritesNoRowAtAll) {
  struct Case {
    const char* name;
    std::vector<Row> rows;
    std::string error;  // "" : the store's own text, not empty
  } cases[] = {
      {"a code stored before", {{8, "100103", "欧元", 1}, {9, "1001", "重复", 1}}, ""},
      {"a duplicate within the rows", {{8, "100103", "欧元", 1}, {9, "100103", "再次", 1}}, ""},
      {"a short row", {{8, "100103", "欧元", 1}, {9, "100104"}}, "a row of 2 values for 4 columns"},
      {"an object",
       {{8, "100103", platform::Value(std::make_shared<platform::Object>()), 1}},
       "an object cannot be stored as a value"},
  };
  // The cases share one store and reuse id 8 and code 100103, so a row left behind by one case
  // would disturb the next.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows r{c.rows};
    // Failure is -1, distinct from a count of rows. In the cases with two rows the first is valid,
    // so it must be undone when the second fails.
    EXPECT_EQ(db.InsertRows("qvnkjkm", kColumns, r.Source()), -1);
    if (c.error.empty())
      EXPECT_NE(db.LastError().Description(), "");
    else
      EXPECT_EQ(db.LastError().Description(), c.error);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_TRUE(NewAccounts(db).empty());
    // NewAccounts looks only at ids from 8 up; this count also covers the seven accounts from
    // SetUp.
    EXPECT_EQ(CountWithPrefix(db, ""), 7);
  }
}

class Refusing : public host::DatabaseHooks {
 public:
  // A non-empty return refuses the statement, and that text becomes the database's last error.
  std::string BeforeStatement(std::string_view sql) override {
    seen.emplace_back(sql);
    return "refused";
  }
  std::string BeforeCommit() override { return ""; }
  std::string BeforeNewId(std::string_view, std::string_view) override { return ""; }
  std::vector<std::string> seen;
};

TEST_P(BulkInsert, TheHooksAreAskedOnceWithThePreparedInsert) {
  auto hooks = std::make_shared<Refusing>();
  db.Hooks(hooks);
  Rows r{{{8, "100103", "欧元", 1}}};
  EXPECT_EQ(db.InsertRows("qvnkjkm", kColumns, r.Source()), -1);
  // Taken off before the store is read, so that the refusing hook plays no part in the checks
  // below.
  db.Hooks(nullptr);
  EXPECT_EQ(db.LastError().Description(), "refused");
  // A single entry with placeholders: the hook sees the prepared statement, not the values of a
  // row.
  EXPECT_EQ(hooks->seen, (std::vector<std::string>{
                             "insert into qvnkjkm (科目ID,科目编码,科目名称,是否明细) values "
                             "(?,?,?,?)"}));
  // The refusal comes before the first row is drawn from the source.
  EXPECT_EQ(r.given, 0u);
  EXPECT_TRUE(NewAccounts(db).empty());
}

TEST_P(BulkInsert, AStoreAnotherWriterHoldsIsWaitedForThenRefused) {
  host::Database other;
  OpenAnother(other);
  // The open transaction on the other connection is what holds the store against the insert.
  ASSERT_TRUE(other.BeginTrans());
  // With no waiting time the refusal comes at once and the test does not stall.
  db.BusyTimeout(0);
  Rows r{{{8, "100103", "欧元", 1}}};
  EXPECT_EQ(db.InsertRows("qvnkjkm", kColumns, r.Source()), -1);
  EXPECT_NE(db.LastError().Description(), "");
  EXPECT_FALSE(db.InTransaction());
  ASSERT_TRUE(other.RollbackTrans());
  EXPECT_TRUE(NewAccounts(db).empty());
}

TEST_P(BulkInsert, ManyRowsAreAllWritten) {
  std::size_t given = 0;
  const host::RowSource source = [&](Row& row) {
    if (given == 20000) return false;
    // Ids run from 100 to 20099 and codes from 9100000 to 9119999, so none repeats and the prefix
    // 9 finds them all in the count below.
    row = {static_cast<int>(100 + given), "9" + std::to_string(100000 + given), "科目", 1};
    ++given;
    return true;
  };
  EXPECT_EQ(db.InsertRows("qvnkjkm", kColumns, source), 20000);
  EXPECT_EQ(CountWithPrefix(db, "9"), 20000);
}

}  // namespace
}  // namespace host_test
