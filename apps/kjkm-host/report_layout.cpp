#include "apps/kjkm-host/report_layout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "apps/kjkm-host/report_text.h"
#include "apps/kjkm-host/report_wrap.h"
#include "rtf/kxRTF.h"
#include "rtf/render/rtf_text.h"

namespace kjkm_host {

namespace {

// One border line of a cell side.
constexpr std::string_view kLine = "\\brdrs\\brdrw10";

// The paragraph style of the table cells, added to the frame's style sheet: 9 pt 宋体,
// left-aligned. A cell paragraph names it and repeats its words, as RTF wants; a word
// processor that finds a paragraph's words equal to its style's keeps them once, in the
// style, instead of on each of the report's tens of thousands of cell paragraphs.
constexpr std::string_view kCellStyle =
    "{\\s20\\ql \\li0\\ri0\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0 "
    "\\fs18\\lang1033\\langfe2052\\kerning2\\loch\\f13\\hich\\af13\\dbch\\af13\\cgrid\\langnp1033"
    "\\langfenp2052 \\sbasedon0 \\snext20 Report Cell;}";
// The start of a cell paragraph in that style.
constexpr std::string_view kCellParagraph = "\\pard\\plain \\s20\\intbl\\f13\\fs18";

// The definition of a row whose cells end where `cells` end: its height at least 14 pt,
// the heading row repeated on a new page, every cell ruled at the bottom and the right,
// the first also at the left, the heading row also at the top and shaded.
std::string RowDefinition(bool heading, std::span<const ReportColumn> cells) {
  std::string out = "\\trowd";
  kxRTF::AppendWord(out, "\\trgaph", kReportCellGap);
  kxRTF::AppendWord(out, "\\trleft", -kReportCellGap);
  out += "\\trrh280";
  if (heading) out += "\\trhdr";
  bool first = true;
  for (const ReportColumn& c : cells) {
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
    kxRTF::AppendWord(out, "\\cellx", c.right);
  }
  out += "\r\n";
  return out;
}

// The column heading: the row's definition and its bold, centred captions.
std::string HeadingRow() {
  std::string out = RowDefinition(true, kReportColumns);
  out += kCellParagraph;
  out += "\\qc\\b ";
  for (const ReportColumn& c : kReportColumns) {
    AppendReportText(out, c.caption);
    out += "\\cell ";
  }
  out += "\\b0\\row\r\n";
  return out;
}

// The tab stops of the columns after the first: a left stop where a left-aligned column's
// text begins, a centred one in the middle of a centred column.
std::string TabStops() {
  std::string out;
  for (std::size_t i = 1; i < std::size(kReportColumns); ++i) {
    if (kReportColumns[i].centred) out += "\\tqc";
    kxRTF::AppendWord(out, "\\tx",
                      kReportColumns[i].centred
                          ? (ReportColumnLeft(i) + kReportColumns[i].right) / 2
                          : ReportColumnLeft(i) + kReportCellGap);
  }
  return out;
}

// An account's row as RTF, after the start of its paragraph, and the page rows it takes.
struct AccountRow {
  std::string rtf;
  std::size_t rows = 1;
};

// The account as one row of a cell per column. The cells' paragraphs are left-aligned as
// the style says; a text in a centred column is centred. An empty cell keeps the
// alignment of the one before: it shows nothing, and each alignment that differs from the
// style's is one more word the reader applies.
AccountRow GridRow(const ReportAccount& a) {
  AccountRow row;
  bool centred = false;
  const ReportCells texts = ReportCellTexts(a);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i].empty() && kReportColumns[i].centred != centred) {
      centred = kReportColumns[i].centred;
      row.rtf += centred ? "\\qc " : "\\ql ";
    }
    AppendReportText(row.rtf, texts[i]);
    row.rtf += "\\cell ";
  }
  row.rtf += "\\row\r\n";
  return row;
}

// The account as one row of a single cell whose paragraph has a tab stop per column. Each
// text is cut to its column's width, as a cell would wrap it; line k of the row holds the
// k-th piece of every column and ends after its last piece.
AccountRow RuledRow(const ReportAccount& a) {
  const WrappedCells cells = WrapReportCells(a);
  const auto& pieces = cells.lines;
  const std::size_t lines = cells.height;
  AccountRow row;
  for (std::size_t k = 0; k < lines; ++k) {
    if (k > 0) row.rtf += "\\line ";
    std::size_t end = pieces.size();
    while (end > 0 && pieces[end - 1].size() <= k) --end;
    for (std::size_t i = 0; i < end; ++i) {
      if (i > 0) row.rtf += "\\tab ";
      if (k < pieces[i].size()) AppendReportText(row.rtf, pieces[i][k]);
    }
  }
  row.rtf += "\\cell \\row\r\n";
  row.rows = lines;
  return row;
}

