// The operation log exported as the command line does it (--log --export) from a store of
// every engine, in each format: the CSV and the XLSX read back field for field (a text that
// looks like a formula, markup characters, Chinese and control characters included), the PDF
// a listing whose text holds every entry. Names refused before anything is read, a failed
// write that keeps the old file, and the PDF listing of many entries: numbered pages, each
// with its header and heading row, a long text wrapped and carried over to the next page.
#include "apps/chart/log_export.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <sstream>

#include "apps/chart/csv_read.h"
#include "apps/chart/new_store.h"
#include "apps/kjkm-host/command_line.h"
#include "apps/kjkm-host/log_commands.h"
#include "apps/kjkm-host/log_pdf.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "platform/files.h"
#include "qt_app.h"
#include "report_support.h"
#include "support/read_only_folder.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"
#include "xlsx_cells.h"

namespace qt_test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A name no file format may spoil: a formula, markup, Chinese, control characters (CR one of
// them) and what looks like an XLSX escape.
const std::string kTrickyName = "=SUM(A1)<b>&amp;</b>现金\x01\x1F\r末_x0041_";

// The fields of each entry, in the export's column order, as the entry holds them.
Rows FieldsOf(const std::vector<host::LogEntry>& entries) {
  Rows rows;
  for (const host::LogEntry& e : entries)
    rows.push_back({std::to_string(e.id), e.time, e.clerk, e.account, e.program, e.operation,
                    e.action, e.object, e.object_id, e.code, e.name, e.change, e.file,
                    e.operation_id, e.hash});
  return rows;
}

Rows Header() {
  return {std::vector<std::string>(std::begin(chart::kLogColumns), std::end(chart::kLogColumns))};
}

// The rows of a CSV file, read by the import's reader.
Rows CsvRows(const std::string& bytes) {
  std::size_t at = 0;
  chart::CsvReader reader(
      [&](char* buf, std::size_t n) {
        const std::size_t k = std::min(n, bytes.size() - at);
        bytes.copy(buf, k, at);
        at += k;
        return k;
      },
      bytes.size());
  Rows rows;
  EXPECT_TRUE(reader.Start()) << reader.error();
  for (chart::CsvRow row; reader.Next(row);)
    rows.emplace_back(row.fields.begin(), row.fields.end());
  EXPECT_EQ(reader.error(), "");
  return rows;
}

// The text of every page of a PDF, all whitespace left out.
std::string PdfText(const std::string& pdf, QTemporaryDir& dir) {
  QString text = kjkm_host::PdfPageTexts(QByteArray::fromStdString(pdf), dir).join("");
  text.remove(QRegularExpression("\\s"));
  return text.toStdString();
}

class LogExport : public testing::TestWithParam<testsupport::StoreCase> {
 protected:
  LogExport() {
    App();
    EXPECT_EQ(chart::CreateStoreFromTemplate(store_.Target(), "small-enterprise-2013", "4222"), "");
    db_ = store_.Open(GetParam().driver);
    db_->OperatorName("王会计");
    EXPECT_TRUE(db_->BeginTrans()) << db_->LastError().Description();
    for (const std::string& s :
         {"update qvnkjkm set 科目名称='" + kTrickyName + "' where 科目编码='1001'",
          std::string("update qvnkjkm set 科目编码='1009' where 科目编码='1012'"),
          std::string("update qvnkjkm set 是否使用=0 where 科目编码='1101'"),
          std::string("delete from qvnkjkm where 科目编码='1121'")})
      EXPECT_EQ(QVN_J_RWT::RunStatement(*db_, s), "") << s;
    EXPECT_TRUE(db_->CommitTrans()) << db_->LastError().Description();
    std::string error;
    EXPECT_TRUE(host::QueryOperationLog(*db_, {}, entries_, error)) << error;
  }

  // --log --export file with filter; answers the exit status, out and err kept.
  int Export(const std::string& file, const host::LogFilter& filter = {}) {
    out_.str("");
    err_.str("");
    return kjkm_host::LogCommand(*db_, filter, file, out_, err_, kjkm_host::WriteLogPdf);
  }

  testsupport::TestStore store_{GetParam().engine, testsupport::TestStore::Place::File};
  std::shared_ptr<host::Database> db_;
  std::vector<host::LogEntry> entries_;
  testing_support::TempDir dir_;
  std::ostringstream out_, err_;
};

TEST_P(LogExport, EachFormatHoldsEveryEntryFieldForField) {
  ASSERT_GT(entries_.size(), 60u);  // the template's, then the four changes
  const std::vector<std::string> actions = {
      entries_[entries_.size() - 4].action, entries_[entries_.size() - 3].action,
      entries_[entries_.size() - 2].action, entries_.back().action};
  ASSERT_EQ(actions, (std::vector<std::string>{"修改", "改编码", "停用", "删除"}));
  ASSERT_EQ(entries_[entries_.size() - 4].change, "科目名称: 库存现金 → " + kTrickyName);
  const Rows fields = FieldsOf(entries_);
  QTemporaryDir pdf_dir;
  const struct {
    const char* file;
    std::function<void(const std::string& bytes)> check;
  } formats[] = {
      {"log.csv",
       [&](const std::string& bytes) {
         ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
         Rows want = Header();
         for (std::vector<std::string> row : fields) {
           for (std::string& f : row)  // a text a spreadsheet would evaluate, behind a '
             if (!f.empty() && std::string_view("=+-@\t\r'").find(f[0]) != std::string::npos)
               f = "'" + f;
           want.push_back(row);
         }
         EXPECT_EQ(CsvRows(bytes.substr(3)), want);
       }},
      {"log.XLSX",
       [&](const std::string& bytes) {
         const XlsxSheet sheet = ReadFirstSheet(bytes);
         ASSERT_EQ(sheet.error, "");
         EXPECT_EQ(sheet.name, "操作日志");
         Rows want = Header();
         want.insert(want.end(), fields.begin(), fields.end());
         Rows got = sheet.rows;
         for (auto& row : got) row.resize(std::size(chart::kLogColumns));
         EXPECT_EQ(got, want);
         // The formula-looking name is a string cell, the id a number.
         const std::size_t tricky = sheet.rows.size() - 4;
         EXPECT_EQ(sheet.rows[tricky][10], kTrickyName);
         EXPECT_EQ(sheet.types[tricky][10], "inlineStr");
         EXPECT_EQ(sheet.types[tricky][0], "n");
       }},
      {"log.Pdf",
       [&](const std::string& bytes) {
         ASSERT_TRUE(bytes.starts_with("%PDF-"));
         EXPECT_GT(kjkm_host::PdfPages(QByteArray::fromStdString(bytes)), 1);
         const std::string text = PdfText(bytes, pdf_dir);
         EXPECT_NE(text.find("操作日志"), std::string::npos);
         EXPECT_NE(text.find("账套：" + db_->DisplayName()), std::string::npos)
             << db_->DisplayName();
         EXPECT_NE(text.find("条件：全部条目；共" + std::to_string(entries_.size()) + "条"),
                   std::string::npos);
         for (const host::LogEntry& e : entries_) {
           EXPECT_NE(text.find(e.action + e.code), std::string::npos) << e.code;
           EXPECT_NE(text.find(e.name.substr(0, 6)), std::string::npos) << e.code;
         }
         // The control characters of the name are drawn as '?'.
         EXPECT_NE(text.find("现金???末"), std::string::npos);
       }},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.file);
    const std::string file = dir_.File(f.file);
    ASSERT_EQ(Export(file), kjkm_host::kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "已导出 " + std::to_string(entries_.size()) + " 条操作日志到 " + file + "\n");
    f.check(platform::ReadWholeFile(file));
  }
}

