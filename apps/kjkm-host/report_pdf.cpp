#include "apps/kjkm-host/report_pdf.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "apps/kjkm-host/report_columns.h"
#include "platform/cp936.h"
#include "platform/files.h"

namespace kjkm_host {

namespace {

// The characters a mended map may hold: the Basic Multilingual Plane, which is all Qt's
// PDF writer maps.
constexpr std::size_t kMappedCharacters = 0x10000;

// A font of the report and what placing a line of it needs, all in twips.
struct Face {
  QFont font;
  double ascent;
  double descent;
  double line;  // the height of a line of it

  Face(const QStringList& families, int twips, bool bold) {
    font.setFamilies(families);
    font.setPixelSize(twips);
    font.setBold(bold);
    const QFontMetricsF m(font);
    ascent = m.ascent();
    descent = m.descent();
    line = m.height();
  }
};

// 宋体 for the text, 黑体 for the headings, as the RTF report names them, else the CJK fonts
// a Linux system has.
const QStringList& TextFamilies() {
  static const QStringList f = {"SimSun", "宋体", "Noto Serif CJK SC", "Noto Sans CJK SC"};
  return f;
}
const QStringList& HeadingFamilies() {
  static const QStringList f = {"SimHei", "黑体", "Noto Sans CJK SC", "Noto Serif CJK SC"};
  return f;
}

// The pen of the tables' rules (0.5 pt), the shade of their heading rows, and the space
// between the page header's text and its rule.
constexpr int32_t kRule = 10;
constexpr int32_t kHeaderRuleGap = 20;
const QColor kHeadingShade(217, 217, 217);

// How a text stands in the width it is given.
enum class Align { Left, Centre, Right };

// The glyph of a character of the Basic Multilingual Plane in a font; 0 when it has none.
quint32 Glyph(const QRawFont& font, char32_t cp) {
  const QChar c(static_cast<char16_t>(cp));
  quint32 glyph = 0;
  int n = 1;
  return font.glyphIndexesForChars(&c, 1, &glyph, &n) && n == 1 ? glyph : 0;
}

// Paints the report on one device, page after page, in twips from the paper's top left, as
// the chart is told: Begin, the chart, then End.
class ReportPainter final : public ChartVisitor {
 public:
  ReportPainter(QPagedPaintDevice& device, const ReportFrame& frame)
      : device_(device),
        painter_(&device),
        header_(ReportPageHeader(frame)),
        firm_line_(ReportFirmLine(frame)),
        footer_(ReportFooterText(frame)),
        drawn_(kMappedCharacters, false),
        text_(TextFamilies(), 180, false),
        bold_(TextFamilies(), 180, true),
        note_(TextFamilies(), 210, false),
        category_(HeadingFamilies(), 280, true),
        title_(HeadingFamilies(), 440, true) {
    painter_.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    painter_.setPen(QPen(Qt::black, kRule));
  }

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

  // Ends the last category and the last page; the device then writes what it holds.
  void End() {
    EndCategory();
    painter_.end();
  }

  // For a character c the report did not draw, the drawn character after it that a font
  // of the report draws with c's glyph (the smallest, should there be more); else 0. Qt's
  // PDF writer maps a glyph to the first character that has it, which may be such a c.
  std::function<char32_t(char32_t)> DrawnFor() const {
    struct Font {
      QRawFont raw;
      std::map<quint32, std::vector<char32_t>> drawn_by_glyph;  // each in ascending order
    };
    auto fonts = std::make_shared<std::vector<Font>>();
    for (const Face* face : {&text_, &bold_, &note_, &category_, &title_}) {
      Font f{QRawFont::fromFont(face->font), {}};
      for (char32_t cp = 0x80; cp < drawn_.size(); ++cp)
        if (drawn_[cp])
          if (const quint32 g = Glyph(f.raw, cp)) f.drawn_by_glyph[g].push_back(cp);
      fonts->push_back(std::move(f));
    }
    return [fonts, drawn = drawn_](char32_t c) -> char32_t {
      if (c < 0x80 || c >= drawn.size() || drawn[c]) return 0;
      char32_t best = 0;
      for (const Font& f : *fonts) {
        const auto it = f.drawn_by_glyph.find(Glyph(f.raw, c));
        if (it == f.drawn_by_glyph.end()) continue;
        for (char32_t cp : it->second)
          if (cp > c) {
            if (best == 0 || cp < best) best = cp;
            break;
          }
      }
      return best;
    };
  }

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
  void Line(const Face& face, const std::string& text, int32_t above, double height, int32_t below,
            Align align) {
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
    painter_.drawLine(QPointF(left, under_header), QPointF(right, under_header));
    const double footer_top = kReportPageHeight - kReportFooterFromBottom - text_.line;
    Text(text_, footer_, left, right, footer_top, text_.line, Align::Centre);
    Text(text_, "- " + std::to_string(page_) + " -", left, right, footer_top, text_.line,
         Align::Right);
  }

