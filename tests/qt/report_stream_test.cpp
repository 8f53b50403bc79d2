// The chart-of-accounts report written as the chart is read: the file is the whole report's
// text in code page 936 whatever its size and form, and a read or a write that fails
// half-way leaves the earlier file as it was, for the RTF and the PDF writer alike.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>

#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/report_layout.h"
#include "apps/kjkm-host/report_pdf.h"
#include "control/account/store_query.h"
#include "platform/files.h"
#include "qt_app.h"
#include "report_support.h"
#include "rtf/render/rtf_text.h"
#include "support/file_size_limit.h"
#include "support/first_difference.h"

namespace kjkm_host {
namespace {

namespace fs = std::filesystem;
using testing_support::FirstDifference;

std::vector<std::string> Entries(const QTemporaryDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path().toStdString()))
    names.push_back(e.path().filename().string());
  return names;
}

// A chart that tells the accounts of sections, then fails as a lost store would.
ReportChart FailingAfter(const std::vector<ReportSection>& sections) {
  return [&sections](ChartVisitor& visitor) {
    ChartOf(sections)(visitor);
    throw ChartReadError("the connection was lost");
  };
}

// The grid's limit held whole and crossed in a later category (so the accounts held until
// the form is known are laid out in the other form), and a chart of many pieces, its
// names with a character code page 936 has no form for and one whose second byte is "\".
TEST(ChartReportStream, TheFileIsTheWholeReportInCodePage936WhateverItsSizeAndForm) {
  const int limit = static_cast<int>(kReportGridUpTo);
  ReportSection odd = Category("500", "损益类", 12000, "6001");
  for (std::size_t i = 0; i < odd.accounts.size(); i += 7) odd.accounts[i].name += "😀丶";
  const struct {
    const char* label;
    std::vector<ReportSection> sections;
  } cases[] = {
      {"at the limit",
       {Category("100", "资产类", limit - 10, "1001"),
        {"200", "负债类", {}},
        Category("300", "权益类", 10, "4001")}},
      {"past it",
       {Category("100", "资产类", limit - 10, "1001"),
        {"200", "负债类", {}},
        Category("300", "权益类", 11, "4001"),
        {"400", "成本类", {}}}},
      {"many pieces", {Category("100", "资产类", 3, "1001"), odd}},
  };
  QTemporaryDir dir;
  const std::string file = dir.filePath("r.rtf").toStdString();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ReportFrame frame{"4222", "某某有限公司", "2027-01"};
    ASSERT_EQ(WriteChartReportRtf(ChartOf(c.sections), frame, file), "");
    EXPECT_EQ(FirstDifference(platform::ReadWholeFile(file),
                              platform::Utf8ToCp936(ChartReportRtf(c.sections, frame),
                                                    kxRTF::AppendUnicodeEscape)),
              std::string::npos);
  }
}

// The two report files, each written as the chart is read.
const struct {
  const char* name;
  ReportWriter writer;
} kWriters[] = {{"r.rtf", WriteChartReportRtf}, {"r.pdf", WriteChartReportPdf}};

TEST(ChartReportStream, AReadThatFailsWhileTheFileIsWrittenLeavesTheEarlierFile) {
  qt_test::App();
  // Enough accounts for some megabytes of either file, so writing has begun.
  const std::vector<ReportSection> sections = {Category("100", "资产类", 20000, "1001")};
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.name);
    QTemporaryDir dir;
    const std::string file = dir.filePath(w.name).toStdString();
    platform::WriteFileReplacing(file, "earlier");
    EXPECT_EQ(w.writer(FailingAfter(sections), {"4222"}, file), "the connection was lost");
    EXPECT_EQ(platform::ReadWholeFile(file), "earlier");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{w.name});
  }
}

// The file cannot grow past its first megabyte: the writer says why, the earlier file
// stays and no temporary file is left.
TEST(ChartReportStream, AWriteThatFailsHalfWayLeavesTheEarlierFile) {
  qt_test::App();
  const std::vector<ReportSection> sections = {Category("100", "资产类", 40000, "1001")};
  for (const auto& w : kWriters) {
    SCOPED_TRACE(w.name);
    QTemporaryDir dir;
    const std::string file = dir.filePath(w.name).toStdString();
    platform::WriteFileReplacing(file, "earlier");
    std::string why;
    {
      testing_support::FileSizeLimit limit((1 << 20) + 1000);
      why = w.writer(ChartOf(sections), {"4222"}, file);
    }
    EXPECT_EQ(why, "cannot write file \"" + file + "\": File too large");
    EXPECT_EQ(platform::ReadWholeFile(file), "earlier");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{w.name});
  }
}

// The store's firm can be read but not its accounts: a read failure, the earlier file kept.
TEST(ChartReportStream, AChartThatCannotBeReadIsAReadFailureAndKeepsTheEarlierFile) {
  qt_test::App();
  auto db = DemoStore();
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop table qvnkmlb"), "");
  for (const char* name : {"r.rtf", "r.pdf"}) {
    SCOPED_TRACE(name);
    QTemporaryDir dir;
    const std::string file = dir.filePath(name).toStdString();
    platform::WriteFileReplacing(file, "earlier");
    const ReportOutcome r = WriteChartReport(
        *db, "4222", file, false, IsPdfFile(file) ? WriteChartReportPdf : WriteChartReportRtf);
    EXPECT_EQ(r.failure, ReportFailure::Read);
    EXPECT_EQ(r.message.rfind("读取科目时出错：", 0), 0u) << r.message;
    EXPECT_NE(r.message.find("qvnkmlb"), std::string::npos) << r.message;
    EXPECT_EQ(platform::ReadWholeFile(file), "earlier");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{name});
  }
}

// A PDF of more than a megabyte goes to the file as it is painted; its character maps, at its
// end, are still mended: its names read back as drawn (科目, not the radical ⽬).
TEST(ChartReportStream, ALongPdfIsWrittenWithItsCharacterMapsMended) {
  qt_test::App();
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::vector<ReportSection> sections = {Category("100", "资产类", 30000, "1001")};
  QTemporaryDir dir;
  const std::string file = dir.filePath("r.pdf").toStdString();
  ASSERT_EQ(WriteChartReportPdf(ChartOf(sections), {"4222"}, file), "");
  const QByteArray pdf = QByteArray::fromStdString(platform::ReadWholeFile(file));
  ASSERT_GT(pdf.size(), 1 << 20);
  ASSERT_EQ(PdfPages(pdf), PagesPlanned(sections));
  const QString text = PdfPageTexts(pdf, dir).join('\n');
  EXPECT_TRUE(text.contains(QString::fromUtf8("1001030000")));
  EXPECT_TRUE(text.contains(QString::fromUtf8("明细科目030000")));
  EXPECT_FALSE(text.contains(QRegularExpression("[\\x{2E80}-\\x{2FDF}]")));
}

}  // namespace
}  // namespace kjkm_host
