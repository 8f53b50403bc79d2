// The chart-of-accounts report: the accounts read from the demo store, the kxRTF
// document built from them, and the saved file as LibreOffice reads it (PDF and text).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/report_layout.h"
#include "apps/kjkm-host/report_text.h"
#include "host/Database.h"
#include "platform/ScriptedMessageBox.h"
#include "platform/files.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "qt_app.h"
#include "report_support.h"
#include "rtf/render/rtf_text.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace kjkm_host {
namespace {

const ReportAccount* Find(const std::vector<ReportSection>& sections, const std::string& code) {
  for (const auto& s : sections)
    for (const auto& a : s.accounts)
      if (a.code == code) return &a;
  return nullptr;
}

// The report's reading of the store, on every store case.
class ChartReportStore : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  // The demo store in a store of its own on the case's engine, open under its driver.
  std::shared_ptr<host::Database> DemoStoreOfCase() {
    stores_.push_back(std::make_unique<testsupport::TestStore>(
        GetParam().engine, testsupport::TestStore::Place::File));
    stores_.back()->FillWithDemoStore();
    return stores_.back()->Open(GetParam().driver);
  }

 private:
  std::vector<std::unique_ptr<testsupport::TestStore>> stores_;
};

TEST_P(ChartReportStore, ReadsEveryAccountOncePerBaseCategoryInCodeOrder) {
  auto db = DemoStoreOfCase();
  const auto sections = ReadChart(*db, "4222");
  ASSERT_EQ(sections.size(), 5u);
  EXPECT_EQ(sections[0].caption, "资产类");
  EXPECT_EQ(sections[4].base_category, "500");
  std::set<std::string> seen;
  for (const auto& s : sections) {
    for (std::size_t i = 1; i < s.accounts.size(); ++i)
      EXPECT_LT(s.accounts[i - 1].code, s.accounts[i].code);
    for (const auto& a : s.accounts) EXPECT_TRUE(seen.insert(a.code).second) << a.code;
  }
  const auto all = AllAccounts(*db);
  EXPECT_EQ(seen.size(), all.size());
  const ReportAccount* cash = Find(sections, "1001");
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->name, "库存现金");
  EXPECT_TRUE(cash->system);
  EXPECT_FALSE(cash->disabled);
  EXPECT_EQ(cash->direction, "借");
  EXPECT_FALSE(cash->category.empty());
  const ReportAccount* disabled = Find(sections, "1012");
  ASSERT_NE(disabled, nullptr);
  EXPECT_TRUE(disabled->disabled);
  const ReportAccount* foreign = Find(sections, "100202");
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(foreign->level, 2);
  EXPECT_EQ(foreign->currency_kind, "核算单一外币");
}

