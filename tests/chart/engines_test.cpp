// Setting up a chart on every engine and driver the store has: a store from a template
// keeps its rule, the export of a store imported from an export reads back the same, a
// rejected file writes nothing.
#include <gtest/gtest.h>

#include "apps/chart/chart_export.h"
#include "apps/chart/store_firm.h"
#include "apps/chart/store_settings.h"
#include "chart_fixture.h"
#include "platform/files.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace chart_test {
namespace {

using testsupport::StoreCase;
using testsupport::TestStore;

class ChartOnEngine : public testing::TestWithParam<StoreCase> {
 protected:
  // A store of the case made from a template, as the host makes one (a new file, or an
  // empty server database).
  std::shared_ptr<host::Database> FromTemplate(TestStore& s, std::string_view name,
                                               std::string_view rule) {
    EXPECT_EQ(chart::CreateStoreFromTemplate(s.Target(), name, rule), "");
    return s.Open(GetParam().driver);
  }

  std::string Export(host::Database& db, const std::string& name) {
    const std::string path = dir_.File(name);
    EXPECT_EQ(chart::ExportChart(db, path), "");
    return platform::ReadWholeFile(path);
  }

  testing_support::TempDir dir_;
};

TEST_P(ChartOnEngine, TemplateStoreKeepsItsRule) {
  TestStore s(GetParam().engine, TestStore::Place::File);
  auto db = FromTemplate(s, "enterprise-2006", "42222");
  const chart::StoreCodeRule r = chart::ReadStoreCodeRule(*db);
  EXPECT_EQ(r.rule, "42222");
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(AccountCount(*db), 86);
}

// The firm is kept beside the rule, changed and cleared key by key, and a refusal writes
// nothing.
TEST_P(ChartOnEngine, TemplateStoreKeepsItsFirmWhichCanBeChangedAndCleared) {
  TestStore s(GetParam().engine, TestStore::Place::File);
  ASSERT_EQ(
      chart::CreateStoreFromTemplate(s.Target(), "empty", "3222", {" 某某有限公司 ", "2027-01"}),
      "");
  auto db = s.Open(GetParam().driver);
  chart::StoreFirmRead r = chart::ReadStoreFirm(*db);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.firm.name, "某某有限公司");
  EXPECT_EQ(r.firm.start, "2027-01");
  ASSERT_EQ(chart::SaveStoreFirm(*db, {"某某有限公司（新）", ""}), "");
  r = chart::ReadStoreFirm(*db);
  EXPECT_EQ(r.firm.name, "某某有限公司（新）");
  EXPECT_EQ(r.firm.start, "");
  EXPECT_EQ(chart::SaveStoreFirm(*db, {"别的公司", "2027-1"}),
            "启用期间“2027-1”不可用：应为年-月，如 2027-01");
  EXPECT_EQ(chart::ReadStoreFirm(*db).firm.name, "某某有限公司（新）");
  EXPECT_EQ(chart::ReadStoreCodeRule(*db).rule, "3222");
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db, "select count(*) from qvnxtsz").ToNumber(), 2);
}

TEST_P(ChartOnEngine, ExportImportExportReadsBackTheSame) {
  TestStore source(GetParam().engine, TestStore::Place::File);
  source.FillWithDemoStore();
  auto from = source.Open(GetParam().driver);
  const std::string csv = Export(*from, "source.csv");
  TestStore target(GetParam().engine, TestStore::Place::File);
  auto to = FromTemplate(target, "empty", "4222");
  const chart::ImportResult r = chart::ImportChartText(to, csv, {});
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.rejected.empty()) << chart::FormatRejection(r.rejected.front());
  EXPECT_EQ(AccountTexts(*to), AccountTexts(*from));
  EXPECT_EQ(Export(*to, "target.csv"), csv);
  EXPECT_NE(Export(*to, "target.xlsx"), "");
}

