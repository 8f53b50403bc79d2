// Readers and a writer at the same time, each on a connection of its own: the writer
// commits one generation after another, each a transaction that marks the accounts of the
// five base categories in five statements (as an import touches every category); the
// reader reads the five categories as Refresh does, in one read transaction. Every read
// must find one generation throughout: a mixture is a chart that no commit ever made.
// Runs on every engine.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "control/account/base_category.h"
#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace {

constexpr int kReads = 150;
// The reads go on past kReads until the writer has committed this many generations (each
// commit also writes and seals an operation-log entry per account, so it is slower than a
// read), up to kMaxReads.
constexpr int kGenerations = 6;
constexpr int kMaxReads = 100000;

std::string InBase(std::string_view base) {
  return " where 科目类别ID in (select 类别编号 from qvnkmlb where 基类编号=" + std::string(base) +
         ")";
}

// Marks every account with generation g in one transaction, a statement per category.
// "" or the store's text.
std::string WriteGeneration(host::Database& db, int g) {
  if (!db.BeginTrans()) return db.LastError().Description();
  for (const QVN_J_RWT::BaseCategory& b : QVN_J_RWT::kBaseCategories) {
    db.CreateCommand("update qvnkjkm set 助忆词=" + QVN_J_RWT::SqlText(std::to_string(g)) +
                     InBase(b.code))
        .Execute();
    if (std::string e = db.LastError().Description(); !e.empty()) {
      db.RollbackTrans();
      return e;
    }
  }
  return db.CommitTrans() ? "" : db.LastError().Description();
}

// The generations the five categories hold, read as one read: one value when the read is
// whole. Adds the store's text to error when a statement fails.
std::set<std::string> ReadGenerations(host::Database& db, std::string& error) {
  std::set<std::string> seen;
  host::ReadTransaction read(db);
  error += read.Error();
  for (const QVN_J_RWT::BaseCategory& b : QVN_J_RWT::kBaseCategories) {
    host::Recordset rs =
        db.CreateCommand("select distinct 助忆词 from qvnkjkm" + InBase(b.code)).OpenRecordset();
    error += db.LastError().Description();
    for (; !rs.IsEOF(); rs.MoveNext()) seen.insert(rs.Fields(0).Value().ToText());
  }
  return seen;
}

class TornRead : public ::testing::TestWithParam<testsupport::StoreCase> {};

TEST_P(TornRead, EveryReadFindsOneCommitWhileAnotherClientCommitsGenerations) {
  testsupport::TestStore store(GetParam().engine, testsupport::TestStore::Place::File);
  store.FillWithDemoStore();
  auto writer = store.Open("sqlserver");
  auto reader = store.Open("sqlserver");
  ASSERT_EQ(WriteGeneration(*writer, 0), "");

  std::atomic<bool> reading{true};
  std::string write_error;
  std::atomic<int> generations{0};
  std::thread writing([&] {
    while (reading && write_error.empty()) write_error = WriteGeneration(*writer, ++generations);
  });
  int mixed = 0;
  std::set<std::string> seen_in_all;
  std::string read_error;
  int reads = 0;
  for (; (reads < kReads || generations < kGenerations) && reads < kMaxReads && read_error.empty();
       ++reads) {
    const std::set<std::string> seen = ReadGenerations(*reader, read_error);
    if (seen.size() != 1) ++mixed;
    seen_in_all.insert(seen.begin(), seen.end());
  }
  reading = false;
  writing.join();

  ASSERT_EQ(write_error, "");
  ASSERT_EQ(read_error, "");
  EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
  // The reads did meet the writer: they saw several generations.
  EXPECT_GT(seen_in_all.size(), 2u);
  std::printf("torn-read test on %s: %d reads, %d commits, %zu generations seen\n",
              testsupport::EngineName(GetParam().engine), reads, generations.load(),
              seen_in_all.size());
}

INSTANTIATE_TEST_SUITE_P(Engines, TornRead, testsupport::EveryEngine(), testsupport::StoreCaseName);

}  // namespace
