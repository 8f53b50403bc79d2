// Importing a chart from CSV: the round trip with the export, the checks of every row
// before anything is written, the encodings spreadsheet programs write, merging.
#include <gtest/gtest.h>

#include "apps/chart/chart_export.h"
#include "apps/chart/store_settings.h"
#include "apps/chart/text_decode.h"
#include "apps/demostore/store_generator.h"
#include "chart_fixture.h"
#include "platform/cp936.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

using chart::ImportChartText;
using chart::ImportOptions;
using chart::ImportResult;

// Seven columns in this order, so a data row written after it needs six commas; an empty cell
// still needs its comma.
const char* const kHeader = "科目编码,科目名称,余额方向,科目类别,币别种类,外币名称,是否使用\n";

// Gives the bytes of the file just written, BOM included. The checks here are EXPECT because
// gtest's ASSERT needs a function returning void; after a failed export the read still runs.
std::string ExportCsv(host::Database& db, const testing_support::TempDir& dir) {
  const std::string path = dir.File("chart.csv");
  EXPECT_EQ(chart::ExportChart(db, path), "");
  return platform::ReadWholeFile(path);
}

// Exports the source, imports the file into a store with no accounts and compares the texts of all
// accounts. An ASSERT here leaves this function alone, so a caller with steps after it would go
// on.
void ExpectRoundTrip(const std::shared_ptr<host::Database>& source) {
  testing_support::TempDir dir;
  const std::string csv = ExportCsv(*source, dir);
  auto target = TemplateStore("empty", "4222");
  const ImportResult r = ImportChartText(target, csv, {});
  ASSERT_EQ(r.error, "");
  // The streamed text is evaluated only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(r.rejected.empty()) << chart::FormatRejection(r.rejected.front());
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.added, static_cast<std::size_t>(AccountCount(*source)));
  EXPECT_EQ(AccountTexts(*target), AccountTexts(*source));
}

TEST(RoundTrip, DemoStoreComesBackIdentical) { ExpectRoundTrip(DemoStore()); }

TEST(RoundTrip, GeneratedStoreOf50000AccountsComesBackIdentical) {
  testing_support::TempDir dir;
  // The database is declared after the directory and so is destroyed first: the store is released
  // before its directory goes.
  const std::string path = dir.File("big.db");
  demostore::StoreShape shape;
  shape.accounts = 50000;
  ASSERT_EQ(demostore::GenerateStore(path, shape), "");
  auto db = std::make_shared<host::Database>();
  ASSERT_TRUE(db->Open(path));
  ExpectRoundTrip(db);
}

TEST(Export, CsvStartsWithBomAndHeaderAndHoldsDisabledAccounts) {
  testing_support::TempDir dir;
  auto db = DemoStore();
  const std::string csv = ExportCsv(*db, dir);
  // A hex escape runs as far as hex digits follow; the character after \xBF is none, so the BOM
  // and the header can share one literal.
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF科目编码,科目名称,助忆词,余额方向,科目类别,"));
  const auto lines = std::count(csv.begin(), csv.end(), '\n');
  // One line for each account plus the header. This counts raw line feeds, so it holds only while
  // no exported field of the demo store contains a line break.
  EXPECT_EQ(lines, AccountCount(*db) + 1);
  const auto disabled =
      QVN_J_RWT::QueryScalar(*db, "select count(*) from qvnkjkm where 是否使用=0");
  // Without a disabled account in the store, the line count above would not show that the export
  // includes them.
  EXPECT_GT(disabled.ToNumber(), 0);
}