// A stored 级次 that is no level: the account is read at its code's level under the rule,
// so no indent is built from the stored value.
TEST_P(ChartReportStore, AWrongStoredLevelIsReadAsTheCodesLevel) {
  const struct {
    const char* level_sql;
    const char* code;
    int level;
    bool integer;  // PostgreSQL's integer column holds only these
  } cases[] = {{"0", "100201", 2, true},
               {"-1", "22210101", 3, true},
               {"'abc'", "100201", 2, false},
               {"2147483647", "1001", 1, true},
               {"6", "22210101", 3, true}};
  for (const auto& c : cases) {
    if (!c.integer && GetParam().engine != testsupport::Engine::SQLite) continue;
    SCOPED_TRACE(std::string(c.code) + " at " + c.level_sql);
    auto db = DemoStoreOfCase();
    db->CreateCommand(std::string("update qvnkjkm set 级次=") + c.level_sql + " where 科目编码='" +
                      c.code + "'")
        .Execute();
    ASSERT_EQ(db->LastError().Description(), "");
    testing::internal::CaptureStderr();
    const auto sections = ReadChart(*db, "4222");
    const std::string said = testing::internal::GetCapturedStderr();
    const ReportAccount* account = Find(sections, c.code);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->level, c.level);
    // One line names the account.
    EXPECT_NE(said.find(c.code), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, ChartReportStore, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

TEST(ChartReport, NamesAreIndentedByLevel) {
  struct Case {
    int level;
    const char* shown;
  } cases[] = {
      {1, "现金"}, {2, "\u3000\u3000现金"}, {4, "\u3000\u3000\u3000\u3000\u3000\u3000现金"}};
  for (const auto& c : cases) EXPECT_EQ(IndentedName({.name = "现金", .level = c.level}), c.shown);
}

// How often `word` occurs in `text`.
int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// The report's form of a text.
std::string InReport(std::string_view text) {
  std::string out;
  AppendReportText(out, text);
  return out;
}

TEST(ChartReport, LayoutIsA4WithHeaderFooterAndOneTableAPageEachCategoryOnANewPage) {
  std::vector<ReportSection> sections = FivePageChart();
  const int assets = static_cast<int>(sections[0].accounts.size());
  sections[2].accounts[0].name = "带{括号}的\\名称";
  const std::string rtf = ChartReportRtf(sections, {"4222"});
  EXPECT_NE(rtf.find("\\paperw11907\\paperh16840"), std::string::npos);
  EXPECT_NE(rtf.find("{\\header"), std::string::npos);
  // The footer: the code rule at a centred tab stop and the page number at the right one,
  // in one paragraph rather than a positioned one (a frame on every page).
  const std::size_t footer = rtf.find("{\\footer ");
  ASSERT_NE(footer, std::string::npos);
  EXPECT_LT(footer, rtf.find("{\\header "));
  const std::string footer_group = rtf.substr(footer, rtf.find("\\par }", footer) - footer);
  for (const std::string& word : {std::string("\\tqc\\tx4819\\tqr\\tx9639"),
                                  "\\tab {\\loch\\af0\\hich\\af0\\dbch\\f13 " +
                                      kxRTF::TextToRTF("科目编码规则：4222") + "}\\tab -\\chpgn -"})
    EXPECT_NE(footer_group.find(word), std::string::npos) << word << " in " << footer_group;
  EXPECT_EQ(Count(rtf, "{\\footer"), 1);
  EXPECT_EQ(Count(rtf, "\\chpgn"), 1);
  EXPECT_EQ(Count(rtf, "\\pvpara"), 0);
  EXPECT_EQ(Count(rtf, "\\trhdr"), 4);  // a heading row on each page of accounts
  // Each page's table defines two rows: the heading row, and the first account row, whose
  // definition the page's other account rows keep.
  EXPECT_EQ(Count(rtf, "\\trowd"), 2 * 4);
  const int rows = 4 + assets + kReportPageRows.category_first_page;
  EXPECT_EQ(Count(rtf, "\\cell "), 7 * rows);
  // Every row's cells are in the cell style, which the style sheet defines: 9 pt 宋体.
  EXPECT_EQ(Count(rtf, "\\pard\\plain \\s20\\intbl\\f13\\fs18"), rows);
  const std::size_t style = rtf.find("{\\s20");
  ASSERT_NE(style, std::string::npos);
  EXPECT_GT(style, rtf.find("{\\stylesheet"));
  EXPECT_LT(style, rtf.find("Normal;}"));
  const std::string definition = rtf.substr(style, rtf.find('}', style) - style);
  for (const char* word : {"\\ql ", "\\fs18", "\\loch\\f13", "\\dbch\\af13"})
    EXPECT_NE(definition.find(word), std::string::npos) << word << " in " << definition;
  // Page breaks: two inside 资产类, one before each later category.
  EXPECT_EQ(Count(rtf, "\\pagebb"), 4);
  EXPECT_EQ(Count(rtf, InReport("本类没有科目。")), 1);
  EXPECT_EQ(Count(rtf, "\\row"), rows);
  for (const auto& s : sections)
    for (const auto& a : s.accounts) EXPECT_EQ(Count(rtf, a.code + "\\cell"), 1) << a.code;
  EXPECT_NE(rtf.find(InReport("带{括号}的\\名称")), std::string::npos);
  EXPECT_EQ(rtf.back(), '}');
}

// What follows an empty category's note, to the next category's heading or the end of the
// document, in either form: the note's paragraph ends and the next thing is the heading
// on a new page (or the closing paragraph), with nothing between.
TEST(ChartReport, AnEmptyCategorysNoteIsFollowedAtOnceByTheNextHeadingOrTheEnd) {
  const std::string note = "\\pard\\plain \\f13\\fs21 " + InReport("本类没有科目。") + "\\par\r\n";
  const std::string next_heading =
      "\\pard\\plain \\s2\\pagebb\\keepn\\sb240\\sa120\\outlinelevel1\\b\\f17\\fs28 " +
      InReport("权益类（300）") + "\\par\r\n";
  const std::string end = "\\pard\\plain \\fs18\\par\r\n}";
  const std::vector<ReportSection> middle = {Category("100", "资产类", 2, "1001"),
                                             {"200", "负债类", {}},
                                             Category("300", "权益类", 2, "4001")};
  const std::vector<ReportSection> last = {Category("100", "资产类", 2, "1001"),
                                           {"200", "负债类", {}}};
  const std::vector<ReportSection> only = {{"100", "资产类", {}}};
  const struct {
    const char* name;
    const std::vector<ReportSection>& sections;
    std::string after_note;
    bool to_the_end;  // after_note is all that follows (else what follows begins so)
  } cases[] = {
      // The heading, then the next category's table.
      {"between two categories", middle, next_heading + "\\trowd", false},
      {"last", last, end, true},
      {"the only one", only, end, true},
  };
  for (const auto& c : cases) {
    for (ReportForm form : {ReportForm::Grid, ReportForm::RuledRows}) {
      SCOPED_TRACE(std::string(c.name) + (form == ReportForm::Grid ? ", grid" : ", ruled rows"));
      const std::string rtf = ChartReportRtf(c.sections, {"4222"}, form);
      const std::size_t at = rtf.find(note);
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(rtf.find(note, at + 1), std::string::npos);
      const std::string after = rtf.substr(at + note.size());
      EXPECT_EQ(c.to_the_end ? after : after.substr(0, c.after_note.size()), c.after_note);
    }
  }
}

// The firm the store keeps: its name before the report's in the page header, its name and
// first period on a line under the heading; without one the header is the report's name.
TEST(ChartReport, TheFirmIsInThePageHeaderAndUnderTheHeading) {
  const std::vector<ReportSection> sections = {Category("100", "资产类", 2, "1001")};
  const struct {
    ReportFrame frame;
    std::string header;
    std::string line;  // "" : none
  } cases[] = {
      {{"4222"}, "会计科目表", ""},
      {{"4222", "某某有限公司", "2027-01"},
       "某某有限公司\u3000会计科目表",
       "单位名称：某某有限公司\u3000\u3000启用期间：2027年01月"},
      {{"4222", "某某有限公司"}, "某某有限公司\u3000会计科目表", "单位名称：某某有限公司"},
      {{"4222", "", "2027-01"}, "会计科目表", "启用期间：2027年01月"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header + " / " + c.line);
    const std::string rtf = ChartReportRtf(sections, c.frame);
    const std::size_t header = rtf.find("{\\header ");
    ASSERT_NE(header, std::string::npos);
    const std::string header_text = "\\f13 " + kxRTF::TextToRTF(c.header) + "}";
    const std::size_t header_at = rtf.find(header_text, header);
    ASSERT_NE(header_at, std::string::npos);
    EXPECT_EQ(rtf.find("\\par }", header), rtf.find("\\par }", header_at));  // in the group
    const std::size_t title =
        rtf.find(kxRTF::TextToRTF(kReportName), header_at + header_text.size());
    const std::size_t heading = rtf.find(InReport("资产类（100）"));
    ASSERT_LT(title, heading);
    const std::size_t line =
        c.line.empty() ? std::string::npos : rtf.find(kxRTF::TextToRTF(c.line), title);
    if (c.line.empty()) {
      EXPECT_EQ(rtf.find(kxRTF::TextToRTF("单位名称")), std::string::npos);
      EXPECT_EQ(rtf.find(kxRTF::TextToRTF("启用期间")), std::string::npos);
    } else {
      EXPECT_LT(line, heading);
      EXPECT_EQ(Count(rtf, kxRTF::TextToRTF(c.line)), 1);
    }
  }
}

// The row of `code` in the report: from its code to the end of the row.
std::string RowOf(const std::string& rtf, const std::string& code) {
  const std::size_t from = rtf.find(code + "\\cell ");
  return from == std::string::npos ? "" : rtf.substr(from, rtf.find("\\row", from) - from);
}

TEST(ChartReport, ATextInACentredColumnIsCentredAndAnEmptyCellKeepsTheAlignmentBefore) {
  ReportSection s = Category("100", "资产类", 2, "1001");
  s.accounts[1].disabled = true;
  s.accounts[1].system = true;
  const std::string rtf = ChartReportRtf({s}, {"4222"});
  const std::string name = InReport("\u3000\u3000明细科目");  // level 2
  const std::string tail = "\\cell \\qc " + InReport("借") + "\\cell \\ql " + InReport("流动资产") +
                           "\\cell " + InReport("不核算外币") + "\\cell ";
  EXPECT_EQ(RowOf(rtf, "1001000001"),
            "1001000001\\cell " + name + "000001" + tail + "\\cell \\cell ");
  EXPECT_EQ(RowOf(rtf, "1001000002"), "1001000002\\cell " + name + "000002" + tail + "\\qc " +
                                          InReport("√") + "\\cell " + InReport("√") + "\\cell ");
}

TEST(ChartReport, AChartLongerThanTheGridLimitTakesTheRuledRows) {
  const struct {
    std::size_t accounts;
    ReportForm form;
  } cases[] = {{0, ReportForm::Grid},
               {kReportGridUpTo, ReportForm::Grid},
               {kReportGridUpTo + 1, ReportForm::RuledRows},
               {100000, ReportForm::RuledRows}};
  for (const auto& c : cases) EXPECT_EQ(FormForChart(c.accounts), c.form) << c.accounts;
  const int n = static_cast<int>(kReportGridUpTo);
  // The accounts of every category count.
  const std::vector<ReportSection> over = {Category("100", "资产类", n, "1"),
                                           Category("200", "负债类", 1, "2")};
  EXPECT_EQ(ChartReportRtf(over, {"4222"}), ChartReportRtf(over, {"4222"}, ReportForm::RuledRows));
  const std::vector<ReportSection> at = {Category("100", "资产类", n, "1")};
  EXPECT_EQ(ChartReportRtf(at, {"4222"}), ChartReportRtf(at, {"4222"}, ReportForm::Grid));
}

// The ruled row of `code`: from its code to the end of its cell.
std::string RuledRowOf(const std::string& rtf, const std::string& code) {
  const std::size_t from = rtf.find(code + "\\tab ");
  return from == std::string::npos ? "" : rtf.substr(from, rtf.find("\\cell ", from) - from);
}

// The start of a ruled row's paragraph: the cell style and a stop for each column after
// the first, centred for 方向, 停用 and 系统.
constexpr const char* kRuledParagraph =
    "\\pard\\plain \\s20\\intbl\\f13\\fs18\\tx1457\\tqc\\tx5300\\tx5657\\tx6957\\tqc\\tx8625"
    "\\tqc\\tx9275 ";

TEST(ChartReport, RuledRowsKeepTheHeadingOfSevenCellsAndGiveAnAccountOneCellWithTabStops) {
  const int assets = kReportPageRows.first_page + kReportPageRows.later_page + 1;  // 3 pages
  std::vector<ReportSection> sections = {Category("100", "资产类", assets, "1001"),
                                         {"200", "负债类", {}}};
  sections[0].accounts[0].name = "现\t金";
  sections[0].accounts[1].disabled = true;
  sections[0].accounts[2].system = true;
  const std::string rtf = ChartReportRtf(sections, {"4222"}, ReportForm::RuledRows);
  EXPECT_EQ(Count(rtf, "\\trhdr"), 3);
  // A page's table defines the heading row of seven cells and one account row of one.
  EXPECT_EQ(Count(rtf, "\\trowd"), 2 * 3);
  EXPECT_EQ(Count(rtf, "\\cellx"), (7 + 1) * 3);
  EXPECT_EQ(Count(rtf,
                  "\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs"
                  "\\brdrw10\\cellx9600\r\n"),
            3);
  EXPECT_EQ(Count(rtf, "\\row"), 3 + assets);
  // The first account row of a page states the paragraph; the rows after it keep it.
  EXPECT_EQ(Count(rtf, kRuledParagraph), 3);
  for (const char* first_on_page : {"1001000001", "1001000037", "1001000081"})
    EXPECT_NE(rtf.find(std::string(kRuledParagraph) + first_on_page + "\\tab "), std::string::npos)
        << first_on_page;
  EXPECT_NE(rtf.find("\\cell \\row\r\n1001000002\\tab "), std::string::npos);
  EXPECT_EQ(Count(rtf, "\\pagebb"), 3);  // two inside 资产类, one before 负债类
  EXPECT_EQ(Count(rtf, InReport("本类没有科目。")), 1);
  const std::string tail = "\\tab " + InReport("借") + "\\tab " + InReport("流动资产") + "\\tab " +
                           InReport("不核算外币");
  const std::string indent = InReport("\u3000\u3000");
  // A tab in a name would move the columns after it: it shows as a space.
  EXPECT_EQ(RuledRowOf(rtf, "1001000001"), "1001000001\\tab " + indent + InReport("现 金") + tail);
  EXPECT_EQ(
      RuledRowOf(rtf, "1001000002"),
      "1001000002\\tab " + indent + InReport("明细科目000002") + tail + "\\tab " + InReport("√"));
  EXPECT_EQ(RuledRowOf(rtf, "1001000003"), "1001000003\\tab " + indent +
                                               InReport("明细科目000003") + tail + "\\tab \\tab " +
                                               InReport("√"));
}

TEST(ChartReport, InRuledRowsATooLongTextGoesOnUnderItselfAndAPageHoldsItsLines) {
  // Every name takes two lines: its column holds 19 characters, the indent included.
  ReportSection s = Category("100", "资产类", 2 * kReportPageRows.first_page, "1001");
  std::string name;
  for (int i = 0; i < 25; ++i) name += "长";
  for (ReportAccount& a : s.accounts) a.name = name;
  const std::string rtf = ChartReportRtf({s}, {"4222"}, ReportForm::RuledRows);
  std::string first_line, second_line;
  for (int i = 0; i < 17; ++i) first_line += "长";
  for (int i = 0; i < 8; ++i) second_line += "长";
  EXPECT_EQ(RuledRowOf(rtf, "1001000001"),
            "1001000001\\tab " + InReport("\u3000\u3000" + first_line) + "\\tab " + InReport("借") +
                "\\tab " + InReport("流动资产") + "\\tab " + InReport("不核算外币") +
                "\\line \\tab " + InReport(second_line));
  // 18 accounts on the first page's 36 rows, then 22 a page: 72 accounts on 4 pages.
  EXPECT_EQ(Count(rtf, "\\trhdr"), 4);
  EXPECT_EQ(Count(rtf, "\\line "), 2 * kReportPageRows.first_page);
}

TEST(ChartReport, AnAccountTakesLessThanOneAndAHalfKilobytesInEitherForm) {
  const std::vector<ReportSection> none = {{"100", "资产类", {}}};
  const std::vector<ReportSection> many = {Category("100", "资产类", 1000, "1001")};
  for (const ReportForm form : {ReportForm::Grid, ReportForm::RuledRows}) {
    const double per_account = static_cast<double>(ChartReportRtf(many, {"4222"}, form).size() -
                                                   ChartReportRtf(none, {"4222"}, form).size()) /
                               1000;
    EXPECT_LT(per_account, 1500);
  }
}

TEST(ChartReport, FailuresAreReportedNotThrown) {
  host::Database empty;
  ASSERT_TRUE(empty.Open(":memory:"));
  QTemporaryDir dir;
  const std::string file = dir.filePath("r.rtf").toStdString();
  const ReportOutcome unread = WriteChartReport(empty, "4222", file, false);
  EXPECT_EQ(unread.failure, ReportFailure::Read);
  EXPECT_EQ(unread.message.rfind("读取科目时出错：", 0), 0u);
  auto db = DemoStore();
  const std::string missing_folder = dir.filePath("no/such/folder/r.rtf").toStdString();
  platform::ScriptedMessageBox boxes;  // the caller tells the user: no box of its own
  platform::ScopedService<platform::MessageBoxBackend> use(boxes);
  const ReportOutcome unwritten = WriteChartReport(*db, "4222", missing_folder, false);
  EXPECT_EQ(unwritten.failure, ReportFailure::Write);
  EXPECT_EQ(unwritten.message, "无法写入报表文件：cannot create file \"" + missing_folder +
                                   "\": No such file or directory");
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(ChartReport, OnRequestTheFileOpensInTheWordProcessorTheRegistryNames) {
  auto registry = std::make_shared<platform::MemoryRegistry>();
  registry->Set(platform::kHkeyClassesRoot,
                "CLSID\\{00020906-0000-0000-C000-000000000046}\\LocalServer32", "",
                "/opt/office/writer");
  auto starter = std::make_shared<platform::RecordingStarter>();
  platform::ScopedRegistry use_registry(registry);
  platform::ScopedProgramStarter use_starter(starter);
  auto db = DemoStore();
  QTemporaryDir dir;
  const std::string file = dir.filePath("科目表.rtf").toStdString();
  ASSERT_EQ(WriteChartReport(*db, "4222", file, false).message, "");
  EXPECT_TRUE(starter->calls.empty());
  ASSERT_EQ(WriteChartReport(*db, "4222", file, true).message, "");
  ASSERT_EQ(starter->calls.size(), 1u);
  EXPECT_EQ(starter->calls[0].arguments, (std::vector<std::string>{"/opt/office/writer", file}));
}

// LibreOffice converts the file to `format` ("pdf", "txt:Text (encoded):UTF8") in dir,
// with a profile of its own so that parallel runs do not meet. The output's bytes.
QByteArray Convert(const QString& file, const QString& format, const QString& ext,
                   QTemporaryDir& dir) {
  QProcess p;
  p.start("soffice", {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless",
                      "--convert-to", format, "--outdir", dir.path(), file});
  EXPECT_TRUE(p.waitForFinished(180000)) << "soffice did not finish";
  QFile out(dir.filePath(QFileInfo(file).completeBaseName() + "." + ext));
  EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
  return out.readAll();
}

// The demo store's report, written to a temporary folder for LibreOffice to read.
class ChartReportInLibreOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test::App();
    if (QStandardPaths::findExecutable("soffice").isEmpty())
      GTEST_SKIP() << "LibreOffice is not installed";
    db_ = DemoStore();
    ASSERT_EQ(WriteChartReport(*db_, "4222", file_.toStdString(), false).message, "");
  }

  QTemporaryDir dir_;
  const QString file_ = dir_.filePath("chart.rtf");
  std::shared_ptr<host::Database> db_;
};

TEST_F(ChartReportInLibreOffice, EveryAccountIsInTheTextAndEachCategoryTakesThePagesPlanned) {
  const QString text = QString::fromUtf8(Convert(file_, "txt:Text (encoded):UTF8", "txt", dir_));
  const auto all = AllAccounts(*db_);
  for (const auto& [code, name] : all) {
    EXPECT_TRUE(text.contains(QString::fromStdString(code))) << code;
    EXPECT_TRUE(text.contains(QString::fromUtf8(name.c_str()))) << code << " " << name;
  }
  EXPECT_TRUE(text.contains(QString::fromUtf8("资产类（100）")));
  const QByteArray pdf = Convert(file_, "pdf", "pdf", dir_);
  // Every page of accounts fits its page: each category takes the pages the layout plans.
  const int pages = PdfPages(pdf);
  EXPECT_EQ(pages, PagesPlanned(ReadChart(*db_, "4222")));
  SaveFirstPage(pdf, dir_, "chart-report");
  // Each page's footer shows the code rule and the page's number.
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    const QStringList page_texts = PdfPageTexts(pdf, dir_);
    ASSERT_GE(page_texts.size(), pages);
    for (int i = 0; i < pages; ++i) {
      EXPECT_TRUE(page_texts[i].contains(QString("-%1-").arg(i + 1))) << "page " << i + 1;
      EXPECT_TRUE(page_texts[i].contains(QString::fromUtf8("科目编码规则：4222"))) << i + 1;
    }
  }
}