TEST_P(LogExport, APdfListingNamesTheFilterAndHoldsOnlyWhatPassesIt) {
  const std::string file = dir_.File("filtered.pdf");
  ASSERT_EQ(Export(file, {.clerk = "王会计", .code_prefix = "11"}), kjkm_host::kExitOk)
      << err_.str();
  QTemporaryDir pdf_dir;
  const std::string text = PdfText(platform::ReadWholeFile(file), pdf_dir);
  EXPECT_NE(text.find("条件：操作员王会计；编码以11开头；共2条"), std::string::npos) << text;
  EXPECT_NE(text.find("停用1101"), std::string::npos);
  EXPECT_NE(text.find("删除1121"), std::string::npos);
  EXPECT_EQ(text.find("1009"), std::string::npos);
  EXPECT_NE(text.find("第1页，共1页"), std::string::npos);
}

// A name that chooses no format, or that would overwrite a store, is refused before the log
// is read: exit 2, nothing written.
TEST_P(LogExport, ANameOfNoFormatOrAStoreIsRefusedAndNothingWritten) {
  const std::string sqlite_file = dir_.File("other.csv");
  platform::WriteFileReplacing(sqlite_file, std::string("SQLite format 3\0", 16) + "rest");
  const std::string formats = "操作日志只能导出为 CSV（.csv）、Excel（.xlsx）或 PDF（.pdf）文件：";
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {dir_.File("log.txt"), formats + dir_.File("log.txt")},
      {dir_.File("log"), formats + dir_.File("log")},
      {dir_.File("log.csv.bak"), formats + dir_.File("log.csv.bak")},
      {sqlite_file, "不能写入 " + sqlite_file + "：它是一个账套文件（SQLite 数据库），不会被覆盖"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Export(c.file), kjkm_host::kExitUsage);
    EXPECT_EQ(err_.str(), "kjkm-host: " + c.message + "\n");
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.File("log.txt")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("log")));
  EXPECT_EQ(platform::ReadWholeFile(sqlite_file), std::string("SQLite format 3\0", 16) + "rest");
  if (store_.engine() == testsupport::Engine::SQLite) {
    const std::string store_pdf = store_.Target() + ".pdf";  // a link to the store named .pdf
    std::filesystem::create_symlink(store_.Target(), store_pdf);
    EXPECT_EQ(Export(store_pdf), kjkm_host::kExitUsage);
    EXPECT_NE(err_.str().find("它就是正在读取的账套"), std::string::npos) << err_.str();
  }
}

