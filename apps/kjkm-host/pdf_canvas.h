// What the host's documents painted by Qt share (the chart report, report_pdf.h; the
// operation log's listing, log_pdf.h): their fonts, a canvas that draws lines of text in
// twips from the paper's top left and keeps which characters it drew, and the PDF file made
// from such a painting with its text maps mended, so that the file's text reads back as the
// characters drawn.
//
// Needs the Qt GUI layer: a PdfCanvas a QGuiApplication (the caller's); PaintPdf makes one on
// Qt's offscreen platform for the time it paints when the process has none. Not thread-safe.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kjkm_host {

// 宋体 for the text, 黑体 for the headings, as the RTF report names them, else the CJK fonts
// a Linux system has.
const QStringList& TextFamilies();
const QStringList& HeadingFamilies();

// A font of a document and what placing a line of it needs, all in twips.
struct PdfFace {
  QFont font;
  double ascent;
  double descent;
  double line;  // the height of a line of it

  PdfFace(const QStringList& families, int twips, bool bold);
};

// How a text stands in the width it is given.
enum class Align { Left, Centre, Right };

// The pen of the tables' rules: 0.5 pt.
inline constexpr int kPdfRule = 10;

// For a character c a painting did not draw, the character it drew that a font of the
// painting draws with c's glyph; 0 for none (see FixPdfTextMap).
using DrawnFor = std::function<char32_t(char32_t)>;

// A painter on a paged device scaled to twips, its pen the rule's.
class PdfCanvas {
 public:
  explicit PdfCanvas(QPagedPaintDevice& device);

  QPainter& painter() { return painter_; }

  // Draws text on one line, in the middle of the band from top of `height`, between left
  // and right as align says. "" draws nothing.
  void Text(const PdfFace& face, const std::string& text, double left, double right, double top,
            double height, Align align);

  // Ends the page and begins the next.
  void NewPage() { device_.newPage(); }
  // Ends the painting: the device has every page.
  void End() { painter_.end(); }

  // For a character c the canvas did not draw, the drawn character after it that one of the
  // faces draws with c's glyph (the smallest, should there be more); else 0. Qt's PDF writer
  // maps a glyph to the first character that has it, which may be such a c.
  DrawnFor Drawn(std::initializer_list<const PdfFace*> faces) const;

 private:
  double Width(const PdfFace& face, const QString& text);
  void Mark(const std::string& text);

  QPagedPaintDevice& device_;
  QPainter painter_;
  std::vector<bool> drawn_;
  std::map<std::pair<const PdfFace*, QString>, double> widths_;
};

// What a painting draws: it paints on the device and answers its canvas's Drawn.
using PdfPainting = std::function<DrawnFor(QPagedPaintDevice& device)>;

// Takes each piece of a PDF file's bytes in order.
using PdfSink = std::function<void(std::string_view piece)>;

// The PDF that paint draws on a writer of 1440 dots an inch with the page layout, titled
// title, handed to sink as Qt writes it, a megabyte at a time, so the file is never held
// whole: only its end from its first character map on (the fonts', which Qt writes after
// the pages) is held until paint has answered, to be mended with what it answers
// (FixPdfTextMap). Throws what paint throws, and what sink throws once the painting is over
// (Qt's writer is not told of it; what it writes after a failure is dropped).
void PaintPdf(const QString& title, const QPageLayout& layout, const PdfPainting& paint,
              const PdfSink& sink);
// The same PDF as one string of bytes.
std::string PaintPdf(const QString& title, const QPageLayout& layout, const PdfPainting& paint);
// The same PDF written to file as Qt writes it, the earlier file kept until the new one is
// whole (platform::ReplacingFile). Answers "" or the error text.
std::string WritePdfFile(const QString& title, const QPageLayout& layout, const PdfPainting& paint,
                         const std::string& file);

// Qt's PDF writer maps each glyph back to the first character of the font that draws it,
// so where a CJK font draws 目 and the radical ⽬ (U+2F6C), 长 and ⻓ (U+2ED3), U+3000 and
// U+2003 with one glyph, the file's text says ⽬, ⻓, U+2003: a reader's search and copy then
// miss the document's words. Mends the character maps (the "beginbfrange" sections,
// uncompressed in Qt's files) of pdf in place: each code c of a glyph becomes
// drawn_for(c) unless that is 0. Each code is four hexadecimal digits in the file, so no
// offset moves. Never fails.
void FixPdfTextMap(std::string& pdf, const DrawnFor& drawn_for);

}  // namespace kjkm_host
