// The chart's readers of several statements read one commit of the store: the report, the
// export and what an import checks against. Another client renames every account and
// category in one commit between the reader's first statement and its second; the reader
// shows none of it, and a read after it shows it everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "apps/chart/chart_layout.h"
#include "apps/chart/export_rows.h"
#include "apps/chart/store_snapshot.h"
#include "apps/kjkm-host/chart_report.h"
#include "chart_fixture.h"
#include "support/store_cases.h"
#include "support/test_store.h"
#include "support/write_between.h"

namespace chart_test {
namespace {

using testsupport::StoreCase;
using testsupport::TestStore;

// Must stay equal to the literal in the two update statements of the hook, since Renamed finds the
// new texts by comparing with it.
constexpr const char* kRenamed = "改名";

// Every account name and category name a reader gives.
using Reader = std::function<std::vector<std::string>(host::Database&)>;

// Gives two texts for each account, so a category appears as often as it has accounts.
std::vector<std::string> FromReport(host::Database& db) {
  std::vector<std::string> out;
  for (const kjkm_host::ReportSection& s : kjkm_host::ReadChart(db, "4222"))
    for (const kjkm_host::ReportAccount& a : s.accounts) {
      out.push_back(a.name);
      out.push_back(a.category);
    }
  return out;
}

// Goes through the export's own row reader. The columns are looked up by name, and At takes the
// column before the row.
std::vector<std::string> FromExport(host::Database& db) {
  std::vector<std::string> out;
  const int name = chart::ChartColumnIndex("科目名称"),
            category = chart::ChartColumnIndex("科目类别");
  chart::ForEachBaseCategory(db, [&](std::string_view, const platform::ValueArray& rows) {
    for (int r = 0; r < rows.Rows(); ++r) {
      out.push_back(rows.At(name, r).ToText());
      out.push_back(rows.At(category, r).ToText());
    }
  });
  return out;
}

// Reads the snapshot an import checks its rows against; the category names are the keys of its
// category map.
std::vector<std::string> FromImportCheck(host::Database& db) {
  const chart::StoreSnapshot s = chart::LoadSnapshot(db);
  std::vector<std::string> out;
  for (const auto& [code, account] : s.accounts) out.push_back(account.科目名称);
  for (const auto& [name, category] : s.categories) out.push_back(name);
  return out;
}

long Renamed(const std::vector<std::string>& texts) {
  return std::count(texts.begin(), texts.end(), kRenamed);
}

class OneRead : public testing::TestWithParam<StoreCase> {};

TEST_P(OneRead, ACommitBetweenTwoStatementsOfAReadShowsInNoneOfIt) {
  const struct {
    const char* name;
    Reader read;
  } readers[] = {{"report", FromReport}, {"export", FromExport}, {"import check", FromImportCheck}};
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.name);
    // A new store for each reader, because the hook's renaming is committed and would spoil the
    // next reader's first read. Both connections below open this same store.
    TestStore store(GetParam().engine, TestStore::Place::File);
    store.FillWithDemoStore();
    auto db = store.Open(GetParam().driver);
    auto other = store.Open(GetParam().driver);
    auto hook = std::make_shared<testsupport::WriteBetweenStatements>(2, [&] {
      // Both updates go in one transaction, so a reader sees either none or all of the renaming. A
      // failed ASSERT leaves only this lambda, not the test.
      ASSERT_EQ(chart::InTransaction(*other,
                                     [&] {
                                       std::string e = QVN_J_RWT::RunStatement(
                                           *other, "update qvnkjkm set 科目名称='改名'");
                                       if (!e.empty()) return e;
                                       return QVN_J_RWT::RunStatement(
                                           *other, "update qvnkmlb set 科目类别='改名'");
                                     }),
                "");
    });
    db->Hooks(hook);
    const std::vector<std::string> during = reader.read(*db);
    // If the hook had not written between the statements, finding no new name would prove nothing.
    ASSERT_TRUE(hook->Wrote());
    // The second read must run without the hook, so that it only looks at what was committed.
    db->Hooks(nullptr);
    // The reader must have ended its own transaction; one left open could keep showing the old
    // state to the second read.
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(Renamed(during), 0);
    const std::vector<std::string> after = reader.read(*db);
    // With an empty result the comparison below would be 0 with 0 and pass.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(Renamed(after), static_cast<long>(after.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, OneRead, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
}  // namespace chart_test
