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

class IdAllocatorTest : public StoreTest {
 protected:
  void SetUp() override {
    OpenWithDriver("jet");
    allocator.Database(shared);
  }
  std::shared_ptr<host::Database> shared{std::shared_ptr<host::Database>{}, &db};
  host::IdAllocator allocator;
};

TEST_F(IdAllocatorTest, GivesOneMoreThanTheHighestId) {
  int32_t id = 0;
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "");
  EXPECT_EQ(id, 8);
  Exec(db, "insert into qvnkjkm (科目ID, 科目编码) values (41, '3001')");
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "");
  EXPECT_EQ(id, 42);
}

TEST_F(IdAllocatorTest, GivesOneForAnEmptyTable) {
  Exec(db, "delete from qvnkjkm");
  int32_t id = -1;
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "");
  EXPECT_EQ(id, 1);
}

TEST_F(IdAllocatorTest, FailuresGiveATextAndLeaveTheIdAsItWas) {
  struct Case {
    const char* table;
    const char* column;
    std::string error;
  } cases[] = {
      {"nosuch", "科目ID", "no such table: nosuch"},
      {"qvnkjkm", "nosuch", "no such column: nosuch"},
      // A quote in a name stays inside the quoted name.
      {"qvnkjkm\"; drop table qvnkjkm; --", "科目ID",
       "no such table: qvnkjkm\"; drop table qvnkjkm; --"},
      {"qvnkjkm", "科目编码", "NewId: the id column holds a value that is not a whole number"},
  };
  for (const auto& c : cases) {
    int32_t id = 5;
    EXPECT_EQ(allocator.NewId(c.table, c.column, id), c.error);
    EXPECT_EQ(id, 5);
  }
  EXPECT_EQ(CountWithPrefix(db, ""), 7);
  Exec(db, "insert into qvnkjkm (科目ID, 科目编码) values (2147483647, '3001')");
  int32_t id = 5;
  EXPECT_EQ(allocator.NewId("qvnkjkm", "科目ID", id), "NewId: no id is left in the id column");
  host::IdAllocator without_store;
  EXPECT_EQ(without_store.NewId("qvnkjkm", "科目ID", id), "NewId: no database");
  EXPECT_EQ(id, 5);
}

TEST(IdAllocatorConcurrency, ConnectionsAllocatingInsideTransactionsNeverShareAnId) {
  testing_support::TempDir dir;
  const std::string path = dir.File("store.db");
  {
    host::Database db;
    ASSERT_TRUE(db.Open(path, {.create = true}));
    CreateAccounts(db);
  }
  constexpr int kPerWriter = 25;
  auto writer = [&path](int writer_no, std::vector<std::string>& errors) {
    auto db = std::make_shared<host::Database>();
    if (!db->Open(path)) return errors.push_back(db->LastError().Description());
    host::IdAllocator allocator;
    allocator.Database(db);
    for (int i = 0; i < kPerWriter; ++i) {
      int32_t id = 0;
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
        db->RollbackTrans();
        continue;
      }
      if (!db->CommitTrans()) errors.push_back(db->LastError().Description());
    }
  };
  std::vector<std::string> errors_a, errors_b;
  std::thread a(writer, 1, std::ref(errors_a));
  std::thread b(writer, 2, std::ref(errors_b));
  a.join();
  b.join();
  EXPECT_THAT(errors_a, ::testing::IsEmpty());
  EXPECT_THAT(errors_b, ::testing::IsEmpty());
  host::Database check;
  ASSERT_TRUE(check.Open(path));
  EXPECT_EQ(check.CreateCommand("select count(*) from qvnkjkm").ExecuteScalar().ToNumber(),
            7 + 2 * kPerWriter);
  EXPECT_EQ(check.CreateCommand("select max(科目ID) from qvnkjkm").ExecuteScalar().ToNumber(),
            7 + 2 * kPerWriter);
}

}  // namespace
}  // namespace host_test
