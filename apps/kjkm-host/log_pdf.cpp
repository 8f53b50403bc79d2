#include "apps/kjkm-host/log_pdf.h"

#include <QPageLayout>
#include <array>
#include <limits>

#include "apps/kjkm-host/pdf_canvas.h"
#include "apps/kjkm-host/report_wrap.h"
#include "platform/text.h"

namespace kjkm_host {

namespace {

// A4 landscape in twips, its margins, and where the header and footer lines stand.
constexpr int32_t kPageWidth = 16840;
constexpr int32_t kPageHeight = 11907;
constexpr int32_t kSideMargin = 1134;
constexpr int32_t kTopMargin = 1134;
constexpr int32_t kBottomMargin = 1134;
constexpr int32_t kHeaderFromTop = 567;
constexpr int32_t kFooterFromBottom = 567;
constexpr int32_t kTextWidth = kPageWidth - 2 * kSideMargin;
// A line of a table's row, the space between a cell's border and its text, and the space
// under the page header's text to its rule.
constexpr int32_t kLineHeight = 280;
constexpr int32_t kCellGap = 57;
constexpr int32_t kHeaderRuleGap = 20;
// The types, in twips: the table's text (9 pt, the size report_wrap.h estimates for), the
// lines under the heading, the heading.
constexpr int kTextSize = 180;
constexpr int kNoteSize = 210;
constexpr int kTitleSize = 440;
const QColor kHeadingShade(217, 217, 217);

// The right edge of each column from the left margin: time, operator, action, code, name,
// what changed (the rest of the width).
// (The time takes 3 384 twips by the estimate of report_wrap.h.)
constexpr std::array<int32_t, kLogListingColumns> kColumnRight = {3500, 5600,  6500,
                                                                  8000, 10400, kTextWidth};

int32_t ColumnLeft(std::size_t i) { return i == 0 ? 0 : kColumnRight[i - 1]; }

using CellLines = std::array<std::vector<std::string>, kLogListingColumns>;

// An entry's texts cut into the lines of their columns.
CellLines LinesOf(const host::LogEntry& e) {
  const auto texts = LogListingCells(e);
  CellLines lines;
  for (std::size_t i = 0; i < texts.size(); ++i)
    lines[i] = WrapToWidth(platform::ShownText(texts[i], std::numeric_limits<long>::max()),
                           kColumnRight[i] - ColumnLeft(i) - 2 * kCellGap);
  return lines;
}

std::size_t HeightOf(const CellLines& lines) {
  std::size_t h = 1;
  for (const auto& cell : lines) h = std::max(h, cell.size());
  return h;
}

// Where a run of an entry's lines stands: on which page, from which line of its page's
// table, which of the entry's lines, and whether the entry ends there.
struct Band {
  int page;
  std::size_t line;  // lines of the page's table above it, the heading row not counted
  std::size_t entry;
  std::size_t first, count;
  bool ends_entry;
};

// Places entries of these heights (in lines) on pages whose tables hold first_lines lines
// on the first page (under the heading and the frame's lines) and later_lines on each after.
std::vector<Band> PlaceEntries(const std::vector<std::size_t>& heights, std::size_t first_lines,
                               std::size_t later_lines) {
  std::vector<Band> bands;
  int page = 1;
  std::size_t used = 0, room = first_lines;
  for (std::size_t e = 0; e < heights.size(); ++e) {
    // An entry goes on the next page when it does not fit on this one but would on that;
    // one taller than a page begins where it is.
    if (used > 0 && used + heights[e] > room && heights[e] <= later_lines) {
      ++page;
      used = 0;
      room = later_lines;
    }
    for (std::size_t done = 0; done < heights[e];) {
      if (used == room) {
        ++page;
        used = 0;
        room = later_lines;
      }
      const std::size_t n = std::min(heights[e] - done, room - used);
      bands.push_back({page, used, e, done, n, done + n == heights[e]});
      used += n;
      done += n;
    }
  }
  return bands;
}

class ListingPainter {
 public:
  ListingPainter(QPagedPaintDevice& device, const LogListingFrame& frame, std::size_t entries)
      : canvas_(device),
        header_(std::string(kLogListingTitle) + "　" + frame.store),
        text_(TextFamilies(), kTextSize, false),
        bold_(TextFamilies(), kTextSize, true),
        note_(TextFamilies(), kNoteSize, false),
        title_(HeadingFamilies(), kTitleSize, true) {
    // The frame's lines, wrapped to the width as the note's type needs it.
    const int note_width = kTextWidth * kTextSize / kNoteSize;
    for (const std::string& part : {"账套：" + frame.store, "条件：" + frame.filters + "；共 " +
                                                                std::to_string(entries) + " 条"})
      for (std::string& l :
           WrapToWidth(platform::ShownText(part, std::numeric_limits<long>::max()), note_width))
        notes_.push_back(std::move(l));
  }

