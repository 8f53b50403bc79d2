// RTF of rows, cells and tables: the worked example, borders, shading, widths, merges,
// nested content, and what rendering a row changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rtf/kxRTF.h"
#include "support/temp_dir.h"

namespace kxRTF {
namespace {

// Exact text that a default row writes for its properties. Row tests put it before the cells and
// again in front of "\\row", so a change to one default changes both places. The CR LF after each
// of the six border words counts too, because the comparisons are byte for byte.
const std::string kRowDefinition =
    "\\pard\\plain \\trowd\\irow1\\irowband1\\ts15\\trql\\trgaph108\\trleft-108"
    "\\trbrdrt\\brdrs\\brdrw15\r\n\\trbrdrl\\brdrs\\brdrw15\r\n\\trbrdrb\\brdrs\\brdrw15\r\n"
    "\\trbrdrr\\brdrs\\brdrw15\r\n\\trbrdrh\\brdrs\\brdrw15\r\n\\trbrdrv\\brdrs\\brdrw15\r\n"
    "\\trftsWidth3\\trftsWidthA3\\trftsWidthB3\\trautofit1\\trpaddfl3\\trpaddft3\\trpaddfb3"
    "\\trpaddfr3\\tabsnoovrlp1\\tbllkhdrrows\\tbllklastrow\\tbllkhdrcols\\tbllklastcol";
// Definition of a default cell in column 1 only: "\\cellx4000" is the right edge, and a default
// cell in column 2 would end in "\\cellx8000" instead.
const std::string kCellDefinition =
    "\\clvertalt\r\n\\clbrdrt\\brdrs\\brdrw15\r\n\\clbrdrl\\brdrs\\brdrw15\r\n"
    "\\clbrdrb\\brdrs\\brdrw15\r\n\\clbrdrr\\brdrs\\brdrw15\r\n"
    "\\clshdng100\\cltxlrtb\\clftsWidth0\\clwWidth0\\clshdngraw100\\cellx4000\r\n";
// Opens the content of a simple cell. The trailing space ends the last control word, so text can
// follow directly. Other tests cut this string at fixed places: the first 15 characters are
// "\\pard\\plain \\ql", and ContentStart() searches for "\\itap0" and "\\aspalpha".
const std::string kContentStart =
    "\\pard\\plain \\ql\\li0\\ri0\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0"
    "\\lin0\\itap0 \\fs18\\lang1033\\langfe2052\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13"
    "\\cgrid\\langnp1033\\langfenp2052 ";

TEST(TableRtf, WorkedExampleOneRowOneCell) {
  cRTFTable table;
  table.AddRow();
  auto row = table.LastRow();
  row->AddCell({.Row = 1, .Col = 1});
  row->LastCell()->Data("A");
  const std::string k = kContentStart + "\\fs18\\b0\\i0\r\nA\\cell";
  // The definitions come twice, once before the content and once between "\\cell" and "\\row",
  // with the cell definition repeated along with the row's.
  EXPECT_EQ(row->GetTextRTF(),
            kRowDefinition + kCellDefinition + k + kRowDefinition + kCellDefinition + "\\row");
  // A table adds no text of its own around its rows, so with one row the two strings are equal.
  EXPECT_EQ(table.GetTextRTF(), row->GetTextRTF());
}

TEST(TableRtf, CellsWithoutRightFormColumnsAndKeepThem) {
  cRTFRow row;
  for (int i = 0; i < 3; ++i) row.AddCell();
  const std::string rtf = row.GetTextRTF();
  // A cell with no right edge ends at 4000 times its column number, which gives 4000, 8000 and
  // 12000 for three cells.
  for (const char* edge : {"\\cellx4000\r\n", "\\cellx8000\r\n", "\\cellx12000\r\n"})
    EXPECT_NE(rtf.find(edge), std::string::npos) << edge;
  // After the rendering the cell itself reports the edge it was given, 3 * 4000.
  EXPECT_EQ(row.Cells()->Item(3)->Right(), 12000);
  // An edge set by hand replaces the computed 4000 in the next rendering.
  row.Cells()->Item(1)->Right(2500);
  EXPECT_NE(row.GetTextRTF().find("\\cellx2500\r\n"), std::string::npos);
}

TEST(TableRtf, RowShadingOverridesTheCellsOnlyWhenSet) {
  cRTFRow shaded;
  // The cell brings pattern 5 and foreground 4. The row below sets a pattern and a background but
  // no foreground, so the output mixes the two: "\\clcfpat4" from the cell, "\\clcbpat7" and
  // "\\clbgfdiag" from the row.
  shaded.AddCell({.CellPatType = ptt05_网格线, .CellPatForeColor = 4});
  shaded.PatType(ptt03_下斜线);
  shaded.PatBackColor(7);
  const std::string rtf = shaded.GetTextRTF();
  EXPECT_NE(rtf.find("\\clcfpat4\\clcbpat7\\clbgfdiag\\clshdng100\\cltxlrtb"), std::string::npos);
  // The shading is written a second time in its raw form after the width, and there the background
  // comes before the foreground, the reverse of the first group.
  EXPECT_NE(rtf.find("\\clwWidth0\\clcbpatraw7\\clcfpatraw4\\clbgfdiag\\clshdngraw100"),
            std::string::npos);
  // The row's pattern has replaced the cell's own 5 in the cell object, not just in the text.
  EXPECT_EQ(shaded.LastCell()->CellPatType(), 3);

  cRTFRow plain;
  // With a percentage of 0 the pattern word stays but both shading words, "\\clshdng" and
  // "\\clshdngraw", are left out. That is why "\\cltxlrtb" follows "\\clbghoriz" at once.
  plain.AddCell({.CellPatType = ptt01_横线, .CellPatPercentage = 0});
  // 13 matches no pattern word. The cell then writes "\\clshdrawnil" and still states the default
  // shading of 100.
  plain.AddCell({.CellPatType = 13});
  const std::string own = plain.GetTextRTF();
  EXPECT_NE(own.find("\\clbghoriz\\cltxlrtb\\clftsWidth0\\clwWidth0\\clbghoriz\\cellx4000"),
            std::string::npos);
  EXPECT_NE(own.find("\\clshdrawnil\\clshdng100"), std::string::npos);
}

TEST(TableRtf, BordersOffStyledColouredAndDiagonal) {
  cRTFRows rows;
  // A border that is switched off writes "\\brdrnone" with no width or colour. The width of 0 is
  // not written as such: the remaining borders fall back to "\\brdrw15".
  rows.Add({.BorderTop = false,
            .BorderStyle = cbs05_双边框,
            .BorderColor = clr02_蓝色,
            .BorderWidth = 0});
  cRTFRow& row = *rows.LastRow();
  row.AddCell({.BorderTop = false,
               .BorderLeftDown = true,
               .BorderLeftUp = true,
               .BorderStyle = cbs06_点线边框,
               .BorderColor = 6,
               .BorderWidth = 30});
  const std::string rtf = row.GetTextRTF();
  EXPECT_NE(rtf.find("\\trbrdrt\\brdrnone\r\n\\trbrdrl\\brdrdb\\brdrw15\\brdrcf2\r\n"),
            std::string::npos);
  EXPECT_NE(rtf.find("\\clvertalt\r\n\\clbrdrt\\brdrnone\r\n\\clbrdrl\\brdrdot\\brdrw30\\brdrcf6"
                     "\r\n"),
            std::string::npos);
  // The two diagonals follow the right border, before the shading, and use the same style, width
  // and colour as the cell's edges.
  EXPECT_NE(rtf.find("\\clbrdrr\\brdrdot\\brdrw30\\brdrcf6\r\n\\cldglu\\brdrdot\\brdrw30\\brdrcf6"
                     "\r\n\\cldgll\\brdrdot\\brdrw30\\brdrcf6\r\n\\clshdng100"),
            std::string::npos);
}

TEST(TableRtf, RowDefinitionOptionalWords) {
  cRTFRows rows;
  // Sets the options that add words to the row definition or remove them. A cell space of 0 drops
  // "\\trgaph", so "\\trrh400" is followed directly by "\\trleft-108".
  rows.Add({.IsLastRow = true,
            .CellSpace = 0,
            .Width = 9000,
            .WidthUnit = 3,
            .WidthB = 100,
            .WidthA = 200,
            .WidthAUnit = 2,
            .AutoFit = false,
            .Keep = true,
            .KeepFollow = true,
            .Alignment = ral3_居右对齐,
            .Height = 400,
            .PadLeft = 1,
            .PadRight = 2,
            .PadTop = 3,
            .PadBottom = 4});
  const std::string rtf = rows.LastRow()->GetTextRTF();
  // rfind with position 0 can match only at the start of the text, so a result of 0 means the text
  // begins with these words. Other tests use the same idiom.
  EXPECT_EQ(rtf.rfind("\\pard\\plain \\trowd\\irow0\\irowband0\\lastrow\\ts15\\trqr\\trrh400"
                      "\\trleft-108",
                      0),
            0u);
  // Each preferred width follows its unit word, and the unit of WidthB, not given here, stays at
  // the default 3. The paddings come out in the order bottom, left, right, top, hence 4, 1, 2, 3.
  EXPECT_NE(rtf.find("\\trftsWidth3\\trwWidth9000\\trftsWidthA2\\trwWidthA200\\trftsWidthB3"
                     "\\trwWidthB100\\trautofit0\\trkeep\\trkeepfollow\\trpaddb4\\trpaddl1"
                     "\\trpaddr2\\trpaddt3\\trpaddfl3"),
            std::string::npos);
}

TEST(TableRtf, CellDefinitionMergesAlignmentAndWidth) {
  // Each case gives the start of the definition: merge words come first, then the vertical
  // alignment. The unknown alignment 9 falls back to "\\clvertalt", the word for top.
  struct Case {
    AddCellArgs args;
    std::string start;
  } cases[] = {
      {{.AlignmentV = alv2_居中对齐, .MergeVStart = true}, "\\clvmgf\\clvertalc\r\n"},
      {{.AlignmentV = alv3_底端对齐, .MergeStart = true, .Merge = true},
       "\\clmgf\\clmrg\\clvertalb\r\n"},
      {{.AlignmentV = 9, .MergeV = true}, "\\clvmrg\\clvertalt\r\n"},
  };
  for (const auto& c : cases) {
    cRTFCells cells;
    cells.Add(c.args);
    EXPECT_EQ(cells.LastCell()->GetCellDefineRTF().rfind(c.start, 0), 0u) << c.start;
  }
  cRTFCells cells;
  // A right edge of 0 counts as not given, so the cell takes it from its column: 2 * 4000 = 8000.
  // The cell is rendered here without a row around it.
  cells.Add({.Col = 2, .Right = 0, .Width = 50, .WidthUnit = clt2_百分比});
  EXPECT_NE(cells.LastCell()->GetCellDefineRTF().find(
                "\\cltxlrtb\\clftsWidth2\\clwWidth50\\clshdngraw100\\cellx8000\r\n"),
            std::string::npos);
}

TEST(TableRtf, SimpleCellTextFormatting) {
  cRTFCell cell;
  cell.Alignment(alm2_居中对齐);
  cell.Bold(true);
  cell.Italic(true);
  cell.ForeColor(clr06_大红);
  // "\\fs" counts half-points, so the "\\fs28" expected below is 14 points.
  cell.FontSizeFixup(fs09_四号);
  cell.Data(2005);
  // substr(15) cuts "\\pard\\plain \\ql" off the common start, so that the centred "\\qc" can
  // stand in place of "\\ql". The number 2005 is written as its decimal digits.
  EXPECT_EQ(cell.GetCellContentRTF(),
            "\\pard\\plain \\qc" + kContentStart.substr(15) + "\\fs28\\b\\i\\cf6\r\n2005\\cell");
  // An explicit size takes precedence over the named one that is still set: 10 points become
  // "\\fs20".
  cell.FontSize(10);
  EXPECT_NE(cell.GetCellContentRTF().find(" \\fs20\\b\\i"), std::string::npos);
  // Replaces the number. Braces are escaped so that they don't open or close a group, and the
  // Chinese character becomes its two CP936 bytes, d6 and d0.
  cell.Text("{中}");
  EXPECT_NE(cell.GetCellContentRTF().find("\r\n\\{\\'d6\\'d0\\}\\cell"), std::string::npos);
}

TEST(TableRtf, RunAndParagraphInACell) {
  auto run = std::make_shared<cRTFText>();
  run->Text("r");
  cRTFCell cell;
  cell.DataType(cct1_段落);
  cell.Data(run);
  const std::string rtf = cell.GetCellContentRTF();
  // The run is rendered again here by itself and gives the same text as inside the cell, so the
  // table setting it received from the cell stays on the run.
  EXPECT_EQ(rtf, kContentStart + run->GetTextRTF() + "\\cell");
  // In a table the run states "\\intbl" and a line spacing of 0, where a default run in body text
  // writes "\\sl30".
  EXPECT_NE(rtf.find("\\ql\\intbl\\fi0\\li0\\ri0\\sb0\\sa0\\sl0\\slmult0"), std::string::npos);

  auto paragraph = std::make_shared<cRTFParagraph>();
  paragraph->AddText({.Text = "p"});
  cRTFCell pcell;
  pcell.DataType(cct1_段落);
  pcell.Data(paragraph);
  EXPECT_NE(pcell.GetCellContentRTF().find("\\intbl"), std::string::npos);
  // There are two "\\par " because this is the second rendering of the cell. Each rendering of a
  // paragraph appends a CR LF to its last run, and the check above already caused the first.
  // Adding or removing a rendering before this line changes the count.
  EXPECT_NE(pcell.GetCellContentRTF().find("p\\par \\par \\cell"), std::string::npos);
}

TEST(TableRtf, RunCollectionInACellRendersEveryRunInTheTable) {
  auto runs = std::make_shared<cRTFTexts>();
  runs->Add({.Text = "a"});
  runs->Add({.Text = "b"});
  cRTFCell cell;
  cell.DataType(cct1_段落);
  cell.Data(runs);
  // Checked before anything is rendered: handing the collection to the cell is enough to mark its
  // runs, including the last one.
  EXPECT_TRUE(runs->Item(2)->IsInTable());
  EXPECT_EQ(cell.GetCellContentRTF(), kContentStart + runs->GetTextRTF() + "\\cell");
}

// The row definition without its paragraph reset, as a nested row's properties group holds it.
std::string RowDefinitionAfterReset() {
  return kRowDefinition.substr(std::string("\\pard\\plain ").size());
}

// The content paragraph of a cell at paragraph nesting level `itap` ("\\intbl" when nested).
std::string ContentStart(int itap) {
  std::string start = kContentStart;
  // The 6 is the length of "\\itap0". Level 2, for example, gives "\\itap2" and, through the next
  // line, "\\intbl" between "\\nowidctlpar" and "\\aspalpha".
  start.replace(start.find("\\itap0"), 6, "\\itap" + std::to_string(itap));
  if (itap > 0) start.insert(start.find("\\aspalpha"), "\\intbl");
  return start;
}

// The RTF of a cell's simple text in the default format.
std::string SimpleText(const std::string& text) { return "\\fs18\\b0\\i0\r\n" + text; }

// The nested row of one cell holding `content` (its RTF), written inside a cell of a table
// at level itap - 1: its definition, the cell at level itap, the definition again inside
// the nested-table properties group, and the paragraph back at the enclosing level.
std::string NestedRow(const std::string& content, int itap) {
  // For itap 2 the content paragraph states "\\itap2" and the closing paragraph returns to
  // "\\itap1", the level of the cell around it. The final space ends that control word, so
  // whatever the outer cell writes next can follow directly.
  return kRowDefinition + kCellDefinition + ContentStart(itap) + content +
         "\\nestcell{\\*\\nesttableprops " + RowDefinitionAfterReset() + kCellDefinition +
         "\\nestrow}\\pard\\plain \\intbl\\itap" + std::to_string(itap - 1) + " ";
}

// A table of one row of one cell holding `content` (a table is marked nested).
template <class Content>
std::shared_ptr<cRTFTable> OneCellTable(const Content& content, int32_t data_type) {
  auto table = std::make_shared<cRTFTable>();
  table->AddRow();
  table->LastRow()->AddCell({.Row = 1, .DataType = data_type});
  table->LastCell()->Data(content);
  return table;
}

TEST(TableRtf, NestedTableIsWrittenInTheNestedTableForm) {
  const auto inner = OneCellTable("in", cct0_文本);
  const auto outer = OneCellTable(inner, cct3_表格);
  // The whole nested row stands where the outer cell's simple text would be. The outer cell then
  // closes with its ordinary "\\cell", since only cells at level 2 or deeper use "\\nestcell".
  EXPECT_EQ(outer->GetTextRTF(), kRowDefinition + kCellDefinition + kContentStart +
                                     NestedRow(SimpleText("in"), 2) + "\\cell" + kRowDefinition +
                                     kCellDefinition + "\\row");
  // Rendered on its own, the nested table is still at level 2.
  EXPECT_EQ(inner->GetTextRTF(), NestedRow(SimpleText("in"), 2));
}

TEST(TableRtf, TableNestedTwiceIsWrittenAtLevelThree) {
  const auto deepest = OneCellTable("deep", cct0_文本);
  const auto middle = OneCellTable(deepest, cct3_表格);
  const auto outer = OneCellTable(middle, cct3_表格);
  // Equal to NestedRow(NestedRow(SimpleText("deep"), 3), 2), but spelled out. The innermost row
  // returns to "\\itap2", the middle cell ends with "\\nestcell", and the middle row returns to
  // "\\itap1".
  const std::string middle_row = kRowDefinition + kCellDefinition + ContentStart(2) +
                                 NestedRow(SimpleText("deep"), 3) +
                                 "\\nestcell{\\*\\nesttableprops " + RowDefinitionAfterReset() +
                                 kCellDefinition + "\\nestrow}\\pard\\plain \\intbl\\itap1 ";
  EXPECT_EQ(outer->GetTextRTF(), kRowDefinition + kCellDefinition + kContentStart + middle_row +
                                     "\\cell" + kRowDefinition + kCellDefinition + "\\row");
}

// A run, paragraph or picture in a nested table's cell writes what it writes in a body
// table's cell, with the cell's level wherever it states one: "\\itap0" becomes "\\itap2",
// and a picture, which states no level elsewhere, states "\\itap2" before "\\yts15".
TEST(TableRtf, ContentOfANestedCellStatesTheCellsLevel) {
  testing_support::TempDir dir;
  // The file holds just the eight bytes of the PNG signature and no image data.
  const std::string png = dir.Write("p.png", "\x89PNG\r\n\x1a\n");
  // Returns a function that makes a run, not a run, because each case needs two separate objects,
  // one for the nested and one for the body table. The inner lambda copies args, as the reference
  // would not outlive this call.
  const auto run = [](const AddTextArgs& args) {
    return [args] {
      cRTFTexts texts;
      texts.Add(args);
      return platform::Value(std::shared_ptr<platform::Object>(texts.Item(1)));
    };
  };
  // A fresh paragraph for each table matters most here: rendering appends a CR LF to the last run,
  // so a shared one would show an extra "\\par " the second time.
  const auto paragraph = [] {
    auto p = std::make_shared<cRTFParagraph>();
    p->AddText({.Text = "a"});
    p->AddText({.Text = "b", .Bold = true});
    return platform::Value(std::shared_ptr<platform::Object>(p));
  };
  const auto picture = [&png] {
    auto p = std::make_shared<cRTFPicture>();
    p->FileName(png);
    return platform::Value(std::shared_ptr<platform::Object>(p));
  };
  struct Case {
    int32_t data_type;
    std::function<platform::Value()> make;
  } cases[] = {
      {cct1_段落, run({.Text = "body"})},
      {cct1_段落, run({.Text = "heading", .FontStyle = ft2_标题2})},
      {cct1_段落, run({.Text = "numbered", .ListType = ltp02_文本2})},
      {cct1_段落, run({.Text = "bulleted", .ListType = ltp10_符号2})},
      {cct1_段落, paragraph},
      {cct2_图片, picture},
  };
  const std::string body_prefix = kRowDefinition + kCellDefinition + kContentStart;
  const std::string body_suffix = "\\cell" + kRowDefinition + kCellDefinition + "\\row";
  for (const Case& c : cases) {
    const std::string nested =
        OneCellTable(OneCellTable(c.make(), c.data_type), cct3_表格)->GetTextRTF();
    // Rendered after the nested table: the level is back to 0.
    const std::string body = OneCellTable(c.make(), c.data_type)->GetTextRTF();
    // Must stop the test on failure, because the lengths subtracted below are valid only if both
    // ends are present.
    ASSERT_TRUE(body.starts_with(body_prefix) && body.ends_with(body_suffix)) << body;
    std::string content =
        body.substr(body_prefix.size(), body.size() - body_prefix.size() - body_suffix.size());
    // Exactly one of the two sides must be true: content that isn't a picture states "\\itap0",
    // and a picture doesn't.
    EXPECT_NE(content.find("\\itap0") != std::string::npos, c.data_type == cct2_图片);
    // The replacement is as long as the original and no longer matches, so searching on from the
    // same position moves forward and ends.
    for (std::size_t at = content.find("\\itap0"); at != std::string::npos;
         at = content.find("\\itap0", at))
      content.replace(at, 6, "\\itap2");
    // Replacing zero characters is an insertion. If "\\yts15" were missing, replace would throw
    // instead of leaving the content unchanged.
    if (c.data_type == cct2_图片) content.replace(content.find("\\yts15"), 0, "\\itap2");
    EXPECT_EQ(nested, body_prefix + NestedRow(content, 2) + body_suffix);
  }
}

TEST(TableRtf, LargeTableIsItsRowsOneAfterAnother) {
  cRTFTable table;
  for (int r = 1; r <= 200; ++r) {
    table.AddRow();
    for (int c = 0; c < 3; ++c) {
      table.LastRow()->AddCell({.Row = r});
      // r % 7 varies the text from no "x" (row 7) to six (row 6), so neighbouring rows differ and
      // a swapped or repeated row would show.
      table.LastCell()->Data(std::string(static_cast<std::size_t>(r % 7), 'x') + "科目");
    }
  }
  const std::string rtf = table.GetTextRTF();
  std::string rows;
  // Every row is rendered a second time here, so the equality also shows that rendering rows of
  // simple text again gives the same result.
  for (const auto& r : *table.Rows()) rows += r->GetTextRTF();
  EXPECT_EQ(rtf, rows);
  EXPECT_EQ(rtf.substr(rtf.size() - 4), "\\row");
}

TEST(TableRtf, EmptyRowRendersItsDefinitionTwice) {
  cRTFTable table;
  table.AddRow();
  const std::string rtf = table.GetTextRTF();
  // Without cells there is nothing between the two copies of the definition, but the row is still
  // closed.
  EXPECT_EQ(rtf, kRowDefinition + kRowDefinition + "\\row");
}

TEST(TableRtf, ContentObjectMissingFails) {
  cRTFCell cell;
  // The type promises a picture but no content is set. The failure comes when the cell is
  // rendered, not when the type is chosen.
  cell.DataType(cct2_图片);
  EXPECT_THROW(cell.GetCellContentRTF(), MemberError);
  cRTFCell with_cell;
  with_cell.DataType(cct3_表格);
  with_cell.Data(std::make_shared<cRTFCell>());  // a cell has Nested but renders nothing
  EXPECT_THROW(with_cell.GetCellContentRTF(), MemberError);
}

}  // namespace
}  // namespace kxRTF
