// RTF of tables, rows and cells. A row carries its definition twice, before and after the
// cell contents: R C K R C and the row mark.
#include <algorithm>
#include <deque>
#include <optional>

#include "platform/huge_pages.h"
#include "rtf/model/cell.h"
#include "rtf/model/errors.h"
#include "rtf/model/paragraph.h"
#include "rtf/model/picture.h"
#include "rtf/model/row.h"
#include "rtf/model/table.h"
#include "rtf/model/text.h"
#include "rtf/render/nesting.h"
#include "rtf/render/rtf_text.h"
#include "rtf/render/words.h"

namespace kxRTF {
namespace {

// The line, width and colour words of an element's borders. The cells of a table mostly
// share them, so the words of the last element asked for are kept per thread.
template <class Element>
std::string_view BorderLine(const Element& e) {
  struct Kept {
    bool made = false;
    int32_t style = 0, width = 0, color = 0;
    std::string words;
  };
  static thread_local Kept kept;
  const int32_t style = e.BorderStyle(), width = e.BorderWidth(), color = e.BorderColor();
  if (!kept.made || kept.style != style || kept.width != width || kept.color != color) {
    kept.words.clear();
    kept.words += words::BorderStyle(style);
    AppendWord(kept.words, "\\brdrw", width != 0 ? width : 15);
    AppendWordIfSet(kept.words, "\\brdrcf", color);
    kept.made = true;
    kept.style = style;
    kept.width = width;
    kept.color = color;
  }
  return kept.words;
}

// One border side: the side word, then the line words, or "\brdrnone" when the side is
// off; then CR LF.
void AppendBorder(std::string& out, std::string_view side, bool on, std::string_view line) {
  out += side;
  out += on ? line : std::string_view("\\brdrnone");
  out += "\r\n";
}

// The unit word, then the width word when the width is not 0.
void AppendPreferredWidth(std::string& out, std::string_view unit_word, int32_t unit,
                          std::string_view width_word, int32_t width) {
  AppendWord(out, unit_word, unit);
  AppendWordIfSet(out, width_word, width);
}

void GiveShadingToCells(const cRTFRow& row) {
  for (const auto& c : *row.Cells()) {
    if (row.PatType() != 0) c->CellPatType(row.PatType());
    if (row.PatForeColor() != 0) c->CellPatForeColor(row.PatForeColor());
    if (row.PatBackColor() != 0) c->CellPatBackColor(row.PatBackColor());
    if (row.PatPercentage() != 0) c->CellPatPercentage(row.PatPercentage());
  }
}

// The row definition R after its paragraph reset "\\pard\\plain " (which the row writes, as
// it does not belong inside a nested row's properties group); gives the row's shading to
// its cells on the way.
void AppendRowDefinition(std::string& out, const cRTFRow& r) {
  AppendWord(out, "\\trowd\\irow", r.Row());
  AppendWord(out, "\\irowband", r.RowBand());
  if (r.IsLastRow()) out += "\\lastrow";
  out += "\\ts15";
  out += words::RowAlignment(r.Alignment());
  AppendWordIfSet(out, "\\trgaph", r.CellSpace());
  AppendWordIfSet(out, "\\trrh", r.Height());
  out += "\\trleft-108";
  const std::string_view line = BorderLine(r);
  AppendBorder(out, "\\trbrdrt", r.BorderTop(), line);
  AppendBorder(out, "\\trbrdrl", r.BorderLeft(), line);
  AppendBorder(out, "\\trbrdrb", r.BorderBottom(), line);
  AppendBorder(out, "\\trbrdrr", r.BorderRight(), line);
  AppendBorder(out, "\\trbrdrh", r.BorderH(), line);
  AppendBorder(out, "\\trbrdrv", r.BorderV(), line);
  AppendPreferredWidth(out, "\\trftsWidth", r.WidthUnit(), "\\trwWidth", r.Width());
  AppendPreferredWidth(out, "\\trftsWidthA", r.WidthAUnit(), "\\trwWidthA", r.WidthA());
  AppendPreferredWidth(out, "\\trftsWidthB", r.WidthBUnit(), "\\trwWidthB", r.WidthB());
  out += r.AutoFit() ? "\\trautofit1" : "\\trautofit0";
  if (r.Keep()) out += "\\trkeep";
  if (r.KeepFollow()) out += "\\trkeepfollow";
  AppendWordIfSet(out, "\\trpaddb", r.PadBottom());
  AppendWordIfSet(out, "\\trpaddl", r.PadLeft());
  AppendWordIfSet(out, "\\trpaddr", r.PadRight());
  AppendWordIfSet(out, "\\trpaddt", r.PadTop());
  out += "\\trpaddfl3\\trpaddft3\\trpaddfb3\\trpaddfr3\\tabsnoovrlp1";
  GiveShadingToCells(r);
  out += "\\tbllkhdrrows\\tbllklastrow\\tbllkhdrcols\\tbllklastcol";
}

// Shading words of a cell definition, in the order `first` colour, `second` colour.
void AppendCellShading(std::string& out, std::string_view first_word, int32_t first,
                       std::string_view second_word, int32_t second, const cRTFCell& c,
                       std::string_view percentage_word) {
  AppendWordIfSet(out, first_word, first);
  AppendWordIfSet(out, second_word, second);
  if (c.CellPatType() != 0) out += words::CellPattern(c.CellPatType());
  AppendWordIfSet(out, percentage_word, c.CellPatPercentage());
}

// The simple text of a cell: size, bold, italic, colour, CR LF, the escaped text.
void AppendSimpleText(std::string& out, const cRTFCell& c) {
  const int32_t size = c.FontSize() != 0 ? c.FontSize() : c.FontSizeFixup();
  AppendWord(out, "\\fs", size != 0 ? int64_t{size} * 2 : 18);
  out += c.Bold() ? "\\b" : "\\b0";
  out += c.Italic() ? "\\i" : "\\i0";
  AppendWordIfSet(out, "\\cf", c.ForeColor());
  out += "\r\n";
  AppendTextToRTF(out, c.Text());
}

// The RTF of the object a cell holds as content (DataType 1, 2 or 3).
void AppendContentObject(std::string& out, const platform::Value& data) {
  if (auto t = data.As<cRTFText>()) return t->AppendTextRTF(out);
  if (auto p = data.As<cRTFParagraph>()) return p->AppendTextRTF(out);
  if (auto p = data.As<cRTFPicture>()) return p->AppendTextRTF(out);
  if (auto t = data.As<cRTFTable>()) return t->AppendTextRTF(out);
  if (auto r = data.As<cRTFRow>()) return r->AppendTextRTF(out);
  if (auto t = data.As<cRTFTexts>()) {
    out += t->GetTextRTF();
    return;
  }
  if (auto p = data.As<cRTFParagraphs>()) {
    out += p->GetTextRTF();
    return;
  }
  throw MemberError("cRTFCell.GetCellContentRTF: the cell's Data holds no object that renders");
}

// How many rows are being written one inside the other on this thread: 1 while a row of
// a table in the document body is written, 2 inside a cell of a table nested in it, ...
std::size_t& RowDepth() {
  static thread_local std::size_t depth = 0;
  return depth;
}

// The paragraph nesting level ("\\itap") of a nested table's cell contents: the depth of
// the row being written, at least 2, since a nested row or cell rendered on its own still
// belongs in a cell of an enclosing table.
int64_t NestedLevel() { return static_cast<int64_t>(std::max<std::size_t>(RowDepth(), 2)); }

// The row definition and cell definitions of the row being written, in buffers that are
// kept per thread and nesting level, so that a table of many rows allocates them once.
class RowBuffers {
 public:
  RowBuffers()
      : level_(Levels().size() > RowDepth() ? Levels()[RowDepth()] : Levels().emplace_back()) {
    ++RowDepth();
    level_.definition.clear();
    level_.cells.clear();
  }
  ~RowBuffers() { --RowDepth(); }
  RowBuffers(const RowBuffers&) = delete;
  RowBuffers& operator=(const RowBuffers&) = delete;

