#include "apps/kjkm-host/report_pdf.h"

#include <QPageLayout>
#include <optional>

#include "apps/kjkm-host/pdf_canvas.h"
#include "apps/kjkm-host/report_columns.h"

namespace kjkm_host {

namespace {

// The space between the page header's text and its rule, and the shade of the tables'
// heading rows.
constexpr int32_t kHeaderRuleGap = 20;
const QColor kHeadingShade(217, 217, 217);

// Paints the report on one device, page after page, in twips from the paper's top left, as
// the chart is told: Begin, the chart, then End.
class ReportPainter final : public ChartVisitor {
 public:
  ReportPainter(QPagedPaintDevice& device, const ReportFrame& frame)
      : canvas_(device),
        header_(ReportPageHeader(frame)),
        firm_line_(ReportFirmLine(frame)),
        footer_(ReportFooterText(frame)),
        text_(TextFamilies(), 180, false),
        bold_(TextFamilies(), 180, true),
        note_(TextFamilies(), 210, false),
        category_(HeadingFamilies(), 280, true),
        title_(HeadingFamilies(), 440, true) {}

  // The first page and the report's heading.
  void Begin() {
    BeginPage();
    Line(title_, kReportName, 340, 578, 330, Align::Centre);
    if (!firm_line_.empty()) Line(note_, firm_line_, 0, note_.line, 120, Align::Centre);
  }

  // A category's heading, on a page of its own unless it is the first; its accounts
  // follow in a table a page.
  void Category(const std::string& base_category, const std::string& caption) override {
    const bool first = !pager_;
    EndCategory();
    if (!first) NewPage();
    Line(category_, caption + "（" + base_category + "）", 240, category_.line, 120, Align::Left);
    pager_.emplace(first);
    accounts_ = 0;
  }

  void Account(const ReportAccount& a) override {
    ++accounts_;
    const WrappedCells cells = WrapReportCells(a);
    const ReportPager::Place place = pager_->Next(cells.height);
    if (place.new_page) {
      EndTable();
      NewPage();
    }
    if (place.page_begins) HeadingRow();
    Row(cells);
  }

  // Ends the last category and the painting.
  void End() {
    EndCategory();
    canvas_.End();
  }

  // The mending of the file's character maps (PdfCanvas::Drawn).
  DrawnFor Drawn() const { return canvas_.Drawn({&text_, &bold_, &note_, &category_, &title_}); }

 private:
  // The end of the category begun last: the rules of its last table, or, when it has no
  // accounts, the note that says so.
  void EndCategory() {
    if (!pager_) return;
    if (accounts_ == 0) {
      Line(note_, "本类没有科目。", 0, note_.line, 0, Align::Left);
    } else {
      EndTable();
    }
  }

  // A text line of its own across the text width: space above, the line, space below.
  void Line(const PdfFace& face, const std::string& text, int32_t above, double height,
            int32_t below, Align align) {
    y_ += above;
    Text(face, text, kReportSideMargin, kReportSideMargin + kReportTextWidth, y_, height, align);
    y_ += static_cast<int32_t>(height) + below;
  }

  // The page's header and footer, and where its text begins.
  void BeginPage() {
    ++page_;
    y_ = kReportTopMargin;
    const int32_t left = kReportSideMargin;
    const int32_t right = kReportSideMargin + kReportTextWidth;
    Text(text_, header_, left, right, kReportHeaderFromTop, text_.line, Align::Centre);
    // The rule under the header, as the RTF report's header paragraph has.
    const double under_header = kReportHeaderFromTop + text_.line + kHeaderRuleGap;
    canvas_.painter().drawLine(QPointF(left, under_header), QPointF(right, under_header));
    const double footer_top = kReportPageHeight - kReportFooterFromBottom - text_.line;
    Text(text_, footer_, left, right, footer_top, text_.line, Align::Centre);
    Text(text_, "- " + std::to_string(page_) + " -", left, right, footer_top, text_.line,
         Align::Right);
  }

  void NewPage() {
    canvas_.NewPage();
    BeginPage();
  }

