#include "apps/kjkm-host/report_layout.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "rtf/kxRTF.h"
#include "rtf/render/rtf_text.h"

namespace kjkm_host {

namespace {

// Left and right page margins in twips (2 cm): A4 then leaves 9639 twips for the table.
constexpr int32_t kSideMargin = 1134;

// The columns of an account table: caption, right edge in twips from the left margin,
// whether the column is centred.
struct ReportColumn {
  std::string_view caption;
  int32_t right;
  bool centred;
};
constexpr ReportColumn kColumns[] = {
    {"科目编码", 1400, false}, {"科目名称", 5000, false}, {"方向", 5600, true},
    {"科目类别", 6900, false}, {"核算外币", 8300, false}, {"停用", 8950, true},
    {"系统", 9600, true},
};
constexpr std::string_view kMark = "√";

// One border line of a cell side.
constexpr std::string_view kLine = "\\brdrs\\brdrw10";

// The definition of a row: its height at least 14 pt, the heading row repeated on a new
// page, every cell ruled at the bottom and the right, the first also at the left, the
// heading row also at the top and shaded; text centred vertically.
std::string RowDefinition(bool heading) {
  std::string out = "\\trowd\\trgaph57\\trleft-57\\trrh280";
  if (heading) out += "\\trhdr";
  bool first = true;
  for (const ReportColumn& c : kColumns) {
    if (heading) {
      out += "\\clbrdrt";
      out += kLine;
    }
    if (first) {
      out += "\\clbrdrl";
      out += kLine;
      first = false;
    }
    out += "\\clbrdrb";
    out += kLine;
    out += "\\clbrdrr";
    out += kLine;
    if (heading) out += "\\clcbpat16";
    out += "\\clvertalc";
    kxRTF::AppendWord(out, "\\cellx", c.right);
  }
  out += "\r\n";
  return out;
}

// The column heading: the row's definition and its bold, centred captions.
std::string HeadingRow() {
  std::string out = RowDefinition(true);
  out += "\\pard\\plain \\intbl\\qc\\f13\\fs18\\b ";
  for (const ReportColumn& c : kColumns) {
    kxRTF::AppendTextToRTF(out, c.caption);
    out += "\\cell ";
  }
  out += "\\b0\\row\r\n";
  return out;
}

// Writes the accounts of a report, page by page, into one growing text.
class AccountTableWriter {
 public:
  explicit AccountTableWriter(std::string& out)
      : out_(out), heading_row_(HeadingRow()), account_row_(RowDefinition(false)) {}

  // The category's heading, on a new page unless it is the first category, and its
  // accounts in tables of a page each.
  void Category(const ReportSection& s, bool first) {
    out_ += "\\pard\\plain \\s2";
    if (!first) out_ += "\\pagebb";
    out_ += "\\keepn\\sb240\\sa120\\outlinelevel1\\b\\f17\\fs28 ";
    kxRTF::AppendTextToRTF(out_, s.caption + "（" + s.base_category + "）");
    out_ += "\\par\r\n";
    if (s.accounts.empty()) {
      out_ += "\\pard\\plain \\f13\\fs21 ";
      kxRTF::AppendTextToRTF(out_, "本类没有科目。");
      out_ += "\\par\r\n";
      return;
    }
    const int on_first_page =
        first ? kReportPageRows.first_page : kReportPageRows.category_first_page;
    std::size_t from = 0;
    for (int page = 0; from < s.accounts.size(); ++page) {
      const std::size_t rows =
          static_cast<std::size_t>(page == 0 ? on_first_page : kReportPageRows.later_page);
      // A page after the first begins with an empty paragraph of 1 pt that breaks the page
      // and parts this table from the one before.
      if (page > 0) out_ += "\\pard\\plain \\pagebb\\fs2\\sl-20\\slmult0\\par\r\n";
      Table(s, from, std::min(s.accounts.size(), from + rows));
      from += rows;
    }
  }

  // Closes the last table with an empty paragraph.
  void End() { out_ += "\\pard\\plain \\fs18\\par\r\n"; }

 private:
  void Table(const ReportSection& s, std::size_t from, std::size_t to) {
    out_ += heading_row_;
    for (std::size_t i = from; i < to; ++i) Account(s.accounts[i]);
  }

  void Account(const ReportAccount& a) {
    out_ += account_row_;
    out_ += "\\pard\\plain \\intbl\\ql\\f13\\fs18 ";
    bool centred = false;
    auto cell = [&](const ReportColumn& column, std::string_view text) {
      if (column.centred != centred) {
        out_ += column.centred ? "\\qc " : "\\ql ";
        centred = column.centred;
      }
      kxRTF::AppendTextToRTF(out_, text);
      out_ += "\\cell ";
    };
    cell(kColumns[0], a.code);
    cell(kColumns[1], IndentedName(a));
    cell(kColumns[2], a.direction);
    cell(kColumns[3], a.category);
    cell(kColumns[4], a.currency_kind);
    cell(kColumns[5], a.disabled ? kMark : "");
    cell(kColumns[6], a.system ? kMark : "");
    out_ += "\\row\r\n";
  }

  std::string& out_;
  const std::string heading_row_;
  const std::string account_row_;
};

// The frame: kxRTF's rendering of the page set-up, header, footer and the report's
// heading, without its closing brace.
std::string Frame(const std::string& code_rule) {
  kxRTF::cRTFDocument doc;
  doc.PaperSize(kxRTF::pps5_A4);
  doc.MarginLeft(kSideMargin);
  doc.MarginRight(kSideMargin);
  doc.Caption(kReportName);
  doc.PageHead(kReportName);
  doc.PageNumber(true);
  doc.PageNumberAlign(3);  // at the right, clear of the centred footer text
  doc.PageFooter("科目编码规则：" + code_rule);
  doc.AddText({.Text = std::string(kReportName) + "\r\n",
               .Alignment = kxRTF::alm2_居中对齐,
               .FontStyle = kxRTF::ft1_标题1});
  doc.Save();  // no file name: only TextRTF is rendered
  std::string rtf = doc.TextRTF();
  rtf.pop_back();  // the document's closing brace
  return rtf;
}

}  // namespace

std::string ChartReportRtf(const std::vector<ReportSection>& sections,
                           const std::string& code_rule) {
  std::string out = Frame(code_rule);
  std::size_t accounts = 0;
  for (const ReportSection& s : sections) accounts += s.accounts.size();
  // About 600 bytes an account and 2 KB a page: the text is not copied while it grows.
  out.reserve(out.size() + accounts * 640 + sections.size() * 2048 + 64);
  AccountTableWriter writer(out);
  bool first = true;
  for (const ReportSection& s : sections) {
    writer.Category(s, first);
    first = false;
  }
  writer.End();
  out += '}';
  return out;
}

}  // namespace kjkm_host