  void Paint(const std::vector<host::LogEntry>& entries) {
    std::vector<CellLines> lines;
    std::vector<std::size_t> heights;
    lines.reserve(entries.size());
    for (const host::LogEntry& e : entries) {
      lines.push_back(LinesOf(e));
      heights.push_back(HeightOf(lines.back()));
    }
    const std::vector<Band> bands = PlaceEntries(heights, TableLines(true), TableLines(false));
    pages_ = bands.empty() ? 1 : bands.back().page;
    BeginPage(1);
    int y = FirstPageTop();
    canvas_.Text(title_, kLogListingTitle, kSideMargin, kSideMargin + kTextWidth, kTopMargin,
                 title_.line, Align::Centre);
    for (std::size_t i = 0; i < notes_.size(); ++i)
      canvas_.Text(note_, notes_[i], kSideMargin, kSideMargin + kTextWidth,
                   kTopMargin + title_.line + 120 + static_cast<double>(i) * note_.line, note_.line,
                   Align::Centre);
    HeadingRow(y);
    if (entries.empty())
      canvas_.Text(note_, "没有符合条件的条目。", kSideMargin, kSideMargin + kTextWidth,
                   y + kLineHeight + 120, note_.line, Align::Left);
    int page = 1;
    int bottom = y + kLineHeight;  // of the table on this page
    for (const Band& b : bands) {
      if (b.page != page) {
        EndTable(y, bottom);
        canvas_.NewPage();
        BeginPage(page = b.page);
        y = kTopMargin;
        HeadingRow(y);
      }
      const int top = y + kLineHeight * static_cast<int>(1 + b.line);
      Row(lines[b.entry], b.first, b.count, top);
      bottom = top + kLineHeight * static_cast<int>(b.count);
      Rule(bottom, b.ends_entry);
    }
    EndTable(y, bottom);
    canvas_.End();
  }

  DrawnFor Drawn() const { return canvas_.Drawn({&text_, &bold_, &note_, &title_}); }

 private:
  // Where the first page's table begins: under the heading and the frame's lines.
  int FirstPageTop() const {
    return kTopMargin + static_cast<int>(title_.line + 120 + note_.line * notes_.size() + 240);
  }

  // The lines of entries a page's table holds below its heading row.
  std::size_t TableLines(bool first) const {
    const int bottom = kPageHeight - kBottomMargin;
    const int top = (first ? FirstPageTop() : kTopMargin) + kLineHeight;
    return static_cast<std::size_t>(std::max(1, (bottom - top) / kLineHeight));
  }

  void BeginPage(int page) {
    const double left = kSideMargin, right = kSideMargin + kTextWidth;
    canvas_.Text(text_, header_, left, right, kHeaderFromTop, text_.line, Align::Centre);
    const double under = kHeaderFromTop + text_.line + kHeaderRuleGap;
    canvas_.painter().drawLine(QPointF(left, under), QPointF(right, under));
    canvas_.Text(text_, "第 " + std::to_string(page) + " 页，共 " + std::to_string(pages_) + " 页",
                 left, right, kPageHeight - kFooterFromBottom - text_.line, text_.line,
                 Align::Centre);
  }

  void HeadingRow(int top) {
    const QRectF row(ColumnX(0), top, kTextWidth, kLineHeight);
    canvas_.painter().fillRect(row, kHeadingShade);
    canvas_.painter().drawLine(row.topLeft(), row.topRight());
    for (std::size_t i = 0; i < kLogListingColumns; ++i)
      canvas_.Text(bold_, std::string(kLogListingHeaders[i]), ColumnX(i), ColumnX(i + 1), top,
                   kLineHeight, Align::Centre);
    Rule(top + kLineHeight, true);
  }

  // Lines first .. first + count of an entry's cells, from top.
  void Row(const CellLines& lines, std::size_t first, std::size_t count, int top) {
    for (std::size_t i = 0; i < kLogListingColumns; ++i)
      for (std::size_t k = first; k < first + count && k < lines[i].size(); ++k)
        canvas_.Text(text_, lines[i][k], ColumnX(i) + kCellGap, ColumnX(i + 1) - kCellGap,
                     top + static_cast<double>(k - first) * kLineHeight, kLineHeight, Align::Left);
  }

  // The rule under an entry, or under its part on a page it goes on from (dotted).
  void Rule(int y, bool solid) {
    QPainter& p = canvas_.painter();
    p.save();
    if (!solid) p.setPen(QPen(Qt::black, kPdfRule, Qt::DotLine));
    p.drawLine(QPointF(ColumnX(0), y), QPointF(ColumnX(kLogListingColumns), y));
    p.restore();
  }

  // The rules left of the table and right of each column, from top to bottom.
  void EndTable(int top, int bottom) {
    for (std::size_t i = 0; i <= kLogListingColumns; ++i)
      canvas_.painter().drawLine(QPointF(ColumnX(i), top), QPointF(ColumnX(i), bottom));
  }

  static double ColumnX(std::size_t i) {
    return kSideMargin + (i < kLogListingColumns ? ColumnLeft(i) : kColumnRight.back());
  }

  PdfCanvas canvas_;
  const std::string header_;
  const PdfFace text_, bold_, note_, title_;
  std::vector<std::string> notes_;
  int pages_ = 1;
};

QPageLayout ListingPage() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Point);
}

}  // namespace

namespace {

// Paints the listing of entries, a page after the other.
PdfPainting ListingPainting(const std::vector<host::LogEntry>& entries,
                            const LogListingFrame& frame) {
  return [&entries, &frame](QPagedPaintDevice& d) {
    ListingPainter painter(d, frame, entries.size());
    painter.Paint(entries);
    return painter.Drawn();
  };
}

}  // namespace

std::string LogListingPdf(const std::vector<host::LogEntry>& entries,
                          const LogListingFrame& frame) {
  return PaintPdf(QString::fromUtf8(kLogListingTitle), ListingPage(),
                  ListingPainting(entries, frame));
}

std::string WriteLogPdf(const std::vector<host::LogEntry>& entries, const LogListingFrame& frame,
                        const std::string& file) {
  return WritePdfFile(QString::fromUtf8(kLogListingTitle), ListingPage(),
                      ListingPainting(entries, frame), file);
}

}  // namespace kjkm_host
