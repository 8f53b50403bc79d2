// Importing a chart from an XLSX workbook: the cells as the import reads them (shared and
// inline strings, numbers as stored, booleans, gaps), rejected rows named by sheet, line and
// column, and the workbooks refused whole, each with its message and nothing written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/chart/chart_import.h"
#include "apps/chart/xlsx_parts.h"
#include "apps/chart/xlsx_read.h"
#include "chart_fixture.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "support/temp_dir.h"
#include "xlsx_fixture.h"

namespace chart_test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class XlsxImport : public testing::Test {
 protected:
  // Imports the workbook of those entries into the store, as a file.
  chart::ImportResult Import(const std::vector<ZipEntry>& entries, chart::ImportOptions o = {}) {
    return ImportBytes(MakeZip(entries), o);
  }
  chart::ImportResult ImportBytes(const std::string& bytes, chart::ImportOptions o = {}) {
    const std::string path = dir_.File("chart.xlsx");
    platform::WriteFileReplacing(path, bytes);
    return chart::ImportChartFile(db_, path, o);
  }

  // The error, or else every rejection as the command line prints it.
  static std::string Outcome(const chart::ImportResult& r) {
    if (!r.error.empty()) return r.error;
    std::string out;
    for (const chart::Rejection& x : r.rejected) out += chart::FormatRejection(x) + "\n";
    return out;
  }

  std::string Stored(const std::string& column, const std::string& code) {
    return QVN_J_RWT::QueryScalar(
               *db_, "select " + column + " from qvnkjkm where 科目编码='" + code + "'")
        .ToText();
  }

  testing_support::TempDir dir_;
  std::shared_ptr<host::Database> db_ = TemplateStore("enterprise-2006", "4222");
};

const std::string kHeader = InlineRow(1, {"科目编码", "科目名称", "科目类别"});

// One sheet may hold every base category; a sheet's header may put the columns in any
// order; each cell form reads as its text.
TEST_F(XlsxImport, EveryCellFormReadsAsItsText) {
  const std::string rows =
      InlineRow(1, {"科目名称", "是否出日记帐", "科目类别", "", "科目编码"}) +
      // A number stored as a number keeps its text; a shared string of rich text runs is
      // joined, its phonetic run left out; a boolean is 1 or 0; D2 is a gap.
      "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"b\"><v>1</v></c>"
      "<c r=\"C2\" t=\"s\"><v>1</v></c><c r=\"E2\"><v>1999</v></c></row>"
      // A formula's cached text, an escape, cells without a reference placed in turn, and
      // no category: the sub-account takes its parent's.
      "<row r=\"4\"><c t=\"str\"><f>\"x\"</f><v>现金_x0028_备_x0029_</v></c><c t=\"b\"><v>0</v></c>"
      "<c r=\"E4\" t=\"inlineStr\"><is><r><t>1999</t></r><r><t>01</t></r></is></c></row>"
      "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>借款</t></is></c>"
      "<c r=\"C5\" t=\"inlineStr\"><is><t>流动负债</t></is></c>"
      "<c r=\"E5\" t=\"inlineStr\"><is><t>2999</t></is></c></row>";
  const chart::ImportResult r = Import(WorkbookEntries(
      {{"科目", rows}},
      {"<r><t>银行</t></r><r><rPr><b/></rPr><t>存款二</t></r><rPh><t>yinhang</t></rPh>",
       "<t>流动资产</t>"}));
  ASSERT_EQ(Outcome(r), "");
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.added, 3u);
  EXPECT_EQ(Stored("科目名称", "1999"), "银行存款二");
  EXPECT_EQ(Stored("是否出日记帐", "1999"), "1");
  EXPECT_EQ(Stored("科目名称", "199901"), "现金(备)");
  EXPECT_EQ(Stored("是否出日记帐", "199901"), "0");
  EXPECT_EQ(Stored("科目类别ID", "199901"), Stored("科目类别ID", "1999"));
  EXPECT_EQ(Stored("科目名称", "2999"), "借款");
}