// A table row of LibreOffice's HTML form: each cell's opening tag, its text and whether
// that text is centred.
struct HtmlCell {
  QString tag;
  QString text;
  bool centred;
};
std::vector<std::vector<HtmlCell>> HtmlTableRows(const QString& html) {
  std::vector<std::vector<HtmlCell>> rows;
  static const QRegularExpression kTag("<[^>]*>");
  for (const QString& row : html.split("<tr").mid(1)) {
    rows.emplace_back();
    for (const QString& cell : row.left(row.indexOf("</tr>")).split("<td").mid(1)) {
      const qsizetype open_end = cell.indexOf('>');
      QString inner = cell.mid(open_end + 1, cell.indexOf("</td>") - open_end - 1);
      const bool centred = inner.contains("align=\"center\"");
      rows.back().push_back({cell.left(open_end), inner.remove(kTag).trimmed(), centred});
    }
  }
  return rows;
}

bool Ruled(const QString& tag, const char* side) {
  return tag.contains(QString("border-%1: 1px solid").arg(side)) ||
         tag.contains("border: 1px solid");
}

// Each page's account rows keep the row definition of the first: LibreOffice must read
// every one of them as a row of seven cells, each ruled at the bottom and the right, the
// direction and the marks centred, the other texts not.
TEST_F(ChartReportInLibreOffice, EveryAccountIsATableRowOfSevenRuledCells) {
  const auto rows = HtmlTableRows(QString::fromUtf8(Convert(file_, "html", "html", dir_)));
  const auto sections = ReadChart(*db_, "4222");
  for (const ReportSection& s : sections) ASSERT_FALSE(s.accounts.empty()) << s.caption;
  const auto all = AllAccounts(*db_);
  // A heading row on each page, then the page's accounts.
  ASSERT_EQ(rows.size(), all.size() + static_cast<std::size_t>(PagesPlanned(sections)));
  std::set<std::string> codes;
  int headings = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 7u);
    EXPECT_TRUE(Ruled(row[0].tag, "left")) << row[0].tag.toStdString();
    for (const HtmlCell& cell : row) {
      EXPECT_TRUE(Ruled(cell.tag, "bottom")) << cell.tag.toStdString();
      EXPECT_TRUE(Ruled(cell.tag, "right")) << cell.tag.toStdString();
    }
    if (row[0].text == QString::fromUtf8("科目编码")) {
      ++headings;
      continue;
    }
    EXPECT_TRUE(codes.insert(row[0].text.toStdString()).second) << row[0].text.toStdString();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i].text.isEmpty()) continue;
      const bool centred = i == 2 || i == 5 || i == 6;  // 方向, 停用, 系统
      EXPECT_EQ(row[i].centred, centred) << row[0].text.toStdString() << " column " << i;
    }
  }
  EXPECT_EQ(headings, PagesPlanned(sections));
  std::set<std::string> stored;
  for (const auto& [code, name] : all) stored.insert(code);
  EXPECT_EQ(codes, stored);
}

