// Two processes, each with its own control and connection, add sub-accounts under the same
// parent of one store file at the same time. No 科目ID or 科目编码 may be given twice,
// every attempt must end stored or refused with a message, and no stored save may be lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "apps/demostore/demo_store.h"
#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "support/reliability_log.h"
#include "support/reliability_process.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kParent = "1002";  // 银行存款: two sub-accounts, 97 codes free
constexpr int kAttempts = 40;            // per process; both together stay below 97

double Scalar(host::Database& db, const std::string& sql) {
  const double v = db.CreateCommand(sql).ExecuteScalar().ToNumber();
  EXPECT_EQ(db.LastError().Description(), "") << sql;
  return v;
}

TEST(ConcurrencyTest, TwoProcessesUnderOneParentGiveNoDuplicateAndLoseNoSave) {
  testing_support::TempDir dir;
  const std::string store = dir.File("store.db");
  ASSERT_EQ(demostore::WriteDemoStoreFile(store), "");
  const std::string under_parent = "select count(*) from qvnkjkm where 科目编码 like " +
                                   QVN_J_RWT::SqlText(std::string(kParent) + "__");
  host::Database db;
  ASSERT_TRUE(db.Open(store));
  const double before = Scalar(db, under_parent);

  const std::string logs[] = {dir.File("a.log"), dir.File("b.log")};
  reliability::ChildProcess a(KJKM_CONCURRENT_CHILD,
                              {store, logs[0], "A", kParent, std::to_string(kAttempts)});
  reliability::ChildProcess b(KJKM_CONCURRENT_CHILD,
                              {store, logs[1], "B", kParent, std::to_string(kAttempts)});
  ASSERT_TRUE(a.Release() && b.Release());
  ASSERT_EQ(a.Wait(), 0);
  ASSERT_EQ(b.Wait(), 0);

  std::set<std::string> ids, codes;
  int stored = 0, refused = 0;
  std::string a_refusal;
  for (const std::string& log : logs) {
    const auto lines = reliability::ReadLog(log);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kAttempts)) << "an attempt without an end";
    for (const auto& line : lines) {
      const std::string name = QVN_J_RWT::SqlText(line[1]);
      const double rows_named = Scalar(db, "select count(*) from qvnkjkm where 科目名称=" + name);
      if (line[0] == "no") {
        ++refused;
        a_refusal = line[2];
        EXPECT_FALSE(line[2].empty()) << "refused without a message: " << line[1];
        EXPECT_EQ(rows_named, 0) << "a refused save is stored: " << line[1];
        continue;
      }
      ++stored;
      EXPECT_TRUE(ids.insert(line[2]).second) << "id given twice: " << line[2];
      EXPECT_TRUE(codes.insert(line[3]).second) << "code given twice: " << line[3];
      EXPECT_EQ(Scalar(db, "select count(*) from qvnkjkm where 科目名称=" + name +
                               " and 科目ID=" + std::to_string(std::stoi(line[2])) +
                               " and 科目编码=" + QVN_J_RWT::SqlText(line[3])),
                1)
          << "a stored save is lost: " << line[1];
    }
  }
  EXPECT_EQ(Scalar(db, under_parent), before + stored) << "rows under the parent";
  EXPECT_EQ(Scalar(db,
                   "select count(*) from (select 科目编码 from qvnkjkm group by 科目编码 "
                   "having count(*) > 1)"),
            0);
  EXPECT_EQ(
      Scalar(db, "select 是否明细 from qvnkjkm where 科目编码=" + QVN_J_RWT::SqlText(kParent)), 0);
  std::printf("concurrency test: %d attempts, %d stored, %d refused with a message (%s)\n",
              2 * kAttempts, stored, refused, a_refusal.c_str());
}

}  // namespace