// A part may be written in UTF-16 (as its declaration says, without a byte-order mark), as
// XML allows.
TEST_F(XlsxImport, APartInUtf16ReadsAsInUtf8) {
  std::vector<ZipEntry> e =
      WorkbookEntries({{"资产类", kHeader + InlineRow(2, {"1999", "新科目", "流动资产"})}});
  std::string& xml = e[0].data;
  xml.replace(0, xml.find("?>") + 2, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>");
  std::string utf16;
  for (const char32_t c : platform::CodePoints(xml)) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  xml = utf16;
  const chart::ImportResult r = Import(e);
  ASSERT_EQ(Outcome(r), "");
  EXPECT_EQ(Stored("科目名称", "1999"), "新科目");
}

// Rows are rejected as in CSV, each named by its sheet, its line there and its column, in
// sheet order; a date or an error value in a read column rejects its row; nothing is
// written.
TEST_F(XlsxImport, RejectedRowsNameSheetLineAndColumnAndNothingIsWritten) {
  const int64_t before = AccountCount(*db_);
  const std::string assets =
      kHeader + InlineRow(2, {"1999", "新科目", "流动资产"}) +
      InlineRow(3, {"100", "短编码", "流动资产"}) +
      // A date cell (style 1 shows numbers as dates), an ISO date and an error value.
      "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>1998</t></is></c>"
      "<c r=\"B5\" s=\"1\"><v>45000</v></c></row>"
      "<row r=\"6\"><c r=\"A6\" t=\"inlineStr\"><is><t>1997</t></is></c>"
      "<c r=\"B6\" t=\"d\"><v>2027-01-02T00:00:00</v></c></row>"
      "<row r=\"7\"><c r=\"A7\" t=\"inlineStr\"><is><t>1996</t></is></c>"
      "<c r=\"B7\" t=\"e\"><v>#N/A</v></c></row>"
      // A date in a column the import does not read is no fault.
      "<row r=\"8\"><c r=\"A8\" t=\"inlineStr\"><is><t>1995</t></is></c>"
      "<c r=\"B8\" t=\"inlineStr\"><is><t>带日期</t></is></c>"
      "<c r=\"C8\" t=\"inlineStr\"><is><t>流动资产</t></is></c><c r=\"H8\" s=\"1\"><v>1</v></c>"
      "</row>";
  const std::string debts = InlineRow(1, {"科目名称", "科目编码", "科目类别"}) +
                            InlineRow(3, {"重复", "2001", "流动负债"});
  const chart::ImportResult r =
      Import(WorkbookEntries({{"资产类", assets}, {"负债类", debts}}, {}, {0, 14}));
  EXPECT_EQ(Outcome(r),
            "资产类!3:科目编码: 100: 编码长度不对\n"
            "资产类!5:科目名称: 45000: 是日期，科目表中没有日期\n"
            "资产类!6:科目名称: 2027-01-02T00:00:00: 是日期，科目表中没有日期\n"
            "资产类!7:科目名称: #N/A: 是公式的错误值\n"
            "负债类!3:科目编码: 2001: 编码重复!\n");
  EXPECT_EQ(r.rows, 7u);
  EXPECT_EQ(r.ExitStatus(), 2);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(AccountCount(*db_), before);
  // CSV's form is unchanged.
  EXPECT_EQ(chart::FormatRejection(chart::MakeRejection(3, "科目编码", "100", "编码长度不对")),
            "3:科目编码: 100: 编码长度不对");
}

// A big sheet of what XML takes as nothing, packed a thousand times: the ratio of a zip bomb.
std::vector<ZipEntry> RatioBomb() {
  return WorkbookEntries({{"资产类", kHeader + std::string(8 << 20, ' ')}});
}

// A sheet that declares it inflates to 300 MB.
std::vector<ZipEntry> SizeBomb() {
  std::vector<ZipEntry> e = WorkbookEntries({{"资产类", kHeader}});
  e[0].declared_size = 300u << 20;
  return e;
}

// Five sheets that declare 255 MB each.
std::vector<ZipEntry> WorkbookBomb() {
  std::vector<ZipEntry> e = WorkbookEntries({{"资产类", kHeader},
                                             {"负债类", kHeader},
                                             {"权益类", kHeader},
                                             {"成本类", kHeader},
                                             {"损益类", kHeader}});
  for (int i = 0; i < 5; ++i) e[static_cast<std::size_t>(i)].declared_size = 255u << 20;
  return e;
}

// Two sheets of one part (which would be read twice).
std::vector<ZipEntry> OnePartTwice() {
  std::vector<ZipEntry> e = WorkbookEntries({{"资产类", kHeader}, {"负债类", kHeader}});
  std::string& rels = e.back().data;
  rels.replace(rels.find("sheet2.xml"), 10, "sheet1.xml");
  return e;
}

// A sheet that declares less than it inflates to.
std::vector<ZipEntry> SizeUnderstated() {
  std::vector<ZipEntry> e = WorkbookEntries({{"资产类", kHeader}});
  e[0].declared_size = 100;
  return e;
}

// A good row, then a million cells with nothing in them.
std::vector<ZipEntry> MillionEmptyCells() {
  std::string rows = kHeader + InlineRow(2, {"1999", "新科目", "流动资产"});
  for (int r = 3; r < 3 + 1000000 / 32; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\">";
    for (char c = 'A'; c < 'A' + 26; ++c)
      rows += std::string("<c r=\"") + c + std::to_string(r) + "\"/>";
    for (char c = 'A'; c < 'A' + 6; ++c)
      rows += std::string("<c r=\"A") + c + std::to_string(r) + "\" s=\"0\"/>";
    rows += "</row>";
  }
  return WorkbookEntries({{"资产类", rows}});
}

// A sheet with a document type declaring an entity.
std::vector<ZipEntry> WithDoctype() {
  std::vector<ZipEntry> e = WorkbookEntries({{"资产类", kHeader}});
  e[0].data = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaa\">]>" +
              e[0].data.substr(e[0].data.find("<worksheet"));
  return e;
}

std::vector<ZipEntry> Without(std::vector<ZipEntry> e, const std::string& name) {
  std::erase_if(e, [&](const ZipEntry& x) { return x.name == name; });
  return e;
}

// Workbooks refused whole: the message, and nothing written.
TEST_F(XlsxImport, WorkbooksThatCannotBeReadAreRefusedWithTheirMessage) {
  const std::string sheet1 = "xl/worksheets/sheet1.xml";
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;  // the error, or its start when it ends in "…"
  };
  const Case cases[] = {
      {"not a zip", "科目编码,科目名称,科目类别\n1999,新科目,流动资产\n",
       "不是 XLSX 文件：文件不是 zip 压缩包"},
      {"a zip without a workbook", MakeZip({{"chart.csv", "科目编码\n"}}),
       "不是 XLSX 文件：压缩包中没有工作簿（xl/workbook.xml）"},
      {"a workbook without a worksheet", MakeZip(WorkbookEntries({})), "XLSX 文件中没有工作表"},
      {"a sheet whose part is missing",
       MakeZip(Without(WorkbookEntries({{"资产类", kHeader}}), sheet1)),
       "XLSX 文件已损坏：工作表“资产类”的 xl/worksheets/sheet1.xml 不在压缩包中"},
      {"a zip bomb by its ratio", MakeZip(RatioBomb()),
       "XLSX 文件中的 xl/worksheets/sheet1.xml 的压缩比为 …"},
      {"a zip bomb by its size", MakeZip(SizeBomb()),
       "XLSX 文件中的 xl/worksheets/sheet1.xml 解压后有 314572800 字节，超过了导入文件的上限 "
       "256 MB"},
      {"a zip bomb of many parts", MakeZip(WorkbookBomb()),
       "XLSX 文件的工作表解压后共有 1336934400 字节，超过了上限 1024 MB"},
      {"one part for two sheets", MakeZip(OnePartTwice()),
       "XLSX 文件已损坏：工作表“负债类”的 xl/worksheets/sheet1.xml 也是另一个工作表的"},
      {"a sheet that inflates to more than it declares", MakeZip(SizeUnderstated()),
       "XLSX 文件已损坏：xl/worksheets/sheet1.xml 解压后比声明的大小大"},
      {"a million empty cells", MakeZip(MillionEmptyCells()),
       "工作簿中的空单元格超过 200000 "
       "个（工作表“资产类”）：不像是会计科目表。请在电子表格程序中删除"
       "多余的空行和空列后再导入"},
      {"a sheet without a needed column",
       MakeZip(WorkbookEntries({{"资产类", InlineRow(1, {"科目编码", "科目名称"})}})),
       "工作表“资产类”：文件的标题行中没有“科目类别”列"},
      {"no header anywhere",
       MakeZip(WorkbookEntries({{"资产类", ""}, {"负债类", "<row r=\"2\"/>"}})),
       "文件中没有标题行"},
      {"XML that is not well formed", MakeZip(WorkbookEntries({{"资产类", "<row r=\"1\">"}})),
       "XLSX 文件中的 xl/worksheets/sheet1.xml 不是有效的 XML（第 1 行）：mismatched tag"},
      {"a document type (entity expansion)", MakeZip(WithDoctype()),
       "XLSX 文件中的 xl/worksheets/sheet1.xml 含有文档类型声明（DOCTYPE），不予读取"},
      {"rows out of order",
       MakeZip(WorkbookEntries({{"资产类", kHeader + InlineRow(1, {"1999", "新", "流动资产"})}})),
       "XLSX 文件已损坏：工作表“资产类”的行号 1 无效"},
      {"a shared string that is not there",
       MakeZip(WorkbookEntries(
           {{"资产类", kHeader + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>7</v></c></row>"}})),
       "XLSX 文件已损坏：工作表“资产类”第 2 行的单元格引用了不存在的共享字符串"},
  };
  const int64_t before = AccountCount(*db_);
  const std::string xls = dir_.File("chart.XLS");
  platform::WriteFileReplacing(xls, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  EXPECT_EQ(
      chart::ImportChartFile(db_, xls, {}).error,
      "无法读取 Excel 97-2003 工作簿（.xls）：请在电子表格程序中另存为 .xlsx 或 CSV 后再导入");
  for (const Case& c : cases) {
    const chart::ImportResult r = ImportBytes(c.bytes);
    if (c.message.ends_with("…"))
      EXPECT_THAT(r.error, StartsWith(c.message.substr(0, c.message.size() - 3))) << c.what;
    else
      EXPECT_EQ(r.error, c.message) << c.what;
    EXPECT_EQ(r.ExitStatus(), 1) << c.what;
    EXPECT_FALSE(r.written) << c.what;
  }
  EXPECT_EQ(AccountCount(*db_), before);
}

TEST(XlsxDateFormat, NumberFormatsThatShowDatesOrTimes) {
  struct Case {
    int id;
    const char* code;
    bool date;
  };
  const Case cases[] = {{0, "", false},
                        {1, "", false},
                        {14, "", true},
                        {22, "", true},
                        {31, "", true},
                        {49, "", false},
                        {57, "", true},
                        {164, "yyyy-mm-dd", true},
                        {164, "yyyy\"年\"m\"月\"", true},
                        {164, "0.00", false},
                        {164, "\"d\"0", false},
                        {164, "[Red]0.00", false},
                        {164, "[h]:mm", true},
                        {164, "0.00E+00", false},
                        {164, "\\d0", false},
                        {164, "General", false},
                        {164, "_d0", false}};
  for (const Case& c : cases)
    EXPECT_EQ(chart::IsDateFormat(c.id, c.code), c.date) << c.id << " " << c.code;
}

}  // namespace
}  // namespace chart_test