TEST(Export, UnknownExtensionIsRefusedAndAFailedWriteKeepsTheOldFile) {
  testing_support::TempDir dir;
  auto db = DemoStore();
  EXPECT_NE(chart::ExportChart(*db, dir.File("chart.txt")), "");
  const std::string old = dir.Write("chart.csv", "old");
  auto broken = OpenMemory();  // no tables: the read fails
  EXPECT_NE(chart::ExportChart(*broken, old), "");
  EXPECT_EQ(platform::ReadWholeFile(old), "old");
  const std::string old_xlsx = dir.Write("chart.xlsx", "old");
  EXPECT_NE(chart::ExportChart(*broken, old_xlsx), "");
  EXPECT_EQ(platform::ReadWholeFile(old_xlsx), "old");
}

// One case: the rejected row and the four parts of its report. The row has no final line feed, as
// the test adds it, and may itself hold several rows; line then says which of them is rejected.
struct BadRow {
  const char* row;  // one data row after kHeader, on line 3 (line 2 is a good first-level row)
  const char* column;
  const char* value;
  const char* reason;
  int line = 3;
};

// Carries only the parameter. The plain TESTs below with the same suite name do not use this
// class; gtest lists the cases here as EveryReason/RejectedRow, so a filter on RejectedRow.*
// leaves them out.
class RejectedRow : public testing::TestWithParam<BadRow> {};

TEST_P(RejectedRow, IsReportedWithLineColumnValueAndReasonAndNothingIsWritten) {
  const BadRow& c = GetParam();
  auto db = TemplateStore("enterprise-2006", "4222");
  const auto before = AccountTexts(*db);
  // The good row 9001 does three jobs: it is the parent of the 900101 cases, the earlier row that
  // a second 9001 repeats, and a valid row that must stay unwritten when its neighbour is
  // rejected.
  const std::string file = std::string(kHeader) + "9001,好科目,借,流动资产,,,1\n" + c.row + "\n";
  const ImportResult r = ImportChartText(db, file, {});
  EXPECT_EQ(r.error, "");
  ASSERT_EQ(r.rejected.size(), 1u);
  // For the row with code 100 the whole text is "3:科目编码: 100: 编码长度不对". An empty value leaves its
  // place blank but keeps both colons.
  EXPECT_EQ(chart::FormatRejection(r.rejected[0]),
            std::to_string(c.line) + ":" + c.column + ": " + c.value + ": " + c.reason);
  // Status 2 means that rows were rejected. A file that cannot be read as a chart gives 1 and a
  // non-empty error, which stays empty here.
  EXPECT_EQ(r.ExitStatus(), 2);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(AccountTexts(*db), before);
}

// The reasons are compared to the letter, punctuation included: a repeated first-level code ends
// in "!", a repeated 900101 does not. 1001 collides with the template's account, 9001 with the row
// before it in the file. 900101 with 流动负债 fails because its parent 9001 is 流动资产.
INSTANTIATE_TEST_SUITE_P(
    EveryReason, RejectedRow,
    testing::Values(
        BadRow{",无编码,借,流动资产,,,1", "科目编码", "", "科目编码为空！"},
        BadRow{"100,短,借,流动资产,,,1", "科目编码", "100", "编码长度不对"},
        BadRow{"100101010101,长,借,流动资产,,,1", "科目编码", "100101010101",
               "本软件仅支持五级编码"},
        BadRow{"1001,重复,借,流动资产,,,1", "科目编码", "1001", "编码重复!"},
        BadRow{"9001,重复,借,流动资产,,,1", "科目编码", "9001", "编码重复!"},
        BadRow{"900101,下级,借,,,,1\n900101,again,借,,,,1", "科目编码", "900101", "编码重复", 4},
        BadRow{"888801,孤儿,借,流动资产,,,1", "科目编码", "888801", "找不到它的上级编码"},
        BadRow{"9002,,借,流动资产,,,1", "科目名称", "", "科目名称为空！"},
        BadRow{"9002,方向,平,流动资产,,,1", "余额方向", "平", "余额方向只能是借或贷"},
        BadRow{"9002,无类别,借,,,,1", "科目类别", "", "一级科目须指定科目类别"},
        BadRow{"9002,类别,借,流动资本,,,1", "科目类别", "流动资本", "没有这个科目类别"},
        BadRow{"900101,基类,借,流动负债,,,1", "科目类别", "流动负债",
               "科目类别与上级科目不属同一基类"},
        BadRow{"9002,种类,借,流动资产,核算两种,,1", "币别种类", "核算两种", "没有这个币别种类"},
        BadRow{"9002,外币,借,流动资产,核算单一外币,卢布,1", "外币名称", "卢布", "没有这个外币"},
        BadRow{"9002,外币,借,流动资产,核算单一外币,,1", "外币名称", "", "无核算外币，请选择！"},
        BadRow{"9002,标志,借,流动资产,,,2", "是否使用", "2", "只能是0或1"}));

