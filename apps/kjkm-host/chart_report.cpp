#include "apps/kjkm-host/chart_report.h"

#include <stdexcept>

#include "control/account/base_category.h"
#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "host/Database.h"
#include "host/Recordset.h"
#include "platform/MessageBox.h"

namespace kjkm_host {

namespace {

using QVN_J_RWT::mEmVswz;

// The columns of an account table: caption and right edge in twips. A4 at the default
// margins leaves 8306 twips.
struct ReportColumn {
  const char* caption;
  int32_t right;
};
constexpr ReportColumn kColumns[] = {
    {"科目编码", 1500}, {"科目名称", 4300}, {"方向", 4900}, {"科目类别", 6000},
    {"核算外币", 7300}, {"停用", 7800},     {"系统", 8300},
};
constexpr const char* kMark = "√";

ReportAccount AccountOf(const platform::ValueArray& rows, int r) {
  auto text = [&](mEmVswz c) { return rows.At(c, r).ToText(); };
  ReportAccount a;
  a.code = text(QVN_J_RWT::SubjectCode);
  a.name = text(QVN_J_RWT::SubjectName);
  a.level = rows.At(QVN_J_RWT::SubjectLevel, r).ToInt();
  a.direction = text(QVN_J_RWT::Direction);
  a.category = text(QVN_J_RWT::SubjectSortName);
  a.currency_kind = text(QVN_J_RWT::exoCoinName);
  a.disabled = rows.At(QVN_J_RWT::IsUse, r).ToNumber() == 0;
  a.system = rows.At(QVN_J_RWT::IsSystemSubject, r).ToNumber() != 0;
  return a;
}

void AddRow(kxRTF::cRTFTable& table, const std::vector<std::string>& cells, bool head) {
  table.AddRow({.IsHeadRow = head});
  auto row = table.LastRow();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    row->AddCell({.Right = kColumns[i].right, .AlignmentV = kxRTF::alv2_居中对齐});
    auto cell = row->LastCell();
    cell->Data(cells[i]);
    cell->Bold(head);
  }
}

void AddSection(kxRTF::cRTFDocument& doc, const ReportSection& s) {
  doc.AddText(
      {.Text = s.caption + "（" + s.base_category + "）\r\n", .FontStyle = kxRTF::ft2_标题2});
  if (s.accounts.empty()) {
    doc.AddText({.Text = "本类没有科目。\r\n"});
    return;
  }
  doc.AddTable({.RowCount = static_cast<int32_t>(s.accounts.size()) + 1,
                .ColCount = static_cast<int32_t>(std::size(kColumns))});
  auto table = doc.LastTable();
  std::vector<std::string> head;
  for (const ReportColumn& c : kColumns) head.emplace_back(c.caption);
  AddRow(*table, head, true);
  for (const ReportAccount& a : s.accounts) {
    AddRow(*table,
           {a.code, IndentedName(a), a.direction, a.category, a.currency_kind,
            a.disabled ? kMark : "", a.system ? kMark : ""},
           false);
  }
  doc.AddText({.Text = "\r\n"});
}

// Keeps the text of the message box it is asked to show instead of showing it.
class KeptMessage : public platform::MessageBoxBackend {
 public:
  int Show(const std::string& text, int style, const std::string& /*title*/) override {
    text_ = text;
    return platform::DefaultAnswer(style);
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Writes the document to file through kxRTF's Save (so the bytes are Save's); "" on
// success, else why not. Save tells a failure in a message box: its text is kept here and
// becomes the report's outcome, so the window shows it once and the command line prints it.
std::string SaveTo(kxRTF::cRTFDocument& doc, const std::string& file) {
  constexpr std::string_view kSavePrefix = "保存数据时出错，原因:";
  doc.OpenRTFInstance(false);
  KeptMessage kept;
  bool saved = false;
  {
    platform::ScopedService<platform::MessageBoxBackend> keep(kept);
    saved = doc.Save(file);
  }
  if (saved) return {};
  std::string why = kept.Text().empty() ? "no file name: " + file : kept.Text();
  if (why.rfind(kSavePrefix, 0) == 0) why.erase(0, kSavePrefix.size());
  return why;
}

ReportOutcome OpenInWordProcessor(const std::string& file) {
  const std::string written = "报表已写入 " + file + "，但";
  try {
    if (kxRTF::cRTFDocument::OpenInWord(file)) return {};
    return {ReportFailure::Open, written + "系统中没有登记字处理程序，无法打开它"};
  } catch (const std::exception& e) {
    return {ReportFailure::Open, written + "无法启动字处理程序：" + e.what()};
  }
}

}  // namespace

std::string IndentedName(const ReportAccount& account) {
  std::string indent;
  for (int i = 1; i < account.level; ++i) indent += "\u3000\u3000";
  return indent + account.name;
}

std::vector<ReportSection> ReadChart(host::Database& db) {
  std::vector<ReportSection> sections;
  for (const QVN_J_RWT::BaseCategory& base : QVN_J_RWT::kBaseCategories) {
    ReportSection s{std::string(base.code), std::string(base.caption), {}};
    host::Recordset rs =
        db.CreateCommand(QVN_J_RWT::BuildLoadQuery(std::stoi(s.base_category), false), 1)
            .OpenRecordset();
    if (const std::string error = db.LastError().Description(); !error.empty())
      throw std::runtime_error(error);
    if (!rs.IsBOF()) {
      const platform::ValueArray rows = rs.GetRows(-1);
      for (int r = 0; r < rows.Rows(); ++r) s.accounts.push_back(AccountOf(rows, r));
    }
    sections.push_back(std::move(s));
  }
  return sections;
}

std::shared_ptr<kxRTF::cRTFDocument> BuildChartReport(const std::vector<ReportSection>& sections,
                                                      const std::string& code_rule) {
  auto doc = std::make_shared<kxRTF::cRTFDocument>();
  doc->PaperSize(kxRTF::pps5_A4);
  doc->Caption(kReportName);
  doc->PageHead(kReportName);
  doc->PageNumber(true);
  doc->PageNumberAlign(2);  // centred
  doc->PageFooter("科目编码规则：" + code_rule);
  doc->AddText({.Text = std::string(kReportName) + "\r\n",
                .Alignment = kxRTF::alm2_居中对齐,
                .FontStyle = kxRTF::ft1_标题1});
  for (const ReportSection& s : sections) AddSection(*doc, s);
  return doc;
}

ReportOutcome WriteChartReport(host::Database& db, const std::string& code_rule,
                               const std::string& file, bool open_in_word) {
  std::vector<ReportSection> sections;
  try {
    sections = ReadChart(db);
  } catch (const std::runtime_error& e) {
    return {ReportFailure::Read, std::string("读取科目时出错：") + e.what()};
  }
  auto doc = BuildChartReport(sections, code_rule);
  if (std::string why = SaveTo(*doc, file); !why.empty())
    return {ReportFailure::Write, "无法写入报表文件：" + why};
  if (open_in_word) return OpenInWordProcessor(file);
  return {};
}

}  // namespace kjkm_host