// Lays out the accounts of a report as they come, category by category, page by page in
// tables, into out.
class AccountTableWriter {
 public:
  AccountTableWriter(std::string& out, ReportForm form)
      : out_(out),
        form_(form),
        heading_row_(HeadingRow()),
        account_row_(form == ReportForm::Grid
                         ? RowDefinition(false, kReportColumns)
                         : RowDefinition(false, std::span(kReportColumns).last(1))),
        paragraph_(std::string(kCellParagraph) + (form == ReportForm::Grid ? "" : TabStops()) +
                   " ") {}

  // The category's heading, on a new page unless it is the first category; its accounts
  // follow in tables of a page each.
  void Category(const std::string& base_category, const std::string& caption) {
    EndCategory();
    out_ += "\\pard\\plain \\s2";
    if (!first_) out_ += "\\pagebb";
    out_ += "\\keepn\\sb240\\sa120\\outlinelevel1\\b\\f17\\fs28 ";
    AppendReportText(out_, caption + "（" + base_category + "）");
    out_ += "\\par\r\n";
    pager_.emplace(first_);
    first_ = false;
    accounts_ = 0;
  }

  void Account(const ReportAccount& a) {
    ++accounts_;
    const AccountRow row = form_ == ReportForm::Grid ? GridRow(a) : RuledRow(a);
    const ReportPager::Place place = pager_->Next(row.rows);
    // A page after the first begins with an empty paragraph of 1 pt that breaks the page
    // and parts this table from the one before.
    if (place.new_page) out_ += "\\pard\\plain \\pagebb\\fs2\\sl-20\\slmult0\\par\r\n";
    // A page's table: the heading row, then the accounts' rows. The first states the row
    // definition, the rows after it keep that definition (a row without \trowd keeps the
    // one before it), which spares the word processor reading and applying the same
    // cell words per row.
    if (place.page_begins) {
      out_ += heading_row_;
      out_ += account_row_;
    }
    // A grid row states its paragraph again, since its cells change the alignment. The
    // ruled rows of a page keep the first one's paragraph (RTF keeps a paragraph's words
    // until \pard), which spares the reader the seven tab stops of every row: a tenth of
    // LibreOffice's time on a chart of 100 000 accounts.
    if (place.page_begins || form_ == ReportForm::Grid) out_ += paragraph_;
    out_ += row.rtf;
  }

  // Ends the last category and closes the last table with an empty paragraph.
  void End() {
    EndCategory();
    out_ += "\\pard\\plain \\fs18\\par\r\n";
  }

 private:
  // A category without accounts says so under its heading.
  void EndCategory() {
    if (!pager_ || accounts_ > 0) return;
    out_ += "\\pard\\plain \\f13\\fs21 ";
    AppendReportText(out_, "本类没有科目。");
    out_ += "\\par\r\n";
  }

  std::string& out_;
  const ReportForm form_;
  const std::string heading_row_;
  const std::string account_row_;
  const std::string paragraph_;
  bool first_ = true;
  std::optional<ReportPager> pager_;  // the category's, from its heading on
  std::size_t accounts_ = 0;          // of the category
};

// The page footer: the code rule centred and the page number at the right, by tab stops
// in one paragraph. kxRTF's footer puts the page number in a positioned paragraph, which a
// word processor makes a frame of its own on every page; LibreOffice's work for those
// frames grows with the square of the pages (82 s against 130 s for the 100 000-account
// report).
std::string Footer(const ReportFrame& frame) {
  std::string out = "{\\footer \\pard\\plain \\s16\\ql \\li0\\ri0\\nowidctlpar";
  kxRTF::AppendWord(out, "\\tqc\\tx", kReportTextWidth / 2);
  kxRTF::AppendWord(out, "\\tqr\\tx", kReportTextWidth);
  out +=
      "\\aspalpha\\aspnum\\faauto\\nosnaplinegrid\\adjustright\\rin0\\lin0\\itap0 \\fs18"
      "\\lang1033\\langfe2052\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13\\cgrid\\langnp1033"
      "\\langfenp2052 \\tab {\\loch\\af0\\hich\\af0\\dbch\\f13 ";
  kxRTF::AppendTextToRTF(out, ReportFooterText(frame));
  out += "}\\tab -\\chpgn -\\par }";
  return out;
}