// Both bad rows are reported, in file order, so the check goes on after the first rejection. These
// two columns are not in kHeader, hence the separate header.
TEST(RejectedRow, TheReasonsOfItemAndUnitNameTheirColumns) {
  auto db = TemplateStore("empty", "4222");
  const ImportResult r = ImportChartText(
      db,
      "科目编码,科目名称,科目类别,核算项目,计量单位\n9001,a,流动资产,工程,\n9002,b,流动资产,,桶\n",
      {});
  ASSERT_EQ(r.rejected.size(), 2u);
  EXPECT_EQ(chart::FormatRejection(r.rejected[0]), "2:核算项目: 工程: 没有这个核算项目");
  EXPECT_EQ(chart::FormatRejection(r.rejected[1]), "3:计量单位: 桶: 没有这个计量单位");
}

TEST(RejectedRow, OneBadRowAmong10000GoodOnesWritesNothing) {
  // Under the rule 44 a second-level code has 4+4 digits, which leaves room for 9999 children of
  // 1001.
  auto db = TemplateStore("empty", "44");
  std::string file = "科目编码,科目名称,科目类别\n1001,现金,流动资产\n";
  for (int i = 1; i <= 9999; ++i) file += "1001" + std::to_string(10000 + i).substr(1) + ",子,\n";
  file += "1002,,流动资产\n";  // line 10002: no name
  const ImportResult r = ImportChartText(db, file, {});
  ASSERT_EQ(r.rejected.size(), 1u);
  EXPECT_EQ(chart::FormatRejection(r.rejected[0]), "10002:科目名称: : 科目名称为空！");
  // 1001, its 9999 children and the bad row; the header is not counted.
  EXPECT_EQ(r.rows, 10001u);
  EXPECT_EQ(AccountCount(*db), 0);
}

// The category column must be in the header even though a sub-account may leave its cell empty.
// Its absence fails the file as a whole and gives status 1, not a rejection of each row.
TEST(Import, AFileWithoutARequiredColumnIsAnError) {
  auto db = TemplateStore("empty", "4222");
  const ImportResult r = ImportChartText(db, "科目编码,科目名称\n1001,现金\n", {});
  EXPECT_NE(r.error.find("科目类别"), std::string::npos);
  EXPECT_EQ(r.ExitStatus(), 1);
}

TEST(Import, QuotedFieldsKeepCommaQuoteAndLineBreakAndLinesCountOn) {
  auto db = TemplateStore("empty", "4222");
  const std::string file =
      "科目编码,科目名称,科目类别,额外\r\n"
      "1001,\"现金, \"\"备用\"\"\r\n第二行\",流动资产,ignored\r\n"
      "1002,,流动资产,x\r\n";
  ImportResult r = ImportChartText(db, file, {});
  ASSERT_EQ(r.rejected.size(), 1u);
  EXPECT_EQ(r.rejected[0].line, 4);  // the quoted line break moved it down one line
  // Cuts the text just before the bad row, leaving the header and the quoted record. The unknown
  // column 额外 does not stop the import.
  r = ImportChartText(db, file.substr(0, file.find("1002")), {});
  ASSERT_TRUE(r.written);
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db, "select 科目名称 from qvnkjkm").ToText(),
            "现金, \"备用\"\r\n第二行");
  // And out again: the export quotes it so that it reads back the same.
  testing_support::TempDir dir;
  auto copy = TemplateStore("empty", "4222");
  ASSERT_TRUE(ImportChartText(copy, ExportCsv(*db, dir), {}).written);
  EXPECT_EQ(AccountTexts(*copy), AccountTexts(*db));
}