// The XLSX export read back by the import into an empty store exports the same chart.
TEST_P(ChartOnEngine, XlsxExportImportExportReadsBackTheSame) {
  TestStore source(GetParam().engine, TestStore::Place::File);
  source.FillWithDemoStore();
  auto from = source.Open(GetParam().driver);
  // A code with a leading zero stays text; a name with a formula's start stays a name.
  ASSERT_EQ(
      QVN_J_RWT::RunStatement(*from, "update qvnkjkm set 科目编码='0999' where 科目编码='1012'"),
      "");
  ASSERT_EQ(QVN_J_RWT::RunStatement(
                *from, "update qvnkjkm set 科目名称='=现金 \"备用\"' where 科目编码='1001'"),
            "");
  const std::string xlsx = dir_.File("source.xlsx");
  ASSERT_EQ(chart::ExportChart(*from, xlsx), "");
  TestStore target(GetParam().engine, TestStore::Place::File);
  auto to = FromTemplate(target, "empty", "4222");
  const chart::ImportResult r = chart::ImportChartFile(to, xlsx, {});
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.rejected.empty()) << chart::FormatRejection(r.rejected.front());
  EXPECT_EQ(r.added, static_cast<std::size_t>(AccountCount(*from)));
  EXPECT_EQ(AccountTexts(*to), AccountTexts(*from));
  EXPECT_EQ(Export(*to, "target.csv"), Export(*from, "source.csv"));
}

TEST_P(ChartOnEngine, ARejectedFileWritesNothing) {
  TestStore s(GetParam().engine, TestStore::Place::File);
  auto db = FromTemplate(s, "small-enterprise-2013", "4222");
  const std::vector<std::string> before = AccountTexts(*db);
  const chart::ImportResult r = chart::ImportChartText(
      db, "科目编码,科目名称,科目类别\n9001,新,流动资产\n1001,重复,流动资产\n", {});
  ASSERT_EQ(r.rejected.size(), 1u);
  EXPECT_EQ(chart::FormatRejection(r.rejected[0]), "3:科目编码: 1001: 编码重复!");
  EXPECT_EQ(AccountTexts(*db), before);
}

TEST_P(ChartOnEngine, PreChangeStoreGetsItsRuleWithAnImport) {
  TestStore s(GetParam().engine, TestStore::Place::File);
  auto db = FromTemplate(s, "enterprise-2006", "4222");
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop table qvnxtsz"), "");
  ASSERT_FALSE(chart::ReadStoreCodeRule(*db).has_table);
  const chart::ImportResult r =
      chart::ImportChartText(db, "科目编码,科目名称,科目类别\n100101,备用金,\n", {});
  ASSERT_TRUE(r.written) << r.error;
  const chart::StoreCodeRule rule = chart::ReadStoreCodeRule(*db);
  EXPECT_TRUE(rule.stored);
  EXPECT_EQ(rule.rule, "4222");
  EXPECT_EQ(
      QVN_J_RWT::QueryScalar(*db, "select 是否明细 from qvnkjkm where 科目编码='1001'").ToNumber(),
      0);
}

// Regression: a new store on PostgreSQL was added beside the tables a database held already
// (a file that exists was refused). Both refuse such a target and leave it as it was.
TEST_P(ChartOnEngine, ANewStoreGoesOnlyWhereNothingIsYet) {
  TestStore s(GetParam().engine, TestStore::Place::File);
  {
    host::Database db;
    ASSERT_TRUE(db.Open(s.Target(), {.create = true}));
    ASSERT_EQ(QVN_J_RWT::RunStatement(db, "create table ledger (x integer)"), "");
    ASSERT_EQ(QVN_J_RWT::RunStatement(db, "insert into ledger values (7)"), "");
  }
  const std::string e = chart::CreateStoreFromTemplate(s.Target(), "enterprise-2006", "4222");
  if (GetParam().engine == testsupport::Engine::SQLite) {
    EXPECT_EQ(e, "文件已存在：" + s.Target());
  } else {
    auto shown = s.Open(GetParam().driver)->DisplayName();
    EXPECT_EQ(e, "无法建立账套 " + shown + "：数据库中已有数据表，新账套只能建在空数据库中");
  }
  auto db = s.Open(GetParam().driver);
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db, "select x from ledger").ToNumber(), 7);
  EXPECT_NE(QVN_J_RWT::RunStatement(*db, "select count(*) from qvnkjkm"), "");  // no such table
}

INSTANTIATE_TEST_SUITE_P(Stores, ChartOnEngine, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
}  // namespace chart_test
