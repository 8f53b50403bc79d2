// New record ids: one more than the highest stored, the store's text on failure, and no
// id handed out twice by connections that allocate inside their transactions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "host/IdAllocator.h"
#include "store_fixture.h"
#include "support/temp_dir.h"

namespace host_test {
namespace {

// Checks that NewId finds the highest id in a table, hands back the next one through its reference
// argument, and returns an error text that is empty on success. This fixture lends the allocator
// the connection of the test itself and runs on each engine. A second fixture prepares a store
// that several connections can open, where threads allocate and insert at the same time. There the
// id is safe from duplicates only if NewId and the insert share one transaction.
class IdAllocatorTest : public EngineStoreTest {
 protected:
  void SetUp() override {
    EngineStoreTest::SetUp();
    OpenWithDriver("jet");
    allocator.Database(shared);
  }
  // Shares the address of db without owning it: the control block comes from an empty pointer, so
  // releasing this one never deletes the fixture's member.
  std::shared_ptr<host::Database> shared{std::shared_ptr<host::Database>{}, &db};
  host::IdAllocator allocator;
};

TEST_P(IdAllocatorTest, GivesOneMoreThanTheHighestId) {
  int32_t id = 0;
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "");
  EXPECT_EQ(id, 8);
  // Leaves the ids 8 to 40 unused; the next id is still 42, so gaps are not filled.
  Exec(db, "insert into qvnkjkm (科目ID, 科目编码) values (41, '3001')");
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "");
  EXPECT_EQ(id, 42);
}

TEST_P(IdAllocatorTest, GivesOneForAnEmptyTable) {
  Exec(db, "delete from qvnkjkm");
  // Starts at -1, so the 1 below must have been written by NewId.
  int32_t id = -1;
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "");
  EXPECT_EQ(id, 1);
}

TEST_P(IdAllocatorTest, FailuresGiveATextAndLeaveTheIdAsItWas) {
  const bool pg = engine() == Engine::PostgreSQL;
  struct Case {
    const char* table;
    const char* column;
    std::string sqlite_error, pg_error;
  } cases[] = {
      {"nosuch", "科目ID", "no such table: nosuch", "relation \"nosuch\" does not exist"},
      {"qvnkjkm", "nosuch", "no such column: nosuch", "column \"nosuch\" does not exist"},
      // A quote in a name stays inside the quoted name.
      {"qvnkjkm\"; drop table qvnkjkm; --", "科目ID",
       "no such table: qvnkjkm\"; drop table qvnkjkm; --",
       "relation \"qvnkjkm\"; drop table qvnkjkm; --\" does not exist"},
  };
  for (const auto& c : cases) {
    int32_t id = 5;
    EXPECT_EQ(allocator.NewId(c.table, c.column, id), pg ? c.pg_error : c.sqlite_error);
    EXPECT_EQ(id, 5);
  }
  {
    // max() of a text column is text on both stores.
    int32_t id = 5;
    // The highest code consists of digits but is a text, and NewId refuses it instead of
    // converting it.
    EXPECT_EQ(allocator.NewId("qvnkjkm", "科目编码", id),
              "NewId: the id column holds a value that is not a whole number");
    EXPECT_EQ(id, 5);
  }
  // All seven rows are still there, so the drop table inside the quoted name was not run.
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  // 2147483647 is the largest int32_t, so one more would not fit in the id.
  Exec(db, "insert into qvnkjkm (科目ID, 科目编码) values (2147483647, '3001')");
  int32_t id = 5;
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "NewId: no id is left in the id column");
  host::IdAllocator without_store;
  EXPECT_EQ(without_store.NewId("qvnkjkm", "科目ID", id), "NewId: no database");
  EXPECT_EQ(id, 5);
}

KJKM_ON_EVERY_ENGINE(IdAllocatorTest);

// Several connections on one store: an SQLite file, or a PostgreSQL database.
class IdAllocatorConcurrency : public EngineStoreTest {
 protected:
  // An SQLite store in memory belongs to one connection, so this engine gets a file that the
  // writers can open by its path.
  void SetUp() override {
    EngineStoreTest::SetUp();
    if (engine() == Engine::SQLite) {
      store_ = dir.File("store.db");
      ASSERT_TRUE(db.Open(store_, {.create = true})) << db.LastError().Description();
      CreateAccounts(db);
      return;
    }
    OpenWithDriver(nullptr);
  }
  testing_support::TempDir dir;
};

TEST_P(IdAllocatorConcurrency, ConnectionsAllocatingInsideTransactionsNeverShareAnId) {
  const std::string path = store_;
  constexpr int kWriters = 4;
  constexpr int kPerWriter = 25;
  // Each thread has its own connection, allocator and error list, so none of these needs a lock.
  // The path is captured by reference and outlives the threads, which are joined below.
  auto writer = [&path](int writer_no, std::vector<std::string>& errors) {
    auto db = std::make_shared<host::Database>();
    if (!db->Open(path)) return errors.push_back(db->LastError().Description());
    host::IdAllocator allocator;
    allocator.Database(db);
    for (int i = 0; i < kPerWriter; ++i) {
      int32_t id = 0;
      // Comes before NewId so that reading the maximum and inserting form one unit. Otherwise two
      // writers could both read 7 and both insert 8.
      if (!db->BeginTrans()) return errors.push_back(db->LastError().Description());
      std::string error = allocator.NewId("qvnkjkm", "科目ID", id);
      if (error.empty()) {
        // The code only has to be unique; the id comes from the allocator.
        db->CreateCommand("insert into qvnkjkm (科目ID, 科目编码) values (" + std::to_string(id) +
                          ", 'w" + std::to_string(writer_no * 1000 + i) + "')")
            .Execute();
        error = db->LastError().Description();
      }
      if (!error.empty()) {
        errors.push_back(error);
        // Ends the failed transaction, so the next round can begin a new one on this connection.
        db->RollbackTrans();
        continue;
      }
      if (!db->CommitTrans()) errors.push_back(db->LastError().Description());
    }
  };
  // Sized before any thread starts: growing the vector later would move the lists that the threads
  // refer to.
  std::vector<std::vector<std::string>> errors(kWriters);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) writers.emplace_back(writer, w + 1, std::ref(errors[w]));
  for (auto& t : writers) t.join();
  for (const auto& e : errors) EXPECT_THAT(e, ::testing::IsEmpty());
  host::Database check;
  ASSERT_TRUE(check.Open(path));
  EXPECT_EQ(check.CreateCommand("select count(*) from qvnkjkm").ExecuteScalar().ToNumber(),
            7 + kWriters * kPerWriter);
  // 7 + 4 * 25 = 107 for both the count and the maximum: a shared id would leave the maximum
  // lower, and a skipped one would raise it.
  EXPECT_EQ(check.CreateCommand("select max(科目ID) from qvnkjkm").ExecuteScalar().ToNumber(),
            7 + kWriters * kPerWriter);
}

KJKM_ON_EVERY_ENGINE(IdAllocatorConcurrency);

}  // namespace
}  // namespace host_test
