// The chart-of-accounts report as PDF: its text read back by pdftotext (every code and name,
// the characters drawn and no look-alikes), its pages as the RTF report plans them, each
// with its heading row, header and footer, and the mending of Qt's character maps.
#include "apps/kjkm-host/report_pdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <sstream>

#include "apps/kjkm-host/report_columns.h"
#include "apps/kjkm-host/startup.h"
#include "qt_app.h"
#include "report_support.h"

namespace kjkm_host {
namespace {

class ReportPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test::App();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  QTemporaryDir dir_;
};

TEST_F(ReportPdf, TheTextHoldsEveryCodeAndNameOfTheDemoStoreAsDrawn) {
  auto db = DemoStore();
  const auto sections = ReadChart(*db, "4222");
  const QByteArray pdf = QByteArray::fromStdString(ChartReportPdf(sections, {"4222"}));
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  SaveFirstPage(pdf, dir_, "report-pdf");
  const QString text = PdfPageTexts(pdf, dir_).join('\n');
  for (const auto& [code, name] : AllAccounts(*db)) {
    EXPECT_TRUE(text.contains(QString::fromStdString(code))) << code;
    EXPECT_TRUE(text.contains(QString::fromStdString(name))) << code << " " << name;
  }
  // The look-alikes Qt's maps would give: the radicals (目 as ⽬, 长 as ⻓) and the em space
  // for the ideographic space of the indented names.
  for (QChar c : text) {
    EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << std::hex << int{c.unicode()};
    EXPECT_NE(int{c.unicode()}, 0x2003);
  }
}

TEST_F(ReportPdf, PagesAreTheRtfReportsEachWithItsHeadingRowHeaderAndFooter) {
  std::vector<ReportSection> sections = FivePageChart();
  const QByteArray pdf = QByteArray::fromStdString(ChartReportPdf(sections, {"4222"}));
  ASSERT_EQ(PdfPages(pdf), PagesPlanned(sections));
  ASSERT_EQ(PagesPlanned(sections), 5);
  const QStringList pages = PdfPageTexts(pdf, dir_);
  // Each page: what it begins with after the header, its accounts, and the heading row.
  const struct {
    const char* heading;
    std::string first_code;
    int accounts;
  } expected[] = {
      {"资产类（100）", "1001000001", kReportPageRows.first_page},
      {nullptr, "1001000037", kReportPageRows.later_page},
      {nullptr, "1001000081", 1},
      {"负债类（200）", "", 0},
      {"权益类（300）", "4001000001", kReportPageRows.category_first_page},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    const QString& page = pages[i];
    const QStringList lines = page.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.front().trimmed(), QString::fromUtf8(kReportName));
    EXPECT_TRUE(lines.back().contains(QString::fromUtf8("科目编码规则：4222")))
        << lines.back().toStdString();
    EXPECT_TRUE(lines.back().contains(QRegularExpression(QString("-\\s*%1\\s*-$").arg(i + 1))))
        << lines.back().toStdString();
    EXPECT_EQ(page.count(QString::fromUtf8(kReportName)), i == 0 ? 2 : 1);  // the title
    if (expected[i].heading) {
      EXPECT_TRUE(page.contains(QString::fromUtf8(expected[i].heading)));
    }
    if (expected[i].accounts == 0) {  // the header, the heading, the note, the footer
      ASSERT_EQ(lines.size(), 4);
      EXPECT_EQ(lines[1].trimmed(), QString::fromUtf8(expected[i].heading));
      EXPECT_EQ(lines[2].trimmed(), QString::fromUtf8("本类没有科目。"));
      continue;
    }
    EXPECT_EQ(page.count(QString::fromUtf8("科目名称")), 1);
    EXPECT_EQ(page.count(QString::fromUtf8("明细科目")), expected[i].accounts);
    const int heading_row = page.indexOf(QString::fromUtf8("科目名称"));
    const int first_row = page.indexOf(QString::fromStdString(expected[i].first_code));
    EXPECT_GE(first_row, 0);
    EXPECT_LT(heading_row, first_row);
  }
}

