#include "report_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/report_columns.h"
#include "host/Recordset.h"

namespace kjkm_host {

// The demo store in a file of its own (removed with the test's folder).
std::shared_ptr<host::Database> DemoStore() {
  static QTemporaryDir dir;
  static int n = 0;
  const std::string path = dir.filePath(QString("demo%1.db").arg(++n)).toStdString();
  EXPECT_EQ(demostore::WriteDemoStoreFile(path), "");
  auto db = std::make_shared<host::Database>();
  EXPECT_TRUE(db->Open(path));
  return db;
}

// Every account of the store: code -> name, read without the report's query.
std::map<std::string, std::string> AllAccounts(host::Database& db) {
  host::Recordset rs =
      db.CreateCommand("select 科目编码, 科目名称 from qvnkjkm", 1).OpenRecordset();
  const platform::ValueArray rows = rs.GetRows(-1);
  std::map<std::string, std::string> all;
  for (int r = 0; r < rows.Rows(); ++r) all[rows.At(0, r).ToText()] = rows.At(1, r).ToText();
  return all;
}

// A category of `n` accounts with codes prefix + 000001, prefix + 000002, ...
ReportSection Category(const std::string& base, const std::string& caption, int n,
                       const std::string& prefix) {
  ReportSection s{base, caption, {}};
  for (int i = 1; i <= n; ++i) {
    const std::string tail = std::to_string(1000000 + i).substr(1);
    s.accounts.push_back({.code = prefix + tail,
                          .name = "明细科目" + tail,
                          .level = 2,
                          .direction = "借",
                          .category = "流动资产",
                          .currency_kind = "不核算外币"});
  }
  return s;
}

std::vector<ReportSection> FivePageChart() {
  const int assets = kReportPageRows.first_page + kReportPageRows.later_page + 1;
  return {
      Category("100", "资产类", assets, "1001"),
      {"200", "负债类", {}},
      Category("300", "权益类", kReportPageRows.category_first_page, "4001"),
  };
}

// The pages the layout plans for the report of these sections.
int PagesPlanned(const std::vector<ReportSection>& sections) {
  int planned = 0;
  bool first = true;
  for (const ReportSection& s : sections) {
    const int on_first = first ? kReportPageRows.first_page : kReportPageRows.category_first_page;
    const int rest = std::max(0, static_cast<int>(s.accounts.size()) - on_first);
    planned += 1 + (rest + kReportPageRows.later_page - 1) / kReportPageRows.later_page;
    first = false;
  }
  return planned;
}

// The number of pages of a PDF.
int PdfPages(const QByteArray& pdf) {
  return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// The first page of a PDF as the image screenshots/<name>.png in the build folder, to look
// at; nothing when pdftoppm is not installed.
void SaveFirstPage(const QByteArray& pdf, QTemporaryDir& dir, const QString& name) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) return;
  QDir().mkpath(KJKM_BINARY_DIR "/screenshots");
  QFile out(dir.filePath(name + ".pdf"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(pdf);
  out.close();
  EXPECT_EQ(QProcess::execute("pdftoppm", {"-f", "1", "-l", "1", "-r", "110", "-png", "-singlefile",
                                           out.fileName(), KJKM_BINARY_DIR "/screenshots/" + name}),
            0);
}

// The text of each page of a PDF, by pdftotext.
QStringList PdfPageTexts(const QByteArray& pdf, QTemporaryDir& dir) {
  QFile out(dir.filePath("pages.pdf"));
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(pdf);
  out.close();
  QProcess p;
  p.start("pdftotext", {"-layout", out.fileName(), "-"});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput()).split('\f');
}

}  // namespace kjkm_host