  void NewPage() {
    device_.newPage();
    BeginPage();
  }

  // The shaded heading row that begins each page's table, its captions bold and centred.
  void HeadingRow() {
    table_top_ = y_;
    const QRectF row(ColumnX(0), y_, ColumnX(kReportColumnCount) - ColumnX(0), kReportRowHeight);
    painter_.fillRect(row, kHeadingShade);
    painter_.drawLine(QPointF(row.left(), row.top()), QPointF(row.right(), row.top()));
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
    painter_.drawLine(QPointF(ColumnX(0), y_), QPointF(ColumnX(kReportColumnCount), y_));
  }

  // The rules at the left of the table and at the right of each column.
  void EndTable() {
    for (std::size_t i = 0; i <= kReportColumnCount; ++i)
      painter_.drawLine(QPointF(ColumnX(i), table_top_), QPointF(ColumnX(i), y_));
  }

  // The left edge of column i on the page; i == kReportColumnCount the table's right edge.
  static double ColumnX(std::size_t i) {
    return kReportSideMargin +
           (i < kReportColumnCount ? ReportColumnLeft(i) : kReportColumns[i - 1].right);
  }

  // Draws text on one line, in the middle of the band from top of `height`, between left
  // and right as align says.
  void Text(const Face& face, const std::string& text, double left, double right, double top,
            double height, Align align) {
    if (text.empty()) return;
    Mark(text);
    const QString q = QString::fromStdString(text);
    double x = left;
    if (align != Align::Left) {
      const double free = right - left - Width(face, q);
      x += align == Align::Centre ? free / 2 : free;
    }
    painter_.setFont(face.font);
    painter_.drawText(QPointF(x, top + (height + face.ascent - face.descent) / 2), q);
  }

  // The width of a text that is not drawn from the left; such texts are few (marks,
  // directions, captions, page numbers), so they are measured once.
  double Width(const Face& face, const QString& text) {
    const auto key = std::make_pair(&face, text);
    auto it = widths_.find(key);
    if (it == widths_.end())
      it = widths_.emplace(key, QFontMetricsF(face.font).horizontalAdvance(text)).first;
    return it->second;
  }

  void Mark(const std::string& text) {
    for (std::size_t pos = 0; pos < text.size();) {
      const char32_t cp = platform::NextUtf8(text, pos);
      if (cp < kMappedCharacters) drawn_[cp] = true;
    }
  }

  QPagedPaintDevice& device_;
  QPainter painter_;
  const std::string header_, firm_line_, footer_;
  std::vector<bool> drawn_;
  const Face text_, bold_, note_, category_, title_;
  std::map<std::pair<const Face*, QString>, double> widths_;
  int page_ = 0;
  int32_t y_ = 0;
  int32_t table_top_ = 0;
  std::optional<ReportPager> pager_;  // the category's, from its heading on
  std::size_t accounts_ = 0;          // of the category
};

// A QGuiApplication on the offscreen platform for as long as it lives, when the process
// has none: painting text needs one, a report written from the command line has none.
class GuiForPainting {
 public:
  GuiForPainting() {
    if (!QCoreApplication::instance()) app_.emplace(argc_, argv_);
  }

 private:
  int argc_ = 3;
  char name_[10] = "kjkm-host";
  char option_[10] = "-platform";
  char platform_[10] = "offscreen";
  char* argv_[4] = {name_, option_, platform_, nullptr};
  std::optional<QGuiApplication> app_;
};

// Takes each piece of a PDF file's bytes in order.
using PdfSink = std::function<void(std::string_view piece)>;

// The device Qt's PDF writer writes to: the bytes go to a sink a megabyte at a time, so the
// file is never held whole; those of the file's end (from HoldTail on: the last page, the
// fonts with their character maps, the index) are held and mended (FixPdfTextMap) before
// they go too. Qt writes in order and never goes back, and a mend moves no byte, so the
// offsets Qt writes stay right. The first failure of the sink is kept (Qt does not expect
// a device to throw) and the rest is dropped.
class PdfOutput final : public QIODevice {
 public:
  explicit PdfOutput(const PdfSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }

  void HoldTail() {
    Pass();
    holding_ = true;
  }

  // Mends the held end and hands it over; throws the sink's failure, if there was one.
  void Finish(const std::function<char32_t(char32_t)>& drawn_for) {
    FixPdfTextMap(bytes_, drawn_for);
    Pass();
    if (failure_) std::rethrow_exception(failure_);
  }