// Writing into a folder that cannot take the file fails with the system's reason and keeps
// the file that was there, in every format.
TEST_P(LogExport, AFailedWriteKeepsTheOldFile) {
  for (const char* name : {"old.csv", "old.xlsx", "old.pdf"}) {
    SCOPED_TRACE(name);
    testing_support::ReadOnlyFolder folder(
        [&](const std::string& f) { platform::WriteFileReplacing(f + "/" + name, "old"); });
    if (!folder.error().empty()) GTEST_SKIP() << folder.error();
    const std::string file = folder.File(name);
    EXPECT_EQ(Export(file), kjkm_host::kExitFailed);
    EXPECT_TRUE(err_.str().starts_with("kjkm-host: 导出失败：")) << err_.str();
    EXPECT_NE(err_.str().find("Read-only file system"), std::string::npos) << err_.str();
    EXPECT_EQ(platform::ReadWholeFile(file), "old");
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LogExport, testsupport::EveryEngine(),
                         testsupport::StoreCaseName);

// A program built without Qt has no PDF writer: a PDF is refused, a CSV still written.
TEST(LogFile, APdfWithoutAWriterIsRefusedAndTheOtherFormatsStillWritten) {
  testing_support::TempDir dir;
  const std::vector<host::LogEntry> none;
  EXPECT_EQ(kjkm_host::WriteLogFile(none, {}, dir.File("a.pdf"), {}),
            "这个程序不能写 PDF 文件（它不带 Qt）：" + dir.File("a.pdf"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("a.pdf")));
  EXPECT_EQ(kjkm_host::WriteLogFile(none, {}, dir.File("a.CSV"), {}), "");
  EXPECT_TRUE(platform::ReadWholeFile(dir.File("a.CSV")).starts_with("\xEF\xBB\xBF日志ID,时间,"));
}

// A text longer than an XLSX cell may hold (32 767 characters) fails the workbook, naming its
// entry and column, and keeps the old file; the CSV and the PDF take it whole.
TEST(LogFile, ATextOverTheCellLimitFailsTheWorkbookNamingItsEntry) {
  App();
  testing_support::TempDir dir;
  host::LogEntry e;
  e.id = 42;
  e.action = "修改";
  e.change = std::string(40000, 'x');
  const std::string xlsx = dir.Write("log.xlsx", "old");
  const std::string e_xlsx = kjkm_host::WriteLogFile({e}, {}, xlsx, kjkm_host::WriteLogPdf);
  EXPECT_TRUE(e_xlsx.starts_with("导出失败：日志 42 的内容无法写入：")) << e_xlsx;
  EXPECT_EQ(platform::ReadWholeFile(xlsx), "old");
  for (const char* name : {"log.csv", "log.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(kjkm_host::WriteLogFile({e}, {}, dir.File(name), kjkm_host::WriteLogPdf), "");
  }
  EXPECT_NE(platform::ReadWholeFile(dir.File("log.csv")).find(e.change), std::string::npos);
}

// Entries of every length on many pages: each page with the header, the heading row and its
// number of the whole, every entry there, and a text longer than a page wrapped in its column
// and carried over to the next pages.
TEST(LogListingPdf, ManyEntriesFillNumberedPagesAndALongTextGoesOnAcrossThem) {
  App();
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  std::string long_text;  // words 段0001 … 段0400: about 100 lines of its column
  for (int i = 1; i <= 400; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "段%04d；", i);
    long_text += word;
  }
  std::vector<host::LogEntry> entries;
  for (int i = 1; i <= 120; ++i) {
    host::LogEntry e;
    e.id = i;
    e.time = "2027-01-02T10:42:00.123+08:00";
    e.clerk = "王会计";
    e.account = "wang@pc";
    e.action = i % 2 ? "修改" : "新增";
    e.code = "1001" + std::to_string(1000 + i);
    e.name = "测试科目" + std::to_string(i);
    e.change = i == 60 ? long_text : "科目名称: 甲 → 乙";
    entries.push_back(e);
  }
  const QByteArray pdf =
      QByteArray::fromStdString(kjkm_host::LogListingPdf(entries, {"/data/账套.db", "动作 修改"}));
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  QTemporaryDir dir;
  kjkm_host::SaveFirstPage(pdf, dir, "operation-log-pdf");
  const int pages = kjkm_host::PdfPages(pdf);
  EXPECT_GE(pages, 6);
  QStringList texts = kjkm_host::PdfPageTexts(pdf, dir);
  ASSERT_EQ(texts.size(), pages + 1);  // the text after the last page's form feed is empty
  std::string all;
  for (int p = 0; p < pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    QString page = texts[p];
    page.remove(QRegularExpression("\\s"));
    const std::string text = page.toStdString();
    EXPECT_TRUE(text.starts_with("操作日志/data/账套.db")) << text.substr(0, 80);
    EXPECT_NE(text.find("时间操作员动作编码名称内容"), std::string::npos);
    EXPECT_TRUE(
        text.ends_with("第" + std::to_string(p + 1) + "页，共" + std::to_string(pages) + "页"))
        << text.substr(text.size() > 80 ? text.size() - 80 : 0);
    all += text;
  }
  EXPECT_NE(all.find("条件：动作修改；共120条"), std::string::npos);
  for (const host::LogEntry& e : entries)
    EXPECT_NE(all.find(e.action + e.code + e.name), std::string::npos) << e.code;
  // Every word of the long text is there but those cut by a page's end (one a page at most).
  int words = 0;
  for (int i = 1; i <= 400; ++i) {
    char word[16];
    std::snprintf(word, sizeof word, "段%04d；", i);
    words += all.find(word) != std::string::npos;
  }
  EXPECT_GE(words, 400 - pages);
}

}  // namespace
}  // namespace qt_test
