// A small account store for the database object's tests: the account table with a unique
// BINARY index on the code, the category table, and seven accounts under the rule 4222, on
// SQLite (in memory) or on a fresh PostgreSQL database.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/Database.h"
#include "support/pg_server.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace host_test {

// Runs a statement that must succeed.
inline void Exec(host::Database& db, const std::string& sql) {
  db.CreateCommand(sql).Execute();
  ASSERT_EQ(db.LastError().Description(), "") << sql;
}

inline void CreateAccounts(host::Database& db) {
  Exec(db,
       "create table qvnkjkm (科目ID integer primary key, 科目编码 text not null collate binary, "
       "科目名称 text, 余额方向 text, 科目类别ID integer, 是否明细 integer, 级次 integer)");
  Exec(db, "create unique index ix_code on qvnkjkm (科目编码)");
  Exec(db, "create table qvnkmlb (类别编号 integer primary key, 科目类别 text, 基类编号 integer)");
  Exec(db, "insert into qvnkmlb values (1, '流动资产', 100), (2, '流动负债', 200)");
  Exec(db,
       "insert into qvnkjkm values "
       "(1, '1001', '库存现金', '借', 1, 0, 1), (2, '100101', '人民币', '借', 1, 0, 2), "
       "(3, '100102', '美元', '借', 1, 1, 2), (4, '10010101', '零钱', '借', 1, 1, 3), "
       "(5, '1002', '银行存款', '借', 1, 0, 1), (6, '100201', '工商银行', '借', 1, 1, 2), "
       "(7, '2001', '短期借款', '贷', 2, 1, 1)");
}

// The number of accounts whose code begins with prefix (counted without LIKE).
inline double CountWithPrefix(host::Database& db, const std::string& prefix) {
  return db
      .CreateCommand("select count(*) from qvnkjkm where substr(科目编码, 1, length('" + prefix +
                     "')) = '" + prefix + "'")
      .ExecuteScalar()
      .ToNumber();
}

using testsupport::Engine;
using testsupport::StoreCase;

// An open store with the accounts, under the given driver setting: in memory unless
// UseEngine chose PostgreSQL.
class StoreTest : public ::testing::Test {
 protected:
  // For SetUp: the engine the store is on; PostgreSQL gives a database of the test's own on
  // the test server (support/test_store.h).
  void UseEngine(Engine engine) {
    if (engine == Engine::SQLite) return;
    pg_ = std::make_unique<testsupport::TestStore>(engine);
    store_ = pg_->Target();
  }
  void OpenWithDriver(const char* driver) {
    ASSERT_TRUE(db.Open(store_)) << db.LastError().Description();
    if (driver) db.Settings().Item("driver").Value(driver);
    CreateAccounts(db);
  }
  // Another connection to the store (the same file or server database).
  void OpenAnother(host::Database& other) {
    ASSERT_TRUE(other.Open(store_)) << other.LastError().Description();
  }
  std::unique_ptr<testsupport::TestStore> pg_;
  std::string store_ = ":memory:";
  host::Database db;
};

// StoreTest on each engine the run can reach (support/store_cases.h).
class EngineStoreTest : public StoreTest, public ::testing::WithParamInterface<StoreCase> {
 protected:
  void SetUp() override { UseEngine(GetParam().engine); }
  Engine engine() const { return GetParam().engine; }
};

#define KJKM_ON_EVERY_ENGINE(suite) \
  INSTANTIATE_TEST_SUITE_P(Engines, suite, testsupport::EveryEngine(), testsupport::StoreCaseName)

}  // namespace host_test