  bool isSequential() const override { return true; }

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    bytes_.append(data, static_cast<std::size_t>(size));
    if (!holding_ && bytes_.size() >= kPiece) Pass();
    return size;
  }
  qint64 readData(char*, qint64) override { return -1; }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;

  void Pass() {
    if (!failure_ && !bytes_.empty()) {
      try {
        sink_(bytes_);
      } catch (...) {
        failure_ = std::current_exception();
      }
    }
    bytes_.clear();
  }

  const PdfSink& sink_;
  std::string bytes_;
  bool holding_ = false;
  std::exception_ptr failure_;
};

// Paints the report of chart as a PDF whose bytes go to sink as they are made.
void PaintPdf(const ReportChart& chart, const ReportFrame& frame, const PdfSink& sink) {
  GuiForPainting gui;
  PdfOutput out(sink);
  std::function<char32_t(char32_t)> drawn_for;
  {
    QPdfWriter writer(&out);
    writer.setTitle(QString::fromUtf8(kReportName));
    writer.setCreator(QStringLiteral("kjkm-host"));
    writer.setResolution(1440);
    SetReportPage(writer);
    ReportPainter painter(writer, frame);
    painter.Begin();
    chart(painter);
    out.HoldTail();  // Qt writes the last page, what End draws on it included, at the end
    painter.End();
    drawn_for = painter.DrawnFor();
  }
  out.Finish(drawn_for);
}

// The hexadecimal value of the four digits at p, or -1.
int HexCode(const std::string& s, std::size_t p) {
  int v = 0;
  for (std::size_t i = p; i < p + 4; ++i) {
    const char c = s[i];
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                         : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

void WriteHexCode(std::string& s, std::size_t p, char32_t cp) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int i = 3; i >= 0; --i, cp >>= 4) s[p + static_cast<std::size_t>(i)] = kDigits[cp & 0xF];
}

}  // namespace

void SetReportPage(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0), QPageLayout::Point));
}

void PaintChartReport(QPagedPaintDevice& device, const std::vector<ReportSection>& sections,
                      const ReportFrame& frame) {
  ReportPainter painter(device, frame);
  painter.Begin();
  ChartOf(sections)(painter);
  painter.End();
}

std::string ChartReportPdf(const std::vector<ReportSection>& sections, const ReportFrame& frame) {
  std::string pdf;
  PaintPdf(ChartOf(sections), frame, [&](std::string_view piece) { pdf += piece; });
  return pdf;
}

std::string WriteChartReportPdf(const ReportChart& chart, const ReportFrame& frame,
                                const std::string& file) {
  try {
    std::optional<platform::ReplacingFile> out;  // made with the first piece
    PaintPdf(chart, frame, [&](std::string_view piece) {
      if (!out) out.emplace(file);
      out->Append(piece);
    });
    if (!out) out.emplace(file);
    out->Commit();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

// A range line of a map is "<first> <last> [<code> ...]", a code per glyph, or "<first>
// <last> <code>", the codes counting up from it: there only a range of one glyph is mended.
void FixPdfTextMap(std::string& pdf, const std::function<char32_t(char32_t)>& drawn_for) {
  auto mend = [&](std::size_t p) {
    const int code = HexCode(pdf, p);
    if (code < 0) return;
    if (const char32_t cp = drawn_for(static_cast<char32_t>(code)); cp != 0 && cp < 0x10000)
      WriteHexCode(pdf, p, cp);
  };
  constexpr std::string_view kBegin = "beginbfrange", kEnd = "endbfrange";
  for (std::size_t at = pdf.find(kBegin); at != std::string::npos; at = pdf.find(kBegin, at)) {
    const std::size_t end = pdf.find(kEnd, at);
    if (end == std::string::npos) return;
    for (std::size_t line = pdf.find('\n', at); line < end;) {
      const std::size_t next = std::min(pdf.find('\n', line + 1), end);
      // The codes of the line: its 4-digit groups in angle brackets after the first two.
      std::vector<std::size_t> codes;
      bool array = false;
      for (std::size_t p = line; p < next; ++p) {
        if (pdf[p] == '[') array = true;
        if (pdf[p] == '<' && p + 5 < next && pdf[p + 5] == '>') codes.push_back(p + 1);
      }
      if (codes.size() >= 3) {
        if (array) {
          for (std::size_t i = 2; i < codes.size(); ++i) mend(codes[i]);
        } else if (HexCode(pdf, codes[0]) == HexCode(pdf, codes[1])) {
          mend(codes[2]);
        }
      }
      line = next;
    }
    at = end;
  }
}

}  // namespace kjkm_host