TEST_F(ReportPdf, TheFirmIsInEveryPagesHeaderAndUnderTheHeading) {
  const std::vector<ReportSection> sections = {
      Category("100", "资产类", kReportPageRows.first_page + 1, "1001")};  // 2 pages
  const QByteArray pdf =
      QByteArray::fromStdString(ChartReportPdf(sections, {"3222", "某某有限公司", "2027-01"}));
  const QStringList pages = PdfPageTexts(pdf, dir_);
  ASSERT_GE(pages.size(), 2);
  for (int i = 0; i < 2; ++i) {
    const QStringList lines = pages[i].split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    // pdftotext lays the ideographic space out as spaces.
    EXPECT_EQ(lines.front().simplified(), QString::fromUtf8("某某有限公司 会计科目表"));
    EXPECT_TRUE(lines.back().contains(QString::fromUtf8("科目编码规则：3222")));
  }
  const QStringList first = pages[0].split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(first[1].trimmed(), QString::fromUtf8(kReportName));
  EXPECT_EQ(first[2].simplified(),
            QString::fromUtf8("单位名称：某某有限公司 启用期间：2027年01月"));
  EXPECT_FALSE(pages[1].contains(QString::fromUtf8("单位名称")));
  SaveFirstPage(pdf, dir_, "report-pdf-firm");
}

// --report FILE.pdf: written through the PDF writer from a store, replacing an earlier file;
// a target that cannot be written exits 3 with the reason and is left as it was.
TEST_F(ReportPdf, TheReportCommandWritesThePdfOrSaysWhyNot) {
  auto db = DemoStore();
  const std::string store = db->DisplayName();
  db.reset();
  const QString file = dir_.filePath("科目表.pdf");
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  std::ostringstream out, err;
  EXPECT_EQ(RunReportCommand({.store = store, .report = file.toStdString()}, out, err,
                             WriteChartReportPdf),
            kExitOk)
      << err.str();
  EXPECT_EQ(out.str(), "Wrote the chart-of-accounts report " + file.toStdString() + "\n");
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().startsWith("%PDF-"));
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.pdf"));
  const std::string folder = dir_.filePath("folder.pdf").toStdString();
  err.str("");
  EXPECT_EQ(RunReportCommand({.store = store, .report = folder}, out, err, WriteChartReportPdf),
            kExitNotWritten);
  EXPECT_EQ(err.str(), "kjkm-host: 无法写入报表文件：cannot write file \"" + folder +
                           "\": it is a folder, not a regular file, and is left as it is\n");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
}

// A map as Qt writes it: glyph ranges of one code each (array), a range counting up, and a
// single glyph's range; each code the mend names is replaced, those it does not are kept.
TEST(ReportPdfTextMap, EachCodeOfAGlyphBecomesTheCharacterDrawnForIt) {
  const std::map<char32_t, char32_t> drawn_for = {
      {0x2F6C, U'目'}, {0x2ED3, U'长'}, {0x2003, 0x3000}};
  const std::string before =
      "begincmap\n2 beginbfrange\n<0000> <0000> <0000>\n"
      "<0001> <0005> [<2F6C> <2ED3> <2003> <0041> <2F00>]\n"
      "<0006> <0006> <2F6C>\n<0007> <0008> <2F6C>\nendbfrange\nendcmap\n"
      "<2F6C> outside a map\n";
  std::string pdf = before;
  FixPdfTextMap(pdf, [&](char32_t c) {
    const auto it = drawn_for.find(c);
    return it == drawn_for.end() ? char32_t{0} : it->second;
  });
  EXPECT_EQ(pdf,
            "begincmap\n2 beginbfrange\n<0000> <0000> <0000>\n"
            "<0001> <0005> [<76EE> <957F> <3000> <0041> <2F00>]\n"
            // A range counting up from a code is kept: its codes are those after it.
            "<0006> <0006> <76EE>\n<0007> <0008> <2F6C>\nendbfrange\nendcmap\n"
            "<2F6C> outside a map\n");
  EXPECT_EQ(pdf.size(), before.size());
}

}  // namespace
}  // namespace kjkm_host
