// The XLSX export read by a real spreadsheet program: LibreOffice converts every sheet to
// CSV, and the sheets together must equal the CSV export (header once, then every row).
// LibreOffice missing is a failure, not a skip: CI installs it (tools/install-deps.sh).
// And the other way: a workbook LibreOffice saved imports. The operation log's workbook read
// by LibreOffice too.
#include <gtest/gtest.h>

#include "apps/chart/chart_export.h"
#include "apps/chart/log_export.h"
#include "chart_fixture.h"
#include "control/account/base_category.h"
#include "platform/files.h"
#include "support/soffice.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

// Line ends as LF, a byte-order mark dropped.
std::string Normalised(std::string s) {
  if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
  return out;
}

std::string FirstLine(const std::string& s) { return s.substr(0, s.find('\n') + 1); }

// LibreOffice, headless with a profile of its own in dir, converting file into dir/out as
// options say.
std::vector<std::string> Conversion(const std::string& soffice, const testing_support::TempDir& dir,
                                    const std::vector<std::string>& options,
                                    const std::string& file) {
  std::vector<std::string> args = {soffice, "--headless", "--norestore", "--nolockcheck",
                                   "-env:UserInstallation=file://" + dir.File("profile")};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"--outdir", dir.File("out"), dir.File(file)});
  return args;
}

TEST(XlsxExport, EverySheetOpenedByLibreOfficeMatchesTheCsvExport) {
  const std::string soffice = testing_support::FindSoffice();
  ASSERT_NE(soffice, "") << "LibreOffice (soffice) is not on PATH (tools/install-deps.sh)";
  testing_support::TempDir dir;
  auto db = DemoStore();
  // A name that needs quoting in CSV, and a code with a leading zero.
  ASSERT_EQ(QVN_J_RWT::RunStatement(
                *db, "update qvnkjkm set 科目名称='现金, \"备用\"' where 科目编码='1001'"),
            "");
  ASSERT_EQ(
      QVN_J_RWT::RunStatement(*db, "update qvnkjkm set 科目编码='0999' where 科目编码='1012'"), "");
  ASSERT_EQ(chart::ExportChart(*db, dir.File("chart.csv")), "");
  ASSERT_EQ(chart::ExportChart(*db, dir.File("chart.xlsx")), "");
  // Filter options: comma, double quote, UTF-8, from line 1; the last token -1 writes every
  // sheet to a file of its own, chart-<sheet>.csv.
  const std::vector<std::string> args =
      Conversion(soffice, dir,
                 {"--convert-to",
                  "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"},
                 "chart.xlsx");
  const std::string log = dir.File("soffice.log");
  ASSERT_EQ(testing_support::RunAndWait(args, log), 0) << platform::ReadWholeFile(log);
  const std::string csv = Normalised(platform::ReadWholeFile(dir.File("chart.csv")));
  std::string sheets = FirstLine(csv);
  for (const QVN_J_RWT::BaseCategory& b : QVN_J_RWT::kBaseCategories) {
    const std::string sheet = dir.File("out/chart-" + std::string(b.caption) + ".csv");
    ASSERT_TRUE(std::filesystem::exists(sheet)) << sheet << "\n" << platform::ReadWholeFile(log);
    const std::string text = Normalised(platform::ReadWholeFile(sheet));
    EXPECT_EQ(FirstLine(text), FirstLine(csv)) << b.caption;
    sheets += text.substr(FirstLine(text).size());
  }
  EXPECT_EQ(sheets, csv);
  EXPECT_NE(csv.find("\n0999,"), std::string::npos);
}

// A workbook LibreOffice saved from the CSV export (one sheet; codes and flags as numbers,
// texts as shared strings) imports the same accounts. Skipped only without LibreOffice.
TEST(XlsxFromLibreOffice, AWorkbookSavedByLibreOfficeImportsTheSameAccounts) {
  const std::string soffice = testing_support::FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not on PATH";
  testing_support::TempDir dir;
  auto from = DemoStore();
  ASSERT_EQ(QVN_J_RWT::RunStatement(
                *from, "update qvnkjkm set 科目名称='现金, \"备用\"' where 科目编码='1001'"),
            "");
  ASSERT_EQ(chart::ExportChart(*from, dir.File("chart.csv")), "");
  // Read as UTF-8 CSV (comma, double quote, UTF-8, from line 1), saved as XLSX.
  const std::vector<std::string> args =
      Conversion(soffice, dir, {"--infilter=CSV:44,34,76,1", "--convert-to", "xlsx"}, "chart.csv");
  const std::string log = dir.File("soffice.log");
  ASSERT_EQ(testing_support::RunAndWait(args, log), 0) << platform::ReadWholeFile(log);
  auto to = TemplateStore("empty", "4222");
  const chart::ImportResult r = chart::ImportChartFile(to, dir.File("out/chart.xlsx"), {});
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.rejected.empty()) << chart::FormatRejection(r.rejected.front());
  EXPECT_EQ(AccountTexts(*to), AccountTexts(*from));
  ASSERT_EQ(chart::ExportChart(*to, dir.File("again.csv")), "");
  EXPECT_EQ(platform::ReadWholeFile(dir.File("again.csv")),
            platform::ReadWholeFile(dir.File("chart.csv")));
}

// The operation log's workbook as LibreOffice reads it: every field a text as written, a
// formula among them not evaluated, markup, Chinese and control characters kept.
TEST(LogXlsx, LibreOfficeReadsEveryFieldAsTheEntryHoldsIt) {
  const std::string soffice = testing_support::FindSoffice();
  ASSERT_NE(soffice, "") << "LibreOffice (soffice) is not on PATH (tools/install-deps.sh)";
  testing_support::TempDir dir;
  host::LogEntry e;
  e.id = 7;
  e.time = "2027-01-02T10:42:00.123+08:00";
  e.clerk = "王会计";
  e.account = "wang@pc";
  e.action = "修改";
  e.code = "0101";
  e.name = "=SUM(A1)<b>&amp;</b>现金\x01\r末_x0041_";
  e.change = "+1";
  ASSERT_EQ(chart::ExportLogXlsx({e}, dir.File("log.xlsx")), "");
  const std::string log = dir.File("soffice.log");
  ASSERT_EQ(
      testing_support::RunAndWait(
          Conversion(soffice, dir, {"--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76"},
                     "log.xlsx"),
          log),
      0)
      << platform::ReadWholeFile(log);
  const std::string csv = Normalised(platform::ReadWholeFile(dir.File("out/log.csv")));
  // (Quoted only where CSV needs it: a line break inside.)
  EXPECT_EQ(csv.substr(csv.find('\n') + 1),
            "7,2027-01-02T10:42:00.123+08:00,王会计,wang@pc,,,修改,,,0101,"
            "\"=SUM(A1)<b>&amp;</b>现金\x01\r末_x0041_\",+1,,,\n");
}

}  // namespace
}  // namespace chart_test