  std::string& definition() { return level_.definition; }
  std::string& cells() { return level_.cells; }

 private:
  struct Level {
    std::string definition, cells;
  };
  // A deque keeps each level in place while deeper levels are added.
  static std::deque<Level>& Levels() {
    static thread_local std::deque<Level> levels;
    return levels;
  }
  Level& level_;
};

}  // namespace

void cRTFCell::AppendCellDefineRTF(std::string& out) {
  if (MergeVStart()) out += "\\clvmgf";
  if (MergeStart()) out += "\\clmgf";
  if (MergeV()) out += "\\clvmrg";
  if (Merge()) out += "\\clmrg";
  out += words::VerticalAlignment(AlignmentV());
  out += "\r\n";
  const std::string_view line = BorderLine(*this);
  AppendBorder(out, "\\clbrdrt", BorderTop(), line);
  AppendBorder(out, "\\clbrdrl", BorderLeft(), line);
  AppendBorder(out, "\\clbrdrb", BorderBottom(), line);
  AppendBorder(out, "\\clbrdrr", BorderRight(), line);
  if (BorderLeftDown()) AppendBorder(out, "\\cldglu", true, line);
  if (BorderLeftUp()) AppendBorder(out, "\\cldgll", true, line);
  AppendCellShading(out, "\\clcfpat", CellPatForeColor(), "\\clcbpat", CellPatBackColor(), *this,
                    "\\clshdng");
  AppendWord(out, "\\cltxlrtb\\clftsWidth", WidthUnit());
  AppendWord(out, "\\clwWidth", Width());
  AppendCellShading(out, "\\clcbpatraw", CellPatBackColor(), "\\clcfpatraw", CellPatForeColor(),
                    *this, "\\clshdngraw");
  if (Right() == 0) Right(static_cast<int32_t>(int64_t{Col()} * 4000));
  AppendWord(out, "\\cellx", Right());
  out += "\r\n";
}

std::string cRTFCell::GetCellDefineRTF() {
  std::string out;
  AppendCellDefineRTF(out);
  return out;
}

void cRTFCell::AppendCellContentRTF(std::string& out) const {
  out += "\\pard\\plain ";
  out += words::Alignment(Alignment());
  out += "\\li0\\ri0\\nowidctlpar";
  if (Nested()) out += "\\intbl";
  // A nested cell's paragraphs, its own and those of the run, paragraph or picture it
  // holds, state its nesting level, so that readers place them in the nested table rather
  // than in the enclosing cell.
  const render::ScopedParagraphNesting nesting(Nested() ? NestedLevel() : 0);
  AppendWord(out, "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap",
             render::ParagraphNesting());
  out +=
      " \\fs18\\lang1033\\langfe2052"
      "\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13\\cgrid\\langnp1033\\langfenp2052 ";
  if (DataType() >= 1 && DataType() <= 3) {
    AppendContentObject(out, Data());
  } else {
    AppendSimpleText(out, *this);
  }
  out += Nested() ? "\\nestcell" : "\\cell";
}

std::string cRTFCell::GetCellContentRTF() const {
  std::string out;
  AppendCellContentRTF(out);
  return out;
}

void cRTFRow::AppendTextRTF(std::string& out) {
  // The cells are objects of their own, apart in memory: asking for all of them first lets
  // their reads from memory overlap instead of waiting for each cell in turn.
  for (const auto& c : *Cells_) {
    __builtin_prefetch(c.get());
    __builtin_prefetch(reinterpret_cast<const char*>(c.get()) + 64);
  }
  RowBuffers buffers;  // R and C are written twice
  AppendRowDefinition(buffers.definition(), *this);
  for (const auto& c : *Cells_) c->AppendCellDefineRTF(buffers.cells());
  out += "\\pard\\plain ";
  out += buffers.definition();
  out += buffers.cells();
  for (const auto& c : *Cells_) c->AppendCellContentRTF(out);
  if (!Nested()) {
    out += "\\pard\\plain ";
    out += buffers.definition();
    out += buffers.cells();
    out += "\\row";
    return;
  }
  // A nested row closes with its definition in the nested-table properties group, where
  // readers that know nesting look for it, then returns the paragraph to the level of the
  // enclosing cell, whose own cell mark follows the nested table.
  const int64_t level = NestedLevel();
  out += "{\\*\\nesttableprops ";
  out += buffers.definition();
  out += buffers.cells();
  out += "\\nestrow}";
  AppendWord(out, "\\pard\\plain \\intbl\\itap", level - 1);
  out += ' ';
}

std::string cRTFRow::GetTextRTF() {
  std::string out;
  AppendTextRTF(out);
  return out;
}

void cRTFTable::AppendTextRTF(std::string& out) {
  // Rows of one table are alike: after the first few, room for the rest is reserved at
  // their average size plus a tenth, so a large table is not copied each time the
  // output doubles; that room is backed by huge pages, which a thread faults in ahead of
  // the rows written into it.
  constexpr std::size_t kSampleRows = 16;
  const std::size_t start = out.size();
  std::size_t done = 0;
  std::optional<platform::BackgroundPrefault> prefault;
  for (const auto& r : *Rows_) {
    r->AppendTextRTF(out);
    if (++done == kSampleRows && Rows_->NewEnum().size() > 4 * kSampleRows) {
      const std::size_t per_row = (out.size() - start) / done;
      out.reserve(out.size() + per_row * (Rows_->NewEnum().size() - done) * 11 / 10);
      platform::AdviseHugePages(out.data() + out.size(), out.capacity() - out.size());
      prefault.emplace(out.data() + out.size(), out.capacity() - out.size());
    }
  }
}

std::string cRTFTable::GetTextRTF() {
  std::string out;
  AppendTextRTF(out);
  return out;
}

}  // namespace kxRTF
