// RTF of text runs and paragraphs: the worked example, headings, list items, sizes,
// spacing, and what rendering a paragraph changes.
#include <gtest/gtest.h>

#include <string>

#include "rtf/kxRTF.h"

namespace kxRTF {
namespace {

// Start of a default run outside a table. It ends in a space, so character words can follow at
// once. Unlike a simple cell's content, it states the first-line indent and the spacing, with
// "\\sl30" for a line spacing of 0.
const std::string kBody =
    "\\pard\\plain \\ql\\fi0\\li0\\ri0\\sb0\\sa0\\sl30\\slmult0\\nowidctlpar\\aspalpha\\aspnum"
    "\\faauto\\adjustright\\rin0\\lin0\\itap0 \\fs18\\lang1033\\langfe2052\\kerning2\\loch\\af0"
    "\\hich\\af0\\dbch\\af13\\cgrid\\langnp1033\\langfenp2052 ";
// Character words of a run with no formatting. Bold, italic, outline, shadow and both strikes are
// switched off explicitly, which is why most expected strings below extend this one.
const std::string kPlainChars = "\\fs18\\b0\\i0\\cs10\\outl0\\shad0\\strike0\\striked0";

// Goes through a collection because that is what accepts AddTextArgs. Only the single run's text
// is returned, so nothing is left over between calls.
std::string RunRTF(const AddTextArgs& args) {
  cRTFTexts texts;
  texts.Add(args);
  return texts.Item(1)->GetTextRTF();
}

TEST(TextRtf, WorkedExampleRunWithDefaults) {
  EXPECT_EQ(RunRTF({.Text = "Hello"}), kBody + kPlainChars + "\r\nHello");
}

TEST(TextRtf, CharacterWordsInOrder) {
  struct Case {
    AddTextArgs args;
    std::string chars;
    std::string after_text = "";
  } cases[] = {
      {{.Bold = true, .Italic = true, .ForeColor = clr06_大红},
       "\\fs18\\b\\i\\cf6\\cs10\\outl0\\shad0\\strike0\\striked0"},
      {{.CharStyle = 3, .AnimType = ani2_闪烁背景, .ScaleX = 150, .Embo = emb1_浮雕效果},
       "\\fs18\\b0\\i0\\cs3\\animtext2\\charscalex150\\embo\\outl0\\shad0\\strike0\\striked0"},
      {{.Embo = emb2_雕刻效果,
        .Expand = -20,
        .OutLine = true,
        .Shadow = true,
        .Strike = true,
        .StrikeD = true,
        .SubChar = true,
        .SuperChar = true},
       "\\fs18\\b0\\i0\\cs10\\impr\\expnd-20\\expndtw-20\\outl\\shad\\strike\\striked1\\sub"
       "\\super",
       "\\nosupersub "},
      {{.UnderLineType = udl01_连续线}, kPlainChars + "\\ul\\ulc0"},
      {{.UnderLineType = udl17_波浪线, .UnderLineColor = 2}, kPlainChars + "\\ulwave\\ulc2"},
      {{.UnderLineType = 99}, kPlainChars + "\\ulnone\\ulc0"},
      {{.Hided = true, .WebHidden = true, .CharBorder = true},
       kPlainChars + "\\v\\webhidden\\chbrdr"},
      {{.CharPatForeColor = 2, .CharPatBackColor = 3, .PatType = ptt03_下斜线},
       kPlainChars + "\\chbgfdiag\\chshdng0\\chcfpat2\\chcbpat3"},
      {{.CharShadow = 0, .PatType = ptt07_粗横线}, kPlainChars + "\\chbgdkhoriz"},
      {{.PatType = 13}, kPlainChars + "\\chshdng0"},  // no pattern word, shading still written
      {{.CharPatForeColor = 2, .PatType = 0}, kPlainChars},
      {{.Highlight = true}, kPlainChars + "\\highlight0"},
      {{.Highlight = true, .HighlightColor = clr07_黄色}, kPlainChars + "\\highlight7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RunRTF(c.args), kBody + c.chars + "\r\n" + c.after_text) << c.chars;
}

// A raised run ends its raising after its text, so that the next run's text is not read
// as a footnote mark; a lowered run and a heading (which writes no "\\super") add nothing.
TEST(TextRtf, RaisedRunEndsItsRaisingAfterItsText) {
  // The CR LF in the text becomes "\\par ", and "\\nosupersub " comes after it, so the paragraph
  // mark is still raised.
  EXPECT_EQ(RunRTF({.Text = "上标\r\n", .SuperChar = true}),
            kBody + kPlainChars + "\\super\r\n\\'c9\\'cf\\'b1\\'ea\\par \\nosupersub ");
  EXPECT_EQ(RunRTF({.Text = "x", .SubChar = true}), kBody + kPlainChars + "\\sub\r\nx");
  const std::string heading = RunRTF({.Text = "x", .FontStyle = ft1_标题1, .SuperChar = true});
  EXPECT_EQ(heading.substr(heading.size() - 3), "\r\nx");
  EXPECT_EQ(heading.find("super"), std::string::npos);
}

TEST(TextRtf, SizeTakesTheFirstNonZeroOfThreeAndBlackFontNeedsItsName) {
  cRTFText t;
  EXPECT_NE(t.GetTextRTF().find("\\fs18\\b0"), std::string::npos);
  // Sizes are in points and are doubled for "\\fs": 12 gives 24. Each setter below overrides the
  // one before it while the earlier values stay set, so FontSize comes first, then FontSizeFixup,
  // then FontSizeDefault, and 9 points if all are 0.
  t.FontSizeDefault(12);
  EXPECT_NE(t.GetTextRTF().find(" \\fs24\\b0"), std::string::npos);
  t.FontSizeFixup(fs07_三号);
  EXPECT_NE(t.GetTextRTF().find(" \\fs32\\b0"), std::string::npos);
  // Any value other than 0 counts as set, so a negative size is neither replaced nor limited.
  t.FontSize(-5);
  EXPECT_NE(t.GetTextRTF().find(" \\fs-10\\b0"), std::string::npos);
  t.FontName("黑体");
  EXPECT_NE(t.GetTextRTF().find(" \\f17\\fs-10\\b0"), std::string::npos);
  // The name is compared exactly; one trailing space is enough to lose "\\f17".
  t.FontName("黑体 ");
  EXPECT_EQ(t.GetTextRTF().find("\\f17"), std::string::npos);
}

TEST(TextRtf, SpacingPiecesOfBodyText) {
  struct Case {
    int32_t before, after, line, first;
    bool in_table;
    std::string want;
  } cases[] = {
      {0, 0, 0, 2, false, "\\ql\\fi420\\li0\\ri0\\sb0\\sa0\\sl30\\slmult0\\nowidctlpar"},
      {0, 0, -300, 0, false, "\\ql\\fi0\\li0\\ri0\\sb0\\sa0\\sl-300\\slmult0\\nowidctlpar"},
      {10, 20, 0, 0, true, "\\ql\\intbl\\fi0\\li0\\ri0\\sb10\\sa20\\sl0\\slmult0\\nowidctlpar"},
      {0, 0, 400, -1, true, "\\ql\\intbl\\fi-210\\li0\\ri0\\sb0\\sa0\\sl400\\slmult0\\nowidctlpar"},
  };
  for (const auto& c : cases) {
    cRTFText t;
    t.SpaceBefore(c.before);
    t.SpaceAfter(c.after);
    t.SpaceLine(c.line);
    t.SpaceFirstLine(c.first);
    t.IsInTable(c.in_table);
    // 12 is the length of "\\pard\\plain ", so only the start up to the end of the wanted piece is
    // compared.
    EXPECT_EQ(t.GetTextRTF().substr(0, 12 + c.want.size()), "\\pard\\plain " + c.want);
  }
}

TEST(TextRtf, HeadingsWriteTheirStyleAndNoCharacterWords) {
  // Bold, colour and size are given to show that a heading ignores them: the result has the
  // style's own "\\b\\fs44". The alignment does take effect.
  const std::string h1 = RunRTF({.Text = "标题",
                                 .Alignment = alm2_居中对齐,
                                 .Bold = true,
                                 .ForeColor = 6,
                                 .FontSize = 42,
                                 .FontStyle = ft1_标题1});
  EXPECT_EQ(h1,
            "\\pard\\plain \\s1\\qc \\li0\\ri0\\sb340\\sa330\\sl578\\slmult1\\keep\\keepn"
            "\\nowidctlpar\\aspalpha\\aspnum\\faauto\\outlinelevel0\\adjustright\\rin0\\lin0"
            "\\itap0 \\b\\fs44\\lang1033\\langfe2052\\kerning44\\loch\\af0\\hich\\af0\\dbch\\af13"
            "\\cgrid\\langnp1033\\langfenp2052 \r\n\\'b1\\'ea\\'cc\\'e2");
  const std::string h2 = RunRTF({.FontStyle = ft2_标题2, .IsInTable = true});
  EXPECT_EQ(h2.rfind("\\pard\\plain \\s2\\ql\\intbl \\li0\\ri0\\sb260\\", 0), 0u);
  EXPECT_NE(h2.find("\\outlinelevel1"), std::string::npos);
  EXPECT_NE(h2.find("\\loch\\af1\\hich\\af1\\dbch\\af17"), std::string::npos);
  const std::string h3 = RunRTF({.FontStyle = ft3_标题3});
  EXPECT_NE(h3.find("\\s3\\ql \\li0\\ri0\\sb260\\sa260\\sl416\\slmult1"), std::string::npos);
  EXPECT_NE(h3.find("\\outlinelevel2"), std::string::npos);
  // Style 5 is neither body text nor one of the three headings, so no paragraph or character words
  // are written at all, just the line break and the text.
  EXPECT_EQ(RunRTF({.Text = "x", .Bold = true, .FontStyle = 5}), "\r\nx");
}

TEST(TextRtf, ListItems) {
  // Numbered types use "\\ls1" and a level one less than the type, so type 3 is "\\ilvl2".
  EXPECT_EQ(RunRTF({.Text = "n", .ListType = ltp03_文本3}),
            "\\pard\\plain \\ql \\fi-420\\li3360\\ri0\\nowidctlpar\\jclisttab\\tx260\\aspalpha"
            "\\aspnum\\faauto\\ls1\\ilvl2\\adjustright\\rin0\\lin240\\itap0 " +
                kPlainChars + "\r\nn");
  // Bullets use "\\ls2" and count their levels from type 9, so this one is "\\ilvl0". The
  // paragraph is written twice: first plain, followed by the "\\listtext" group with the bullet
  // character, then again with the list's indent and numbers.
  EXPECT_EQ(RunRTF({.Text = "b", .Alignment = 3, .ListType = ltp09_符号1}),
            "\\pard\\plain \\qr \\li0\\ri0\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright"
            "\\rin0\\lin0\\itap0 {\\listtext\\pard\\plain\\f10\\fs18\\kerning2 \\loch\\af10"
            "\\dbch\\af13\\hich\\f10 \\'6c \\tab}\\pard\\plain \\qr \\fi-420\\li3360\\ri0"
            "\\nowidctlpar\\jclisttab\\tx260\\aspalpha\\aspnum\\faauto\\ls2\\ilvl0\\adjustright"
            "\\rin0\\lin240\\itap0" +
                kPlainChars + "\r\nb");
  // Covers the ends of both ranges. Type 16 has a level, 16 - 9 = 7, but no bullet character,
  // which leaves two spaces before "\\tab". Type -1 is treated as numbered and gives level -2,
  // without being limited to 0.
  struct Case {
    int32_t list_type;
    std::string piece;
  } cases[] = {{ltp10_符号2, "\\hich\\f10 \\'6e \\tab}"},
               {ltp12_符号4, "\\f10 \\'a8 \\tab}"},
               {ltp15_符号7, "\\f10 \\'b2 \\tab}"},
               {16, "\\hich\\f10  \\tab}"},
               {16, "\\ls2\\ilvl7\\adjust"},
               {ltp08_文本8, "\\ls1\\ilvl7\\adjust"},
               {-1, "\\ls1\\ilvl-2\\adjust"}};
  for (const auto& c : cases)
    EXPECT_NE(RunRTF({.ListType = c.list_type}).find(c.piece), std::string::npos) << c.piece;
  // A list item with a heading style writes the list paragraph and no character words.
  EXPECT_EQ(RunRTF({.FontStyle = 1, .ListType = 1}).find("\\b0"), std::string::npos);
}

TEST(TextRtf, RunTextIsEscaped) {
  // A tab becomes "\\tab " and a CR LF "\\par ". The space after each word ends it, so the
  // following text isn't read as part of the control word.
  EXPECT_EQ(RunRTF({.Text = "a{b}\\c\t中\r\n"}),
            kBody + kPlainChars + "\r\na\\{b\\}\\\\c\\tab \\'d6\\'d0\\par ");
}

TEST(TextRtf, TextsConcatenateAndChangeNothing) {
  cRTFTexts texts;
  texts.Add({.Text = "a"});
  texts.Add({.Text = "b"});
  EXPECT_EQ(texts.GetTextRTF(), texts.Item(1)->GetTextRTF() + texts.Item(2)->GetTextRTF());
  // Unlike a paragraph, a collection doesn't append a line break to its last run.
  EXPECT_EQ(texts.Item(2)->Text(), "b");
}

TEST(TextRtf, ParagraphClosesItsLastRunOnEveryRendering) {
  cRTFParagraph p;
  p.AddText({.Text = "a"});
  p.AddText({.Text = "b"});
  const std::string first = p.GetTextRTF();
  EXPECT_EQ(first, kBody + kPlainChars + "\r\na" + kBody + kPlainChars + "\r\nb\\par ");
  // The closing "\\par " comes from a CR LF added to the run's own text, so the change outlasts
  // the rendering.
  EXPECT_EQ(p.LastText()->Text(), "b\r\n");
  // Called for its effect on the last run: a second CR LF is appended without checking for the
  // first.
  p.GetTextRTF();
  EXPECT_EQ(p.LastText()->Text(), "b\r\n\r\n");
  EXPECT_EQ(p.Texts()->Item(1)->Text(), "a");
}

TEST(TextRtf, ParagraphDefaultsReachOnlyRunsWithoutTheirOwn) {
  cRTFParagraph q;
  q.SpaceAfter(100);
  q.FontSizeDefault(12);
  q.AddText({.Text = "a"});
  q.AddText({.Text = "b"});
  // Gives the first run a value of its own, so the paragraph's 100 must not replace it.
  q.Texts()->Item(1)->SpaceAfter(30);
  q.GetTextRTF();
  EXPECT_EQ(q.Texts()->Item(1)->SpaceAfter(), 30);
  EXPECT_EQ(q.Texts()->Item(2)->SpaceAfter(), 100);
  EXPECT_EQ(q.Texts()->Item(2)->FontSizeDefault(), 12);
  // The second run now carries the paragraph's value itself and writes "\\sa100" even when
  // rendered alone.
  EXPECT_NE(q.Texts()->Item(2)->GetTextRTF().find("\\sa100\\sl30"), std::string::npos);
}

TEST(TextRtf, EmptyParagraphFails) {
  cRTFParagraph p;
  EXPECT_THROW(p.GetTextRTF(), CollectionError);
  cRTFParagraphs ps;
  ps.Add({});
  ps.Add({});
  ps.Item(1)->AddText({.Text = "x"});
  // One paragraph without runs makes the whole collection fail, although the first paragraph could
  // be rendered.
  EXPECT_THROW(ps.GetTextRTF(), CollectionError);
}

}  // namespace
}  // namespace kxRTF
