#include "apps/kjkm-host/pdf_canvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QRawFont>
#include <exception>
#include <memory>
#include <optional>

#include "platform/cp936.h"
#include "platform/files.h"

namespace kjkm_host {

namespace {

// The characters a mended map may hold: the Basic Multilingual Plane, which is all Qt's
// PDF writer maps.
constexpr std::size_t kMappedCharacters = 0x10000;

// The glyph of a character of the Basic Multilingual Plane in a font; 0 when it has none.
quint32 Glyph(const QRawFont& font, char32_t cp) {
  const QChar c(static_cast<char16_t>(cp));
  quint32 glyph = 0;
  int n = 1;
  return font.glyphIndexesForChars(&c, 1, &glyph, &n) && n == 1 ? glyph : 0;
}

// The device Qt's PDF writer writes to: the bytes go to a sink a megabyte at a time, up to
// the file's first character map ("beginbfrange"); from there on (the fonts, which Qt
// writes after the pages, and the index) they are held, to be mended (FixPdfTextMap) and
// handed over at Finish. Qt writes in order and never goes back, and a mend moves no byte,
// so the offsets Qt writes stay right. Qt does not expect a device to throw: the sink's
// first failure is kept for Finish and what follows it is dropped.
class PdfOutput final : public QIODevice {
 public:
  explicit PdfOutput(const PdfSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }

  // Mends what is held and hands it over; throws the sink's failure, if there was one.
  void Finish(const DrawnFor& drawn_for) {
    FixPdfTextMap(bytes_, drawn_for);
    Pass(bytes_.size());
    if (failure_) std::rethrow_exception(failure_);
  }

  bool isSequential() const override { return true; }

 protected:
  qint64 writeData(const char* data, qint64 size) override {
    const std::size_t searched =
        bytes_.size() < kMapKey.size() ? 0 : bytes_.size() - kMapKey.size();
    bytes_.append(data, static_cast<std::size_t>(size));
    if (holding_) return size;
    if (const std::size_t map = bytes_.find(kMapKey, searched); map != std::string::npos) {
      Pass(map);
      holding_ = true;
    } else if (bytes_.size() >= kPiece) {
      Pass(bytes_.size() - kMapKey.size());  // the key may begin in the bytes kept
    }
    return size;
  }
  qint64 readData(char*, qint64) override { return -1; }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;
  static constexpr std::string_view kMapKey = "beginbfrange";

  // Hands the first n bytes over.
  void Pass(std::size_t n) {
    if (!failure_ && n > 0) {
      try {
        sink_(std::string_view(bytes_).substr(0, n));
      } catch (...) {
        failure_ = std::current_exception();
      }
    }
    bytes_.erase(0, n);
  }

  const PdfSink& sink_;
  std::string bytes_;
  bool holding_ = false;
  std::exception_ptr failure_;
};

// A QGuiApplication on the offscreen platform for as long as it lives, when the process
// has none: painting text needs one, a file written from the command line has none.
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

const QStringList& TextFamilies() {
  static const QStringList f = {"SimSun", "宋体", "Noto Serif CJK SC", "Noto Sans CJK SC"};
  return f;
}

const QStringList& HeadingFamilies() {
  static const QStringList f = {"SimHei", "黑体", "Noto Sans CJK SC", "Noto Serif CJK SC"};
  return f;
}

PdfFace::PdfFace(const QStringList& families, int twips, bool bold) {
  font.setFamilies(families);
  font.setPixelSize(twips);
  font.setBold(bold);
  // Shaped, a run that mixes Latin letters and digits ("A1", "Z" after a time) takes glyphs
  // of digits that Qt's PDF writer maps to no character: a reader's text then lacks them.
  font.setStyleStrategy(QFont::PreferNoShaping);
  const QFontMetricsF m(font);
  ascent = m.ascent();
  descent = m.descent();
  line = m.height();
}

PdfCanvas::PdfCanvas(QPagedPaintDevice& device)
    : device_(device), painter_(&device), drawn_(kMappedCharacters, false) {
  painter_.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
  painter_.setPen(QPen(Qt::black, kPdfRule));
}

void PdfCanvas::Text(const PdfFace& face, const std::string& text, double left, double right,
                     double top, double height, Align align) {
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
double PdfCanvas::Width(const PdfFace& face, const QString& text) {
  const auto key = std::make_pair(&face, text);
  auto it = widths_.find(key);
  if (it == widths_.end())
    it = widths_.emplace(key, QFontMetricsF(face.font).horizontalAdvance(text)).first;
  return it->second;
}

void PdfCanvas::Mark(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = platform::NextUtf8(text, pos);
    if (cp < kMappedCharacters) drawn_[cp] = true;
  }
}

DrawnFor PdfCanvas::Drawn(std::initializer_list<const PdfFace*> faces) const {
  struct Font {
    QRawFont raw;
    std::map<quint32, std::vector<char32_t>> drawn_by_glyph;  // each in ascending order
  };
  auto fonts = std::make_shared<std::vector<Font>>();
  for (const PdfFace* face : faces) {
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

void PaintPdf(const QString& title, const QPageLayout& layout, const PdfPainting& paint,
              const PdfSink& sink) {
  GuiForPainting gui;
  PdfOutput out(sink);
  DrawnFor drawn_for;
  {
    QPdfWriter writer(&out);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("kjkm-host"));
    writer.setResolution(1440);
    writer.setPageLayout(layout);
    drawn_for = paint(writer);
  }
  out.Finish(drawn_for);
}

std::string PaintPdf(const QString& title, const QPageLayout& layout, const PdfPainting& paint) {
  std::string pdf;
  PaintPdf(title, layout, paint, [&](std::string_view piece) { pdf += piece; });
  return pdf;
}

std::string WritePdfFile(const QString& title, const QPageLayout& layout, const PdfPainting& paint,
                         const std::string& file) {
  try {
    std::optional<platform::ReplacingFile> out;  // made with the first piece
    PaintPdf(title, layout, paint, [&](std::string_view piece) {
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
void FixPdfTextMap(std::string& pdf, const DrawnFor& drawn_for) {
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
