// RTF of text runs, run collections, paragraphs and paragraph collections. A run resets
// the paragraph and character state and states all of it again, so runs concatenate in
// any order; a paragraph closes its last run with a paragraph mark.
#include "rtf/model/paragraph.h"
#include "rtf/model/text.h"
#include "rtf/render/defaults.h"
#include "rtf/render/nesting.h"
#include "rtf/render/rtf_text.h"
#include "rtf/render/words.h"

namespace kxRTF {
namespace {

// The paragraph's nesting level: "\\itap0" but in a nested table's cell.
void AppendNesting(std::string& out) { AppendWord(out, "\\itap", render::ParagraphNesting()); }

// The paragraph properties of body text around its nesting level, and the character
// properties that follow them.
constexpr std::string_view kBodyParagraph =
    "\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0";
constexpr std::string_view kBodyCharacters =
    " \\fs18\\lang1033\\langfe2052\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13\\cgrid"
    "\\langnp1033\\langfenp2052 ";

void AppendStart(std::string& out, std::string_view style, const cRTFText& t) {
  out += "\\pard\\plain ";
  out += style;
  out += words::Alignment(t.Alignment());
  if (t.IsInTable()) out += "\\intbl";
}

// A numbered (list 1) or bulleted (list 2) item's indents, list and level.
void AppendListLevel(std::string& out, int list, int64_t level) {
  out += " \\fi-420\\li3360\\ri0\\nowidctlpar\\jclisttab\\tx260\\aspalpha\\aspnum\\faauto\\ls";
  AppendNumber(out, list);
  AppendWord(out, "\\ilvl", level);
  out += "\\adjustright\\rin0\\lin240";
  AppendNesting(out);
}

void AppendBulletItem(std::string& out, const cRTFText& t) {
  AppendStart(out, "", t);
  out += " \\li0\\ri0\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0";
  AppendNesting(out);
  out += ' ';
  out += "{\\listtext\\pard\\plain\\f10\\fs18\\kerning2 \\loch\\af10\\dbch\\af13\\hich\\f10 ";
  out += words::ListBullet(t.ListType());
  out += " \\tab}";
  AppendStart(out, "", t);
  AppendListLevel(out, 2, int64_t{t.ListType()} - 9);
}

void AppendNumberedItem(std::string& out, const cRTFText& t) {
  AppendStart(out, "", t);
  AppendListLevel(out, 1, int64_t{t.ListType()} - 1);
  out += ' ';
}

void AppendBodyParagraph(std::string& out, const cRTFText& t) {
  AppendStart(out, "", t);
  AppendWord(out, "\\fi", int64_t{t.SpaceFirstLine()} * 210);
  out += "\\li0\\ri0";
  AppendWord(out, "\\sb", t.SpaceBefore());
  AppendWord(out, "\\sa", t.SpaceAfter());
  if (t.SpaceLine() != 0) {
    AppendWord(out, "\\sl", t.SpaceLine());
  } else {
    out += t.IsInTable() ? "\\sl0" : "\\sl30";
  }
  out += "\\slmult0";
  out += kBodyParagraph;
  AppendNesting(out);
  out += kBodyCharacters;
}

// A heading's paragraph properties before its nesting level, and its character
// properties after it.
struct Heading {
  std::string_view style, paragraph, characters;
};
constexpr Heading kHeading1 = {
    "\\s1",
    " \\li0\\ri0\\sb340\\sa330\\sl578\\slmult1\\keep\\keepn\\nowidctlpar\\aspalpha\\aspnum"
    "\\faauto\\outlinelevel0\\adjustright\\rin0\\lin0",
    " \\b\\fs44\\lang1033\\langfe2052"
    "\\kerning44\\loch\\af0\\hich\\af0\\dbch\\af13\\cgrid\\langnp1033\\langfenp2052 "};
constexpr Heading kHeading2 = {
    "\\s2",
    " \\li0\\ri0\\sb260\\sa260\\sl416\\slmult1\\keep\\keepn\\nowidctlpar\\aspalpha\\aspnum"
    "\\faauto\\outlinelevel1\\adjustright\\rin0\\lin0",
    " \\b\\fs32\\lang1033\\langfe2052"
    "\\kerning2\\loch\\af1\\hich\\af1\\dbch\\af17\\cgrid\\langnp1033\\langfenp2052 "};
constexpr Heading kHeading3 = {
    "\\s3",
    " \\li0\\ri0\\sb260\\sa260\\sl416\\slmult1\\keep\\keepn\\nowidctlpar\\aspalpha\\aspnum"
    "\\faauto\\outlinelevel2\\adjustright\\rin0\\lin0",
    " \\b\\fs32\\lang1033\\langfe2052"
    "\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13\\cgrid\\langnp1033\\langfenp2052 "};

void AppendHeading(std::string& out, const cRTFText& t, const Heading& heading) {
  AppendStart(out, heading.style, t);
  out += heading.paragraph;
  AppendNesting(out);
  out += heading.characters;
}

// The paragraph part: list items first, then by FontStyle; nothing for other styles.
void AppendParagraphPart(std::string& out, const cRTFText& t) {
  if (t.ListType() > 8) return AppendBulletItem(out, t);
  if (t.ListType() != 0) return AppendNumberedItem(out, t);
  switch (t.FontStyle()) {
    case 0:
      return AppendBodyParagraph(out, t);
    case 1:
      return AppendHeading(out, t, kHeading1);
    case 2:
      return AppendHeading(out, t, kHeading2);
    case 3:
      return AppendHeading(out, t, kHeading3);
    default:
      return;
  }
}

int64_t FontHalfPoints(const cRTFText& t) {
  for (int32_t size : {t.FontSize(), t.FontSizeFixup(), t.FontSizeDefault()})
    if (size != 0) return int64_t{size} * 2;
  return 18;
}

void AppendFlag(std::string& out, bool on, std::string_view word_on, std::string_view word_off) {
  out += on ? word_on : word_off;
}

// Shading pattern, its shading number and colours. The shading number of a set
// CharShadow flag is 0: the pattern words carry the shading.
void AppendCharShading(std::string& out, const cRTFText& t) {
  if (t.PatType() == 0) return;
  out += words::CharPattern(t.PatType());
  if (t.CharShadow()) out += "\\chshdng0";
  AppendWordIfSet(out, "\\chcfpat", t.CharPatForeColor());
  AppendWordIfSet(out, "\\chcbpat", t.CharPatBackColor());
}

// The character part, written for body text and list items.
void AppendCharacterPart(std::string& out, const cRTFText& t) {
  if (t.FontName() == "黑体") out += "\\f17";
  AppendWord(out, "\\fs", FontHalfPoints(t));
  AppendFlag(out, t.Bold(), "\\b", "\\b0");
  AppendFlag(out, t.Italic(), "\\i", "\\i0");
  AppendWordIfSet(out, "\\cf", t.ForeColor());
  AppendWord(out, "\\cs", t.CharStyle() != 0 ? t.CharStyle() : 10);
  AppendWordIfSet(out, "\\animtext", t.AnimType());
  if (t.ScaleX() != 100) AppendWord(out, "\\charscalex", t.ScaleX());
  if (t.Embo() == 1) out += "\\embo";
  if (t.Embo() == 2) out += "\\impr";
  if (t.Expand() != 0) {
    AppendWord(out, "\\expnd", t.Expand());
    AppendWord(out, "\\expndtw", t.Expand());
  }
  AppendFlag(out, t.OutLine(), "\\outl", "\\outl0");
  AppendFlag(out, t.Shadow(), "\\shad", "\\shad0");
  AppendFlag(out, t.Strike(), "\\strike", "\\strike0");
  AppendFlag(out, t.StrikeD(), "\\striked1", "\\striked0");
  if (t.SubChar()) out += "\\sub";
  if (t.SuperChar()) out += "\\super";
  if (t.UnderLineType() != 0) {
    out += words::Underline(t.UnderLineType());
    AppendWord(out, "\\ulc", t.UnderLineColor());
  }
  if (t.Hided()) out += "\\v";
  if (t.WebHidden()) out += "\\webhidden";
  if (t.CharBorder()) out += "\\chbrdr";
  AppendCharShading(out, t);
  if (t.Highlight()) AppendWord(out, "\\highlight", t.HighlightColor());
}

}  // namespace

void cRTFText::AppendTextRTF(std::string& out) const {
  AppendParagraphPart(out, *this);
  if (FontStyle() == 0) AppendCharacterPart(out, *this);
  out += "\r\n";
  AppendTextToRTF(out, Text());
  // A raised run ends its raising: LibreOffice holds back the text after "\\super" (a
  // footnote mark may follow) until "\\nosupersub" and loses it when the next run's
  // "\\pard\\plain" comes first.
  if (FontStyle() == 0 && SuperChar()) out += "\\nosupersub ";
}

std::string cRTFText::GetTextRTF() const {
  std::string out;
  AppendTextRTF(out);
  return out;
}

std::string cRTFTexts::GetTextRTF() const {
  std::string out;
  for (const auto& t : *this) t->AppendTextRTF(out);
  return out;
}

void cRTFParagraph::AppendTextRTF(std::string& out) {
  const auto last = Texts_->LastText();
  last->Text(last->Text() + "\r\n");
  for (const auto& t : *Texts_) {
    render::GiveDefaults(*t, *this);
    t->AppendTextRTF(out);
  }
}

std::string cRTFParagraph::GetTextRTF() {
  std::string out;
  AppendTextRTF(out);
  return out;
}

std::string cRTFParagraphs::GetTextRTF() {
  std::string out;
  for (const auto& p : *this) p->AppendTextRTF(out);
  return out;
}

}  // namespace kxRTF
