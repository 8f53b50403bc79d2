// The CSV export against formula injection: a text a spreadsheet would evaluate is written
// with one leading quote, and the import drops exactly that quote, so every stored text
// comes back from export and import.
#include <gtest/gtest.h>

#include <random>

#include "apps/chart/chart_export.h"
#include "chart_fixture.h"
#include "control/account/sql_literal.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

std::string ExportCsv(host::Database& db) {
  testing_support::TempDir dir;
  const std::string path = dir.File("chart.csv");
  EXPECT_EQ(chart::ExportChart(db, path), "");
  return platform::ReadWholeFile(path);
}

// The 2006 chart with the first accounts (in code order) named and given mnemonics.
std::shared_ptr<host::Database> StoreWithTexts(const std::vector<std::string>& names,
                                               const std::vector<std::string>& mnemonics) {
  auto db = TemplateStore("enterprise-2006", "4222");
  const platform::ValueArray codes =
      QVN_J_RWT::QueryRows(*db, "select 科目编码 from qvnkjkm order by 科目编码");
  for (std::size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(QVN_J_RWT::RunStatement(
                  *db, "update qvnkjkm set 科目名称=" + QVN_J_RWT::SqlText(names[i]) +
                           ",助忆词=" + QVN_J_RWT::SqlText(mnemonics[i]) + " where 科目编码='" +
                           codes.At(0, static_cast<int>(i)).ToText() + "'"),
              "");
  return db;
}

void ExpectRoundTrip(const std::shared_ptr<host::Database>& source) {
  auto target = TemplateStore("empty", "4222");
  const chart::ImportResult r = chart::ImportChartText(target, ExportCsv(*source), {});
  ASSERT_TRUE(r.written) << r.error
                         << (r.rejected.empty() ? "" : chart::FormatRejection(r.rejected[0]));
  EXPECT_EQ(AccountTexts(*target), AccountTexts(*source));
}

TEST(CsvFormula, ATextASpreadsheetWouldEvaluateIsWrittenAfterOneQuote) {
  const std::vector<std::string> names = {
      "=1+1",   "'=x", "@SUM(A1)", "+1-2", "-3", "=HYPERLINK(\"http://x\",\"y\")",
      "\t缩进", "''",  "a=1",      "现金"};
  const std::vector<std::string> mnemonics(names.size(), "xj");
  auto db = StoreWithTexts(names, mnemonics);
  const std::string csv = ExportCsv(*db);
  for (const char* cell :
       {",'=1+1,", ",''=x,", ",'@SUM(A1),", ",'+1-2,", ",'-3,",
        ",\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",", ",'\t缩进,", ",''',", ",a=1,", ",现金,"})
    EXPECT_NE(csv.find(cell), std::string::npos) << cell;
  ExpectRoundTrip(db);
  // A text starting with a CR (which the import refuses: the edit form cannot enter it) is
  // written after the quote too.
  EXPECT_NE(ExportCsv(*StoreWithTexts({"x"}, {"\rcr"})).find(",\"'\rcr\","), std::string::npos);
}

// Random texts from the characters that matter to CSV and to spreadsheets, as a store may
// hold them: not starting with a blank or a line break and not ending with a blank (the
// import takes the blanks around a cell off and refuses a leading line break).
std::string RandomText(std::mt19937& rng) {
  static const std::vector<std::string> kParts = {"=", "+",  "-",  "@",  "'",    "\"", ",",
                                                  ";", "\t", "\r", "\n", "\r\n", " ",  "a",
                                                  "1", "科", "𠀀", "''", "\"\""};
  constexpr std::size_t kVisible = 13;  // "a", "1", "科"
  std::uniform_int_distribution<std::size_t> part(0, kParts.size() - 1);
  std::uniform_int_distribution<int> length(0, 8);
  for (;;) {
    std::vector<std::string> parts;
    for (int n = length(rng); n > 0; --n) parts.push_back(kParts[part(rng)]);
    // Something visible somewhere: a name of blanks alone is refused.
    parts.insert(parts.begin() + static_cast<long>(part(rng) % (parts.size() + 1)),
                 kParts[kVisible + part(rng) % 3]);
    std::string s;
    for (const std::string& p : parts) s += p;
    if (s.front() == ' ' || s.front() == '\r' || s.front() == '\n') continue;
    if (s.back() == ' ' || s.back() == '\t') continue;
    return s;
  }
}

TEST(CsvFormula, EveryStoredTextComesBackFromExportAndImport) {
  std::mt19937 rng(20270102);
  for (int round = 0; round < 5; ++round) {
    std::vector<std::string> names, mnemonics;
    for (int i = 0; i < 80; ++i) {
      names.push_back(RandomText(rng));
      mnemonics.push_back(i % 4 == 0 ? std::string() : RandomText(rng));
    }
    ExpectRoundTrip(StoreWithTexts(names, mnemonics));
  }
}

}  // namespace
}  // namespace chart_test