// Spaces and tabs go from both ends of a cell, while the blank inside 现 金 stays. The trimmed code
// and category must also pass the checks, or nothing would be written.
TEST(Import, BlanksAroundACellAreNotPartOfItInsideQuotesToo) {
  auto db = TemplateStore("empty", "4222");
  // A row of blanks alone is no row (as an empty line is not).
  const ImportResult r = ImportChartText(db,
                                         "科目编码,科目名称,科目类别,余额方向\n"
                                         "\" 1001\t\",\"\t现 金 \",\"  流动资产 \",\" 贷\"\n"
                                         "\" \",\"\t\",\" \t \",\n",
                                         {});
  ASSERT_TRUE(r.written) << r.error
                         << (r.rejected.empty() ? "" : chart::FormatRejection(r.rejected[0]));
  EXPECT_EQ(r.rows, 1u);
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db,
                                   "select 科目编码 || '|' || 科目名称 || '|' || 余额方向 "
                                   "from qvnkjkm")
                .ToText(),
            "1001|现 金|贷");
}

// Found by fuzz_chart_import: a row ended by a lone CR was counted on the line before.
TEST(Import, RejectionLinesCountLoneCarriageReturnsAsLineEnds) {
  auto db = TemplateStore("empty", "4222");
  const ImportResult r = ImportChartText(
      db, "科目编码,科目名称,科目类别\r1001,,流动资产\r\n1002,,流动资产\r\r\n1003,,流动资产\n", {});
  ASSERT_EQ(r.rejected.size(), 3u);
  EXPECT_EQ(r.rejected[0].line, 2);
  EXPECT_EQ(r.rejected[1].line, 3);
  EXPECT_EQ(r.rejected[2].line, 5);
}

// The quote is never closed, so the field runs to the end of the text. That fails the file, not a
// row.
TEST(Import, BrokenCsvIsAnError) {
  auto db = TemplateStore("empty", "4222");
  const ImportResult r =
      ImportChartText(db, "科目编码,科目名称,科目类别\n1001,\"open,流动资产\n", {});
  EXPECT_NE(r.error, "");
  EXPECT_EQ(r.ExitStatus(), 1);
}

TEST(Encodings, Cp936AndUtf8WithBomReadTheSame) {
  const std::string utf8 = "科目编码,科目名称,科目类别\n1001,库存现金,流动资产\n100101,人民币,\n";
  for (const std::string& bytes :
       {std::string("\xEF\xBB\xBF") + utf8, platform::Utf8ToCp936(utf8), utf8}) {
    auto db = TemplateStore("empty", "4222");
    const ImportResult r = ImportChartText(db, bytes, {});
    ASSERT_TRUE(r.written) << r.error;
    EXPECT_EQ(QVN_J_RWT::QueryScalar(*db, "select 科目名称 from qvnkjkm where 科目编码='100101'")
                  .ToText(),
              "人民币");
  }
  // If the CP936 bytes were also valid UTF-8, the loop could pass without the second case needing
  // any detection of the encoding.
  EXPECT_FALSE(chart::IsValidUtf8(platform::Utf8ToCp936(utf8)));
}

