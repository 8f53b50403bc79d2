// Save: rendering in node order, the filled template, page set-up words, header and footer,
// writing the file in code page 936, and failures that keep what was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/MessageBox.h"
#include "platform/ScriptedMessageBox.h"
#include "platform/files.h"
#include "rtf/kxRTF.h"
#include "rtf/render/hex.h"
#include "rtf/render/rtf_text.h"
#include "rtf/render/template.h"
#include "support/temp_dir.h"

namespace kxRTF {
namespace {

using platform::ExpectedBox;
using platform::ScopedService;
using platform::ScriptedMessageBox;
using testing_support::TempDir;

// The words of a document with nothing set. The trailing space belongs to the text, as it ends the
// last control word.
const std::string kDefaultProperties =
    "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\\gutter0"
    "\\deftab420\\ftnbj\\aenddoc\\hyphcaps0\\formshade\\horzsect\\dgmargin\\dghspace180"
    "\\dgvspace156\\dghorigin1797\\dgvorigin1440\\dghshow1\\dgvshow2\\jcompress\\lnongrid"
    "\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot\\pgbrdrsnap\\splytwnine\\ftnlytwnine"
    "\\htmautsp\\useltbaln\\alntblind\\lytcalctblwd\\lyttblrtgr\\lnbrkrule\\nobrkwrptbl"
    "\\snaptogridincell\\allowfieldendsel\\wrppunct\\asianbrkrule\\rsidroot10699452"
    "\\newtblstyruls\\nogrowautofit ";
// Page borders are inserted between \endnhere and \sectlinegrid312, so the PageBorders test spells
// this text out again in two pieces.
const std::string kDefaultSection =
    "\\fet0\\sectd \\linex0\\headery851\\footery992\\colsx425\\endnhere\\sectlinegrid312"
    "\\sectspecifyl\\sectrsid11756820\\sftnbj ";

// The template with its placeholders filled as given.
std::string Filled(const std::string& properties, const std::string& section,
                   const std::string& header_footer) {
  // Starting from the real template lets a test compare the complete output and not just a
  // fragment.
  std::string t(DocumentTemplate());
  // Replaces the first occurrence and passes over a placeholder that is not there; a difference
  // then shows in the comparison of the caller.
  auto replace = [&t](std::string_view what, const std::string& with) {
    const auto at = t.find(what);
    if (at != std::string::npos) t.replace(at, what.size(), with);
  };
  replace(kDocumentPropertiesPlaceholder, properties);
  replace(kSectionPropertiesPlaceholder, section);
  replace(kHeaderFooterPlaceholder, header_footer);
  return t;
}

// Saves without a file name, with no message box expected; returns TextRTF.
std::string Render(cRTFDocument& doc) {
  // Declared before the scoped service so that it outlives it.
  ScriptedMessageBox box;
  ScopedService<platform::MessageBoxBackend> use(box);
  // False is the normal result here, since no file is written. A failed rendering would also give
  // false, and the empty box is what tells the two apart.
  EXPECT_FALSE(doc.Save());
  EXPECT_TRUE(box.Shown().empty());
  return doc.TextRTF();
}

TEST(Save, EmptyDocumentIsTheFilledTemplateAndABrace) {
  cRTFDocument doc;
  // The template leaves the outermost group open; the body and then the closing brace follow it.
  EXPECT_EQ(Render(doc), Filled(kDefaultProperties, kDefaultSection, "") + "}");
}

TEST(Save, BodyFollowsTheNodesInOrder) {
  cRTFDocument doc;
  doc.AddText({.Text = "one"});
  doc.AddTable({});
  doc.LastTable()->AddRow();
  doc.AddParagraph({});
  doc.LastParagraph()->AddText({.Text = "two"});
  // Goes into the collection without passing through the document, so no node points to it and
  // Save leaves it out.
  doc.Texts()->Add({.Text = "not a node"});
  // A run made directly lacks the defaults of Add, so ScaleX and CharShadow are set by hand to
  // match the run added above.
  cRTFText one;
  one.Text("one");
  one.ScaleX(100);
  one.CharShadow(true);
  const std::string rtf = Render(doc);
  // Built after Save, because saving can pass document defaults down into the elements and change
  // what they render.
  const std::string body = one.GetTextRTF() + doc.LastTable()->GetTextRTF() +
                           doc.LastParagraph()->Texts()->GetTextRTF() + "}";
  EXPECT_EQ(rtf.substr(rtf.size() - body.size()), body);
  EXPECT_EQ(rtf.find("not a node"), std::string::npos);
}

// Adding renders nothing. The run, the cell content and the border are all changed after they were
// added, and Save must show each in its latest state.
TEST(Save, ChangesThroughKeptReferencesAreRendered) {
  cRTFDocument doc;
  doc.AddText({.Text = "before"});
  auto run = doc.LastText();
  doc.AddTable({});
  auto table = doc.LastTable();
  table->AddRow();
  // The DataType is given with the cell, so that Data below finds it set and marks the run as
  // lying in a table.
  table->LastRow()->AddCell({.Row = 1, .DataType = cct1_段落});
  auto shared = std::make_shared<cRTFText>();
  table->LastCell()->Data(shared);
  run->Text("after");
  shared->Text("in the cell");
  table->LastRow()->BorderTop(false);
  const std::string rtf = Render(doc);
  EXPECT_EQ(rtf.find("before"), std::string::npos);
  EXPECT_NE(rtf.find("\r\nafter\\pard"), std::string::npos);
  EXPECT_NE(rtf.find("\r\nin the cell\\cell"), std::string::npos);
  EXPECT_NE(rtf.find("\\trbrdrt\\brdrnone"), std::string::npos);
}

TEST(Save, TwoRunsWithoutLineBreakShareOneParagraph) {
  cRTFDocument doc;
  doc.AddText({.Text = "a", .Alignment = alm3_居右对齐});
  doc.AddText({.Text = "b", .Bold = true});
  const std::string rtf = Render(doc);
  // No paragraph mark between them: the second run's properties hold for both.
  EXPECT_NE(rtf.find("\\qr\\fi0"), std::string::npos);
  EXPECT_NE(rtf.find("\r\na\\pard\\plain \\ql\\fi0"), std::string::npos);
  // The search covers the complete output, so neither run nor the template may bring in such a
  // mark.
  EXPECT_EQ(rtf.find("\\par "), std::string::npos);
}

// Save hands a document value down where the element has none. The run takes 100 but keeps its own
// 9; the paragraph keeps its 40 and takes 12, and then passes both on to its run.
TEST(Save, DocumentDefaultsReachRunsAndParagraphsWithoutTheirOwn) {
  cRTFDocument doc;
  doc.SpaceAfter(100);
  doc.FontSizeDefault(12);
  doc.AddText({.Text = "run"});
  doc.LastText()->FontSizeDefault(9);
  doc.AddParagraph({.SpaceAfter = 40});
  doc.LastParagraph()->AddText({.Text = "p"});
  // The returned text is not needed: the values are written into the elements, where the checks
  // below read them.
  Render(doc);
  EXPECT_EQ(doc.LastText()->SpaceAfter(), 100);
  EXPECT_EQ(doc.LastText()->FontSizeDefault(), 9);
  EXPECT_EQ(doc.LastParagraph()->SpaceAfter(), 40);
  EXPECT_EQ(doc.LastParagraph()->FontSizeDefault(), 12);
  EXPECT_EQ(doc.LastParagraph()->LastText()->FontSizeDefault(), 12);
  EXPECT_EQ(doc.LastParagraph()->LastText()->SpaceAfter(), 40);
}

TEST(Save, PaperMarginsViewAndCaption) {
  // Each piece includes the neighbouring words, which pins the position as well as the value. An
  // unknown paper size such as 42 keeps 11906 by 16838, while pps5_A4 gives a slightly different
  // 11907 by 16840. A drawing direction of 2 falls back to \horzsect. The caption has its braces
  // escaped and its Chinese characters written as code page 936 bytes.
  struct Case {
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*set)(cRTFDocument&);
    std::string piece;
  } cases[] = {
      {[](cRTFDocument& d) { d.PaperHeight(15000); }, "\\paperw11906\\paperh15000\\margl"},
      {[](cRTFDocument& d) { d.PaperWidth(9000); }, "\\paperw9000\\paperh16838\\margl"},
      {[](cRTFDocument& d) { d.PaperSize(pps5_A4); }, "\\paperw11907\\paperh16840\\margl"},
      {[](cRTFDocument& d) { d.PaperSize(pps8_B5); }, "\\paperw10319\\paperh14572\\margl"},
      {[](cRTFDocument& d) { d.PaperSize(42); }, "\\paperw11906\\paperh16838\\margl"},
      {[](cRTFDocument& d) {
         // A margin of 1 is taken as it is, while -5 leaves the default of 1800 in place.
         d.MarginLeft(1);
         d.MarginRight(-5);
         d.MarginTop(100);
         d.MarginBottom(200);
         d.MarginGutter(300);
       },
       "\\margl1\\margr1800\\margt100\\margb200\\gutter300\\deftab420"},
      {[](cRTFDocument& d) { d.Caption("科目{表}"); },
       "\\gutter0{\\windowcaption \\'bf\\'c6\\'c4\\'bf\\{\\'b1\\'ed\\}}\\deftab420"},
      {[](cRTFDocument& d) { d.DefaultTabWidth(360); }, "\\deftab360\\ftnbj"},
      {[](cRTFDocument& d) { d.DrawingDirection(dwd1_垂直绘图); }, "\\formshade\\vertsect"},
      {[](cRTFDocument& d) { d.DrawingDirection(2); }, "\\formshade\\horzsect"},
      {[](cRTFDocument& d) { d.ViewKind(vkd4_正常视图); }, "\\viewkind4\\viewscale100"},
      {[](cRTFDocument& d) { d.ViewScale(75); }, "\\viewkind1\\viewscale75\\pgbrdrhead"},
  };
  for (const auto& c : cases) {
    // A new document for each case: settings would carry over, and a second Save appends to the
    // body.
    cRTFDocument doc;
    c.set(doc);
    EXPECT_NE(Render(doc).find(c.piece), std::string::npos) << c.piece;
  }
}

TEST(Save, PageBorders) {
  struct Case {
    // Width, colour and space alone draw nothing: the first case has neither art nor style. Art 12
    // beats style 5, and its width is 50 although 40 was given, with the colour dropped. Art 200
    // ends as \brdrnone, still 50 wide. Without art the style decides, -1 counting as no art and
    // the unknown style 99 as a single line; a width of 0 then becomes 15. A space of 0 becomes
    // 480 in both branches.
    int32_t art, style, width, color, space;
    std::string section_border;
  } cases[] = {
      {0, 0, 40, 2, 10, ""},
      {200, 0, 0, 0, 0,
       "\\pgbrdrt\\brdrnone\\brdrw50\\brsp480\r\n\\pgbrdrb\\brdrnone\\brdrw50\\brsp480\r\n"
       "\\pgbrdrl\\brdrnone\\brdrw50\\brsp480\r\n\\pgbrdrr\\brdrnone\\brdrw50\\brsp480\r\n"},
      {12, 5, 40, 2, 100,
       "\\pgbrdrt\\brdrart12\\brdrw50\\brsp100\r\n\\pgbrdrb\\brdrart12\\brdrw50\\brsp100\r\n"
       "\\pgbrdrl\\brdrart12\\brdrw50\\brsp100\r\n\\pgbrdrr\\brdrart12\\brdrw50\\brsp100\r\n"},
      {0, cbs05_双边框, 0, clr02_蓝色, 0,
       "\\pgbrdrt\\brdrdb\\brdrw15\\brdrcf2\\brsp480\r\n\\pgbrdrb\\brdrdb\\brdrw15\\brdrcf2"
       "\\brsp480\r\n\\pgbrdrl\\brdrdb\\brdrw15\\brdrcf2\\brsp480\r\n\\pgbrdrr\\brdrdb\\brdrw15"
       "\\brdrcf2\\brsp480\r\n"},
      {-1, 99, 30, 0, 5,
       "\\pgbrdrt\\brdrs\\brdrw30\\brsp5\r\n\\pgbrdrb\\brdrs\\brdrw30\\brsp5\r\n"
       "\\pgbrdrl\\brdrs\\brdrw30\\brsp5\r\n\\pgbrdrr\\brdrs\\brdrw30\\brsp5\r\n"},
  };
  for (const auto& c : cases) {
    cRTFDocument doc;
    doc.PageBorderArt(c.art);
    doc.PageBorderStyle(c.style);
    doc.PageBorderWidth(c.width);
    doc.PageBorderColor(c.color);
    doc.PageBorderSpace(c.space);
    // Apart from the inserted border this is kDefaultSection, so the comparison also shows that a
    // border disturbs no other section word.
    const std::string section =
        "\\fet0\\sectd \\linex0\\headery851\\footery992\\colsx425\\endnhere" + c.section_border +
        "\\sectlinegrid312\\sectspecifyl\\sectrsid11756820\\sftnbj ";
    EXPECT_EQ(Render(doc), Filled(kDefaultProperties, section, "") + "}") << c.art;
  }
}

TEST(Save, HeaderIsCentredByDefaultAndEscaped) {
  cRTFDocument doc;
  doc.PageHead("报表");
  // The default alignment has to come out as \qc in the header, the same as centred.
  doc.PageHeadAlign(alm0_默认对齐);
  // The two characters of the text appear as their code page 936 bytes, b1a8 and b1ed, each byte
  // in its own escape.
  const std::string header =
      "{\\header \\pard\\plain \\s15\\qc \\li0\\ri0\\nowidctlpar\\brdrb\\brdrs\\brdrw15\\brsp20 "
      "\\tqc\\tx4153\\tqr\\tx8306\\aspalpha\\aspnum\\faauto\\nosnaplinegrid\\adjustright\\rin0"
      "\\lin0\\itap0 \\fs18\\lang1033\\langfe2052\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13"
      "\\cgrid\\langnp1033\\langfenp2052 {\\insrsid13047022 \\loch\\af0\\hich\\af0\\dbch\\f13 "
      "\\'b1\\'a8\\'b1\\'ed}{\\insrsid13047022\\par}}";
  EXPECT_EQ(Render(doc), Filled(kDefaultProperties, kDefaultSection, header) + "}");
}

TEST(Save, FooterWithAndWithoutPageNumber) {
  // The expected footer is cut into three pieces, so that the version without a page number is
  // simply the first joined to the last.
  const std::string start =
      "{\\footer \\pard\\plain \\s16\\ql \\li0\\ri0\\nowidctlpar\\tqc\\tx4153\\tqr\\tx8306\\pvpara"
      "\\phmrg\\posxc\\posy0\\aspalpha\\aspnum\\faauto\\nosnaplinegrid\\adjustright\\rin0\\lin0"
      "\\itap0";
  // \chpgn is the control word for the current page number, set here between two hyphens.
  const std::string number =
      "\\pararsid2622169 \\fs18\\lang1033\\langfe2052\\kerning2\\loch\\af0\\hich\\af0\\dbch"
      "\\af13\\cgrid\\langnp1033\\langfenp2052 -\\chpgn -{\\cs17\\insrsid13047022 \\par }";
  const std::string rest =
      "\\pard \\s16\\qr \\li0\\ri360\\nowidctlpar\\tqc\\tx4153\\tqr\\tx8306\\aspalpha\\aspnum"
      "\\faauto\\nosnaplinegrid\\adjustright\\rin360\\lin0\\itap0\\pararsid13047022 "
      "{\\insrsid13047022 \\loch\\af0\\hich\\af0\\dbch\\f13 p. 1}{\\insrsid13047022 \\par }}";
  cRTFDocument doc;
  doc.PageFooter("p. 1");
  doc.PageNumberAlign(alm2_居中对齐);
  doc.PageFooterAlign(alm3_居右对齐);
  EXPECT_EQ(Render(doc), Filled(kDefaultProperties, kDefaultSection, start + number + rest) + "}");
  cRTFDocument no_number;
  no_number.PageFooter("p. 1");
  no_number.PageNumber(false);
  // Set as in the first document, so that both expected texts can share the same start.
  no_number.PageNumberAlign(alm2_居中对齐);
  no_number.PageFooterAlign(alm3_居右对齐);
  EXPECT_EQ(Render(no_number), Filled(kDefaultProperties, kDefaultSection, start + rest) + "}");
  cRTFDocument number_only;  // PageNumber is set, but without a footer text nothing is written
  EXPECT_EQ(Render(number_only), Filled(kDefaultProperties, kDefaultSection, "") + "}");
}

TEST(Save, WritesTheFileInCodePage936WithUnicodeEscapes) {
  TempDir dir;
  const std::string file = dir.File("报表.rtf");
  cRTFDocument doc;
  // One character that code page 936 has, one it lacks, and one beyond 16 bits.
  doc.AddText({.Text = "中 ก 😀"});
  ScriptedMessageBox box;
  ScopedService<platform::MessageBoxBackend> use(box);
  EXPECT_TRUE(doc.Save(file));
  EXPECT_EQ(doc.FileName(), file);
  // The text in memory already holds 中 as bytes, but keeps the other two characters as they are;
  // they are escaped when the file is written.
  EXPECT_NE(doc.TextRTF().find("\\'d6\\'d0 ก 😀}"), std::string::npos);
  const std::string bytes = platform::ReadWholeFile(file);
  const std::string tail = "\\'d6\\'d0 \\u3585?? \\u-10179??\\u-8704??}";
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
  EXPECT_EQ(bytes, platform::Utf8ToCp936(doc.TextRTF(), AppendUnicodeEscape));
  EXPECT_TRUE(box.Shown().empty());
}

TEST(Save, BlankArgumentKeepsTheFileName) {
  TempDir dir;
  cRTFDocument doc;
  doc.FileName(dir.File("a.rtf"));
  ScriptedMessageBox box;
  ScopedService<platform::MessageBoxBackend> use(box);
  // A name of blanks counts as no name: the stored one is used and must not be overwritten.
  EXPECT_TRUE(doc.Save("   "));
  EXPECT_EQ(doc.FileName(), dir.File("a.rtf"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("a.rtf")));
}

TEST(Save, MissingFolderReportsAndKeepsTheText) {
  cRTFDocument doc;
  doc.AddText({.Text = "x"});
  ScriptedMessageBox box;
  // The script checks style and title. The text ends with a reason that depends on the system, so
  // below only its fixed start is compared, and that something follows it.
  box.Expect(ExpectedBox{.text = "",
                         .answer = platform::vbOK,
                         .style = platform::vbExclamation,
                         .title = std::string("提示：")});
  ScopedService<platform::MessageBoxBackend> use(box);
  EXPECT_FALSE(doc.Save("/nonexistent-folder/x.rtf"));
  ASSERT_EQ(box.Shown().size(), 1u);
  EXPECT_EQ(box.Shown()[0].text.rfind("保存数据时出错，原因:", 0), 0u);
  EXPECT_GT(box.Shown()[0].text.size(), std::string("保存数据时出错，原因:").size());
  // Rendering was complete before the write failed, so the finished text remains available.
  EXPECT_EQ(doc.TextRTF().substr(doc.TextRTF().size() - 2), "x}");
}

TEST(Save, FailedRenderingKeepsTheEarlierFile) {
  TempDir dir;
  const std::string file = dir.Write("keep.rtf", "earlier");
  cRTFDocument doc;
  // Adding succeeds although the file does not exist; the error comes when Save renders the
  // picture.
  doc.AddPicture({.FileName = dir.File("missing.png")});
  ScriptedMessageBox box;
  box.Expect("", platform::vbOK);
  ScopedService<platform::MessageBoxBackend> use(box);
  EXPECT_FALSE(doc.Save(file));
  // Rendering has to finish before the target is touched, otherwise a failure would cost the user
  // the earlier file.
  EXPECT_EQ(platform::ReadWholeFile(file), "earlier");
  EXPECT_EQ(doc.TextRTF(), "");  // the text is set only after rendering
  // The name is taken over at the start of Save, so it stays even though the save failed.
  EXPECT_EQ(doc.FileName(), file);
}

// The report is the fixed text followed directly by the failure's own description.
TEST(Save, TheFailureMessageIsTheFixedTextAndTheDescription) {
  TempDir dir;
  const std::string missing = dir.File("missing.png");
  std::string description;
  // Causes the same failure directly, which spares the test from fixing wording that depends on
  // the system.
  try {
    FileToHex(missing);
  } catch (const platform::FileError& e) {
    description = e.what();
  }
  // An empty description would mean that FileToHex did not throw, and there would be nothing to
  // compare with.
  ASSERT_FALSE(description.empty());
  cRTFDocument doc;
  doc.AddPicture({.FileName = missing});
  ScriptedMessageBox box;
  box.Expect("", platform::vbOK);
  ScopedService<platform::MessageBoxBackend> use(box);
  EXPECT_FALSE(doc.Save(dir.File("out.rtf")));
  ASSERT_EQ(box.Shown().size(), 1u);
  EXPECT_EQ(box.Shown()[0].text, "保存数据时出错，原因:" + description);
}

TEST(Save, RemovedElementShiftsTheNodesAndPastTheEndFails) {
  cRTFDocument doc;
  doc.AddText({.Text = "first"});
  doc.AddText({.Text = "second"});
  // A node keeps a 1-based position in the collection and not the run itself. After the removal
  // the first node finds "second", and the second node asks for index 2 of a collection of one.
  doc.Texts()->Remove(1);
  ScriptedMessageBox box;
  box.Expect("", platform::vbOK);
  ScopedService<platform::MessageBoxBackend> use(box);
  // The result would be false without a file name in any case; the message is the real proof of
  // the failure.
  EXPECT_FALSE(doc.Save());
  ASSERT_EQ(box.Shown().size(), 1u);
  EXPECT_NE(box.Shown()[0].text.find("cRTFTexts: index 2 is outside 1 to 1"), std::string::npos);
}

// The body is kept between saves and the second rendering is added behind it, so "once" appears
// twice. The first one stays at its old place, since what precedes it is unchanged.
TEST(Save, SecondSaveAppendsToTheBody) {
  cRTFDocument doc;
  doc.AddText({.Text = "once"});
  const std::string first = Render(doc);
  const std::string second = Render(doc);
  EXPECT_GT(second.size(), first.size());
  EXPECT_EQ(second.find("\r\nonce"), first.find("\r\nonce"));
  EXPECT_NE(second.find("\r\nonce", first.find("\r\nonce") + 1), std::string::npos);
}

TEST(Save, TextSetByTheClientIsReplacedAndTheBodyStillGrows) {
  cRTFDocument doc;
  doc.AddText({.Text = "once"});
  const std::string first = Render(doc);
  // This replaces the text only. The body gathered by the first Save is held apart from it, so the
  // next Save rebuilds the text from there.
  doc.TextRTF("set by the client");
  EXPECT_EQ(doc.TextRTF(), "set by the client");
  const std::string second = Render(doc);
  const std::size_t at = second.find("\r\nonce");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(second.find("\r\nonce", at + 1), std::string::npos);
  // Without its closing brace the first text is the exact beginning of the second: new content
  // goes in where the brace stood.
  EXPECT_EQ(second.substr(0, first.size() - 1), first.substr(0, first.size() - 1));
}

TEST(Save, FailedSecondSaveKeepsTheFirstText) {
  cRTFDocument doc;
  doc.AddText({.Text = "kept"});
  const std::string first = Render(doc);
  // Makes the second rendering fail after the run has already been handled.
  doc.AddPicture({.FileName = "/nonexistent/p.png"});
  ScriptedMessageBox box;
  box.Expect("", platform::vbOK);
  ScopedService<platform::MessageBoxBackend> use(box);
  EXPECT_FALSE(doc.Save());
  // The text is replaced only once rendering has succeeded, so the last good result survives.
  EXPECT_EQ(doc.TextRTF(), first);
}

}  // namespace
}  // namespace kxRTF
