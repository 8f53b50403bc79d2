// The first write into a store made before the settings table: every path that writes (an
// import, the host's first write before its commands and the control's changes) gives it
// the same upgrade — the settings table, the two category indexes and the rule 4222 — and
// two clients that both found the store without a rule both write, one upgrade between
// them. The command line notes an import that upgraded the store. On every store.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "apps/chart/store_settings.h"
#include "apps/kjkm-host/chart_commands.h"
#include "apps/kjkm-host/store_rule.h"
#include "chart_fixture.h"
#include "support/store_cases.h"
#include "support/test_store.h"
#include "support/write_between.h"

namespace chart_test {
namespace {

using testsupport::Engine;
using testsupport::StoreCase;
using testsupport::TestStore;

// A first write of one client. between runs after the client has read what the store keeps
// and before it writes (another client's write goes there). Answers "" or the failure.
using FirstWrite =
    std::function<std::string(const std::shared_ptr<host::Database>&, std::function<void()>)>;

std::string HostFirstWrite(const std::shared_ptr<host::Database>& db,
                           std::function<void()> between) {
  kjkm_host::HostRule rule = kjkm_host::ReadStoredRule(*db);
  if (!rule.legacy) return "the store was found with its rule";
  between();
  return kjkm_host::WriteRuleOnFirstWrite(*db, rule);
}

// Imports one account below 1001 (the store's rule is read before the import's
// transaction: between runs just after that read).
FirstWrite ImportOf(std::string code) {
  return [code](const std::shared_ptr<host::Database>& db, std::function<void()> between) {
    // The rule read's second statement (the account table), the last before the transaction.
    db->Hooks(std::make_shared<testsupport::WriteBetweenStatements>(2, std::move(between)));
    const chart::ImportResult r = chart::ImportChartText(
        db, "科目编码,科目名称,科目类别\n" + code + ",备用金" + code + ",\n", {});
    db->Hooks(nullptr);
    if (!r.rejected.empty()) return chart::FormatRejection(r.rejected[0]);
    return r.written ? r.error : "nothing written: " + r.error;
  };
}

class StoreUpgrade : public testing::TestWithParam<StoreCase> {
 protected:
  void SetUp() override { Fresh(); }
  // A new store from before the settings table (the demo store without the table and the
  // category indexes), with the two clients a and b open on it.
  void Fresh() {
    a.reset();
    b.reset();
    store_ = std::make_unique<TestStore>(GetParam().engine, TestStore::Place::File);
    store_->FillWithDemoStore();
    a = store_->Open(GetParam().driver);
    b = store_->Open(GetParam().driver);
    ASSERT_EQ(QVN_J_RWT::RunStatement(*a, "drop table qvnxtsz"), "");
    ASSERT_EQ(QVN_J_RWT::RunStatement(*a, "drop index qvnkjkm_类别编码长度"), "");
    ASSERT_EQ(QVN_J_RWT::RunStatement(*a, "drop index qvnkjkm_类别编码"), "");
  }
  int CategoryIndexes() {
    const char* sql =
        GetParam().engine == Engine::SQLite
            ? "select count(*) from sqlite_master where name in ('qvnkjkm_类别编码长度',"
              "'qvnkjkm_类别编码')"
            : "select count(*) from pg_indexes where indexname in ('qvnkjkm_类别编码长度',"
              "'qvnkjkm_类别编码')";
    return QVN_J_RWT::QueryScalar(*a, sql).ToInt();
  }
  // The store is current: each index once, the rule 4222 in the one row of the table.
  void ExpectCurrent() {
    EXPECT_EQ(CategoryIndexes(), 2);
    const chart::StoreCodeRule rule = chart::ReadStoreCodeRule(*a);
    EXPECT_TRUE(rule.stored);
    EXPECT_EQ(rule.rule, "4222");
    EXPECT_EQ(QVN_J_RWT::QueryScalar(*a, "select count(*) from qvnxtsz").ToInt(), 1);
  }
  std::unique_ptr<TestStore> store_;
  std::shared_ptr<host::Database> a, b;
};

const struct Path {
  const char* name;
  FirstWrite write;
} kPaths[] = {{"host", HostFirstWrite}, {"import", ImportOf("100191")}};

TEST_P(StoreUpgrade, EveryPathOfTheFirstWriteGivesTheSameUpgrade) {
  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    Fresh();
    ASSERT_EQ(CategoryIndexes(), 0);
    ASSERT_EQ(path.write(a, [] {}), "");
    ExpectCurrent();
  }
}

// The second client found the store without a rule before the first one wrote; its own
// first write then finds the upgrade done and stores its change all the same.
TEST_P(StoreUpgrade, TwoClientsThatFoundTheStoreWithoutARuleBothWrite) {
  const struct Path second[] = {{"host", HostFirstWrite}, {"import", ImportOf("100192")}};
  for (const Path& first : kPaths)
    for (const Path& then : second) {
      SCOPED_TRACE(std::string(first.name) + " while " + then.name);
      Fresh();
      std::string first_error = "did not run";
      EXPECT_EQ(then.write(b, [&] { first_error = first.write(a, [] {}); }), "");
      EXPECT_EQ(first_error, "");
      ExpectCurrent();
    }
}

TEST_P(StoreUpgrade, TheCommandLineNotesAnImportThatUpgradedTheStore) {
  testing_support::TempDir dir;
  const std::string file = dir.File("add.csv");
  for (const char* code : {"100191", "100192"}) {
    SCOPED_TRACE(code);
    std::ofstream(file) << "科目编码,科目名称,科目类别\n" << code << ",备用金,\n";
    std::ostringstream out, err;
    ASSERT_EQ(kjkm_host::ImportCommand(a, file, false, false, out, err), 0) << err.str();
    const std::string note = chart::UpgradeNote() + "\n";
    const bool first = std::string(code) == "100191";
    EXPECT_EQ(out.str().ends_with(note), first) << out.str();
  }
  ExpectCurrent();
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreUpgrade, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
}  // namespace chart_test