TEST(Import, SubAccountInheritsWhatTheFileLeavesOutAndParentBecomesNonDetail) {
  auto db = TemplateStore("enterprise-2006", "4222");
  // The file gives only code and name. The level follows from the code: six digits under 4222 are
  // 4+2, level 2. The journal and cash flags, category and direction come from the parent 1002,
  // which stops being a detail account once it has a child.
  const ImportResult r = ImportChartText(db, "科目编码,科目名称,科目类别\n100201,工商银行,\n", {});
  ASSERT_TRUE(r.written) << r.error;
  const auto row = QVN_J_RWT::QueryFirstRow(
      *db,
      "select 级次,是否明细,是否出银行帐,是否现金科目,科目类别ID,余额方向 from qvnkjkm "
      "where 科目编码='100201'");
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[0].ToNumber(), 2);
  EXPECT_EQ((*row)[1].ToNumber(), 1);
  EXPECT_EQ((*row)[2].ToNumber(), 1);  // 1002 is kept in the bank journal
  EXPECT_EQ((*row)[3].ToNumber(), 1);
  EXPECT_EQ((*row)[4].ToNumber(), 1);
  EXPECT_EQ((*row)[5].ToText(), "借");
  EXPECT_EQ(
      QVN_J_RWT::QueryScalar(*db, "select 是否明细 from qvnkjkm where 科目编码='1002'").ToNumber(),
      0);
}

TEST(Import, StoredCodesAreUpdatedOnlyWithUpdate) {
  auto db = TemplateStore("enterprise-2006", "4222");
  const std::string file = "科目编码,科目名称,科目类别,助忆词\n1001,现金,流动资产,xj\n";
  ImportResult r = ImportChartText(db, file, {});
  ASSERT_EQ(r.rejected.size(), 1u);
  EXPECT_EQ(r.rejected[0].reason, "编码重复!");
  ImportOptions update;
  update.update = true;
  // The same text that was just refused; only the option differs. The account count below shows
  // that the row replaced the stored one and was not added beside it.
  r = ImportChartText(db, file, update);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.updated, 1u);
  EXPECT_EQ(AccountCount(*db), 86);
  EXPECT_EQ(
      QVN_J_RWT::QueryScalar(*db, "select 助忆词 from qvnkjkm where 科目编码='1001'").ToText(),
      "xj");
}

TEST(Import, SystemAccountsAreNotUpdated) {
  auto db = DemoStore();
  // The code is looked up, so the test does not depend on which accounts the demo store reserves.
  const auto code =
      QVN_J_RWT::QueryScalar(*db, "select min(科目编码) from qvnkjkm where 是否系统科目=1");
  ImportOptions update;
  update.update = true;
  const ImportResult r =
      ImportChartText(db, "科目编码,科目名称,科目类别\n" + code.ToText() + ",新名,\n", update);
  ASSERT_EQ(r.rejected.size(), 1u);
  EXPECT_EQ(r.rejected[0].reason, "不能修改系统保留科目!");
}

TEST(Import, DryRunChecksAndWritesNothing) {
  auto db = TemplateStore("empty", "4222");
  ImportOptions dry;
  dry.dry_run = true;
  const ImportResult r =
      ImportChartText(db, "科目编码,科目名称,科目类别\n1001,现金,流动资产\n", dry);
  EXPECT_EQ(r.ExitStatus(), 0);
  // A dry run still counts what it would add; written is what tells it from a real import.
  EXPECT_EQ(r.added, 1u);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(AccountCount(*db), 0);
}

TEST(Import, PreChangeStoreGetsItsRuleWithTheImport) {
  auto db = DemoStore();
  // Without this table the store has no stored code rule. The import is not told one either, yet
  // afterwards the rule 4222 must be stored.
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop table qvnxtsz"), "");
  const ImportResult r = ImportChartText(db, "科目编码,科目名称,科目类别\n1999,新,流动资产\n", {});
  ASSERT_TRUE(r.written) << r.error;
  const chart::StoreCodeRule rule = chart::ReadStoreCodeRule(*db);
  EXPECT_TRUE(rule.stored);
  EXPECT_EQ(rule.rule, "4222");
}

}  // namespace
}  // namespace chart_test