// The frame: kxRTF's rendering of the page set-up, header and the report's heading,
// without its closing brace, with the report's footer and cell style added.
std::string Frame(const ReportFrame& frame) {
  kxRTF::cRTFDocument doc;
  doc.PaperSize(kxRTF::pps5_A4);
  doc.MarginLeft(kReportSideMargin);
  doc.MarginRight(kReportSideMargin);
  doc.Caption(kReportName);
  doc.PageHead(ReportPageHeader(frame));
  doc.AddText({.Text = std::string(kReportName) + "\r\n",
               .Alignment = kxRTF::alm2_居中对齐,
               .FontStyle = kxRTF::ft1_标题1});
  if (const std::string firm = ReportFirmLine(frame); !firm.empty())
    doc.AddText({.Text = firm + "\r\n", .Alignment = kxRTF::alm2_居中对齐});
  doc.Save();  // no file name: only TextRTF is rendered
  std::string rtf = doc.TextRTF();
  rtf.pop_back();  // the document's closing brace
  // The footer goes before the header (the order does not matter to a reader), which
  // kxRTF writes where the section's header and footer belong.
  const std::size_t header = rtf.find("{\\header ");
  if (header != std::string::npos) rtf.insert(header, Footer(frame));
  // The cell style goes first in the style sheet (the order does not matter to a reader).
  // kxRTF's template always has a style sheet; without one the cells would still show
  // right, by their own words.
  constexpr std::string_view kStyleSheet = "{\\stylesheet";
  const std::size_t sheet = rtf.find(kStyleSheet);
  if (sheet != std::string::npos) rtf.insert(sheet + kStyleSheet.size(), kCellStyle);
  return rtf;
}

// How much text is gathered before it goes to the sink.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// The report laid out as the chart is read: the accounts of the chart held until the form
// is known (at once when it is given), then laid out as they come, the text handed to the
// sink whenever a piece is gathered.
class StreamedReport final : public ChartVisitor {
 public:
  StreamedReport(const ReportFrame& frame, std::optional<ReportForm> form,
                 const ReportTextSink& sink)
      : frame_(frame), sink_(sink) {
    if (form) Begin(*form);
  }

  void Category(const std::string& base_category, const std::string& caption) override {
    if (!writer_) {
      held_.push_back({base_category, caption, {}});
      return;
    }
    writer_->Category(base_category, caption);
    Pass();
  }

  void Account(const ReportAccount& account) override {
    if (!writer_) {
      held_.back().accounts.push_back(account);
      if (++held_accounts_ > kReportGridUpTo) Begin(ReportForm::RuledRows);
      return;
    }
    writer_->Account(account);
    Pass();
  }

  // Once the chart is read: the rest of the report.
  void End() {
    if (!writer_) Begin(FormForChart(held_accounts_));
    writer_->End();
    out_ += '}';
    sink_(out_);
  }

 private:
  // The frame, then the accounts held so far.
  void Begin(ReportForm form) {
    out_ = Frame(frame_);
    out_.reserve(kPiece + kPiece / 4);
    writer_.emplace(out_, form);
    for (const ReportSection& s : held_) {
      writer_->Category(s.base_category, s.caption);
      for (const ReportAccount& a : s.accounts) writer_->Account(a);
    }
    held_.clear();
    Pass();
  }

  void Pass() {
    if (out_.size() < kPiece) return;
    sink_(out_);
    out_.clear();
  }

  const ReportFrame& frame_;
  const ReportTextSink& sink_;
  std::vector<ReportSection> held_;
  std::size_t held_accounts_ = 0;
  std::string out_;
  std::optional<AccountTableWriter> writer_;
};

// The number of accounts of all sections.
std::size_t AccountCount(const std::vector<ReportSection>& sections) {
  std::size_t accounts = 0;
  for (const ReportSection& s : sections) accounts += s.accounts.size();
  return accounts;
}

}  // namespace

ReportForm FormForChart(std::size_t accounts) {
  return accounts > kReportGridUpTo ? ReportForm::RuledRows : ReportForm::Grid;
}

void WriteReportRtf(const ReportChart& chart, const ReportFrame& frame, const ReportTextSink& sink,
                    std::optional<ReportForm> form) {
  StreamedReport report(frame, form, sink);
  chart(report);
  report.End();
}

std::string ChartReportRtf(const std::vector<ReportSection>& sections, const ReportFrame& frame) {
  return ChartReportRtf(sections, frame, FormForChart(AccountCount(sections)));
}

std::string ChartReportRtf(const std::vector<ReportSection>& sections, const ReportFrame& frame,
                           ReportForm form) {
  std::string out;
  WriteReportRtf(
      ChartOf(sections), frame, [&](std::string_view piece) { out += piece; }, form);
  return out;
}

}  // namespace kjkm_host