// The demo store's chart in ruled rows, one name too long for its column: LibreOffice reads
// a page's heading as a row of seven ruled cells and each account as a row of one cell
// ruled at the left, the bottom and the right, holding the account's texts; no table
// outgrows its page, so no line was wrapped beyond those the report cut.
TEST_F(ChartReportInLibreOffice, InRuledRowsEveryAccountIsARowOfOneRuledCellOnItsPage) {
  auto sections = ReadChart(*db_, "4222");
  for (const ReportSection& s : sections) ASSERT_FALSE(s.accounts.empty()) << s.caption;
  ReportAccount& longest = sections[0].accounts[0];
  longest.name = "应交税费应交增值税进项税额转出未交增值税减免税款出口抵减内销产品应纳税额";
  const std::string rtf = ChartReportRtf(sections, {"4222"}, ReportForm::RuledRows);
  const QString file = dir_.filePath("ruled.rtf");
  platform::WriteTextFileCp936(file.toStdString(), rtf, kxRTF::AppendUnicodeEscape);

  const auto rows = HtmlTableRows(QString::fromUtf8(Convert(file, "html", "html", dir_)));
  std::size_t accounts = 0;
  for (const ReportSection& s : sections) accounts += s.accounts.size();
  ASSERT_EQ(rows.size(), accounts + static_cast<std::size_t>(Count(rtf, "\\trhdr")));
  std::size_t at = 0;
  for (const ReportSection& s : sections) {
    for (const ReportAccount& a : s.accounts) {
      while (at < rows.size() && rows[at].size() == 7) ++at;  // a page's heading row
      ASSERT_LT(at, rows.size());
      const auto& row = rows[at++];
      ASSERT_EQ(row.size(), 1u) << a.code;
      for (const char* side : {"left", "bottom", "right"})
        EXPECT_TRUE(Ruled(row[0].tag, side)) << a.code << " " << side;
      const QString text = QString(row[0].text).remove(QRegularExpression("\\s"));
      EXPECT_TRUE(text.startsWith(QString::fromStdString(a.code))) << a.code;
      EXPECT_TRUE(text.contains(QString::fromStdString(a.direction + a.category))) << a.code;
      const QString name = QString::fromStdString(a.name);
      if (&a == &longest)  // its first 19 characters, then the rest on the next line
        EXPECT_TRUE(text.contains(name.left(19)) && text.endsWith(name.mid(19))) << a.code;
      else
        EXPECT_TRUE(text.contains(name)) << a.code;
    }
  }

  const QByteArray pdf = Convert(file, "pdf", "pdf", dir_);
  EXPECT_EQ(PdfPages(pdf), Count(rtf, "\\trhdr"));
  SaveFirstPage(pdf, dir_, "chart-report-ruled-rows");
}

}  // namespace
}  // namespace kjkm_host