  // The shaded heading row that begins each page's table, its captions bold and centred.
  void HeadingRow() {
    table_top_ = y_;
    const QRectF row(ColumnX(0), y_, ColumnX(kReportColumnCount) - ColumnX(0), kReportRowHeight);
    canvas_.painter().fillRect(row, kHeadingShade);
    canvas_.painter().drawLine(QPointF(row.left(), row.top()), QPointF(row.right(), row.top()));
    for (std::size_t i = 0; i < kReportColumnCount; ++i)
      Text(bold_, std::string(kReportColumns[i].caption), ColumnX(i), ColumnX(i + 1), y_,
           kReportRowHeight, Align::Centre);
    EndRow(kReportRowHeight);
  }

  // An account's row: line k of each cell in the k-th line of the row.
  void Row(const WrappedCells& cells) {
    for (std::size_t i = 0; i < kReportColumnCount; ++i) {
      const Align align = kReportColumns[i].centred ? Align::Centre : Align::Left;
      for (std::size_t k = 0; k < cells.lines[i].size(); ++k)
        Text(text_, cells.lines[i][k], ColumnX(i) + kReportCellGap, ColumnX(i + 1) - kReportCellGap,
             y_ + static_cast<double>(k) * kReportRowHeight, kReportRowHeight, align);
    }
    EndRow(static_cast<int32_t>(cells.height) * kReportRowHeight);
  }

  // The rule under a row of `height`, and the next row's top.
  void EndRow(int32_t height) {
    y_ += height;
    canvas_.painter().drawLine(QPointF(ColumnX(0), y_), QPointF(ColumnX(kReportColumnCount), y_));
  }

  // The rules at the left of the table and at the right of each column.
  void EndTable() {
    for (std::size_t i = 0; i <= kReportColumnCount; ++i)
      canvas_.painter().drawLine(QPointF(ColumnX(i), table_top_), QPointF(ColumnX(i), y_));
  }

  // The left edge of column i on the page; i == kReportColumnCount the table's right edge.
  static double ColumnX(std::size_t i) {
    return kReportSideMargin +
           (i < kReportColumnCount ? ReportColumnLeft(i) : kReportColumns[i - 1].right);
  }

  void Text(const PdfFace& face, const std::string& text, double left, double right, double top,
            double height, Align align) {
    canvas_.Text(face, text, left, right, top, height, align);
  }

  PdfCanvas canvas_;
  const std::string header_, firm_line_, footer_;
  const PdfFace text_, bold_, note_, category_, title_;
  int page_ = 0;
  int32_t y_ = 0;
  int32_t table_top_ = 0;
  std::optional<ReportPager> pager_;  // the category's, from its heading on
  std::size_t accounts_ = 0;          // of the category
};

// Paints the report of chart on device and answers the mending of its character maps.
DrawnFor PaintReport(QPagedPaintDevice& device, const ReportChart& chart,
                     const ReportFrame& frame) {
  ReportPainter painter(device, frame);
  painter.Begin();
  chart(painter);
  painter.End();
  return painter.Drawn();
}

}  // namespace

QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Point);
}

void SetReportPage(QPagedPaintDevice& device) { device.setPageLayout(ReportPageLayout()); }

void PaintChartReport(QPagedPaintDevice& device, const std::vector<ReportSection>& sections,
                      const ReportFrame& frame) {
  PaintReport(device, ChartOf(sections), frame);
}

std::string ChartReportPdf(const std::vector<ReportSection>& sections, const ReportFrame& frame) {
  return PaintPdf(QString::fromUtf8(kReportName), ReportPageLayout(),
                  [&](QPagedPaintDevice& d) { return PaintReport(d, ChartOf(sections), frame); });
}

std::string WriteChartReportPdf(const ReportChart& chart, const ReportFrame& frame,
                                const std::string& file) {
  return WritePdfFile(
      QString::fromUtf8(kReportName), ReportPageLayout(),
      [&](QPagedPaintDevice& d) { return PaintReport(d, chart, frame); }, file);
}

}  // namespace kjkm_host
