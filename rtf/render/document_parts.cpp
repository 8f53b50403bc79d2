/*
 * Writes the parts of the RTF output that belong to the page and not to its content: header and
 * footer, paper and margins, view settings and the page border. Three public functions each append
 * one piece to the caller's string, using the helpers above them. Numbers that are unset or out of
 * range are mostly replaced by fixed fallbacks, so a document with no settings still gets a full
 * set of page words. Word order matters, since RTF reset words clear what came before them.
 */
#include "rtf/render/document_parts.h"

#include "rtf/render/rtf_text.h"
#include "rtf/render/words.h"

namespace kxRTF::render {
namespace {

// The trailing space ends the last control word and is not shown as text.
constexpr std::string_view kHeaderFooterFont =
    "\\fs18\\lang1033\\langfe2052\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13\\cgrid"
    "\\langnp1033\\langfenp2052 ";

void AppendHeader(std::string& out, const cRTFDocument& d) {
  out += "{\\header \\pard\\plain \\s15";
  out += words::HeaderAlignment(d.PageHeadAlign());
  out += " \\li0\\ri0\\nowidctlpar\\brdrb\\brdrs\\brdrw15\\brsp20 ";
  out +=
      "\\tqc\\tx4153\\tqr\\tx8306\\aspalpha\\aspnum\\faauto\\nosnaplinegrid\\adjustright"
      "\\rin0\\lin0\\itap0 ";
  out += kHeaderFooterFont;
  out += "{\\insrsid13047022 \\loch\\af0\\hich\\af0\\dbch\\f13 ";
  AppendTextToRTF(out, d.PageHead());
  out += "}{\\insrsid13047022\\par}}";
}

void AppendFooter(std::string& out, const cRTFDocument& d) {
  out +=
      "{\\footer \\pard\\plain \\s16\\ql \\li0\\ri0\\nowidctlpar\\tqc\\tx4153\\tqr\\tx8306"
      "\\pvpara\\phmrg";
  out += words::PageNumberPosition(d.PageNumberAlign());
  out += "\\posy0\\aspalpha\\aspnum\\faauto\\nosnaplinegrid\\adjustright\\rin0\\lin0\\itap0";
  // The frame position words above are written either way; without a page number no text follows
  // them before the next \pard.
  if (d.PageNumber()) {
    out += "\\pararsid2622169 ";
    out += kHeaderFooterFont;
    // The \par ends the framed paragraph, so the footer text starts one of its own.
    out += "-\\chpgn -{\\cs17\\insrsid13047022 \\par }";
  }
  // \pard drops the frame and position settings, which would otherwise carry over to the footer
  // text.
  out += "\\pard \\s16";
  out += words::HeaderAlignment(d.PageFooterAlign());
  out +=
      " \\li0\\ri360\\nowidctlpar\\tqc\\tx4153\\tqr\\tx8306\\aspalpha\\aspnum\\faauto"
      "\\nosnaplinegrid\\adjustright\\rin360\\lin0\\itap0\\pararsid13047022 "
      "{\\insrsid13047022 \\loch\\af0\\hich\\af0\\dbch\\f13 ";
  AppendTextToRTF(out, d.PageFooter());
  out += "}{\\insrsid13047022 \\par }}";
}

// The word and value, or the word and `fallback` when the value is below 1.
void AppendPositive(std::string& out, std::string_view word, int32_t value, int32_t fallback) {
  AppendWord(out, word, value < 1 ? fallback : value);
}

void AppendPaper(std::string& out, const cRTFDocument& d) {
  // One positive dimension is enough to override the named size: width 12000 with height 0 gives
  // 12000 by 16838.
  if (d.PaperWidth() > 0 || d.PaperHeight() > 0) {
    AppendPositive(out, "\\paperw", d.PaperWidth(), 11906);
    AppendPositive(out, "\\paperh", d.PaperHeight(), 16838);
    return;
  }
  const words::PaperSize size = words::Paper(d.PaperSize());
  AppendWord(out, "\\paperw", size.width);
  AppendWord(out, "\\paperh", size.height);
}

// The page border's line word: an art border from 1 to 165, "\brdrnone" above.
void AppendPageBorderLine(std::string& out, const cRTFDocument& d) {
  if (d.PageBorderArt() < 1) {
    out += words::BorderStyle(d.PageBorderStyle());
  } else if (d.PageBorderArt() > 165) {
    out += "\\brdrnone";
  } else {
    AppendWord(out, "\\brdrart", d.PageBorderArt());
  }
}

void AppendPageBorder(std::string& out, const cRTFDocument& d) {
  const bool art = d.PageBorderArt() > 0;
  // Zero or negative art with style 0 means no border, so no side is written at all.
  if (!art && d.PageBorderStyle() == 0) return;
  for (std::string_view side : {"\\pgbrdrt", "\\pgbrdrb", "\\pgbrdrl", "\\pgbrdrr"}) {
    out += side;
    AppendPageBorderLine(out, d);
    if (art) {
      out += "\\brdrw50";  // art borders keep their own width and colours
    } else {
      // Only 0 selects the fallback width here, unlike AppendPositive, which also replaces
      // negative values.
      AppendWord(out, "\\brdrw", d.PageBorderWidth() != 0 ? d.PageBorderWidth() : 15);
      AppendWordIfSet(out, "\\brdrcf", d.PageBorderColor());
    }
    // A space of 0 cannot be requested, as it becomes 480.
    AppendPositive(out, "\\brsp", d.PageBorderSpace(), 480);
    out += "\r\n";
  }
}

}  // namespace

void AppendHeaderFooter(std::string& out, const cRTFDocument& d) {
  if (!d.PageHead().empty()) AppendHeader(out, d);
  if (!d.PageFooter().empty()) AppendFooter(out, d);
}

void AppendDocumentProperties(std::string& out, const cRTFDocument& d) {
  AppendPaper(out, d);
  AppendPositive(out, "\\margl", d.MarginLeft(), 1800);
  AppendPositive(out, "\\margr", d.MarginRight(), 1800);
  AppendPositive(out, "\\margt", d.MarginTop(), 1440);
  AppendPositive(out, "\\margb", d.MarginBottom(), 1440);
  // With a fallback of 0 this only clamps negative gutters.
  AppendPositive(out, "\\gutter", d.MarginGutter(), 0);
  if (!d.Caption().empty()) {
    out += "{\\windowcaption ";
    AppendTextToRTF(out, d.Caption());
    out += "}";
  }
  AppendPositive(out, "\\deftab", d.DefaultTabWidth(), 420);
  out += "\\ftnbj\\aenddoc\\hyphcaps0\\formshade";
  out += words::DrawingDirection(d.DrawingDirection());
  out +=
      "\\dgmargin\\dghspace180\\dgvspace156\\dghorigin1797\\dgvorigin1440\\dghshow1"
      "\\dgvshow2\\jcompress\\lnongrid";
  // View kind 0 is written as 1, so the enumeration's "none" gives the page view.
  AppendPositive(out, "\\viewkind", d.ViewKind(), 1);
  AppendPositive(out, "\\viewscale", d.ViewScale(), 100);
  out +=
      "\\pgbrdrhead\\pgbrdrfoot\\pgbrdrsnap\\splytwnine\\ftnlytwnine\\htmautsp\\useltbaln"
      "\\alntblind\\lytcalctblwd\\lyttblrtgr\\lnbrkrule\\nobrkwrptbl\\snaptogridincell"
      "\\allowfieldendsel\\wrppunct\\asianbrkrule\\rsidroot10699452\\newtblstyruls"
      "\\nogrowautofit ";
}

void AppendSectionProperties(std::string& out, const cRTFDocument& d) {
  // \sectd resets the section to its defaults, so the border and the other section words must come
  // after it.
  out += "\\fet0\\sectd \\linex0\\headery851\\footery992\\colsx425\\endnhere";
  AppendPageBorder(out, d);
  out += "\\sectlinegrid312\\sectspecifyl\\sectrsid11756820\\sftnbj ";
}

}  // namespace kxRTF::render
