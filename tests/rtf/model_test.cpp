// The object model: Add defaults and their order, setters that pass values down, cell
// content by DataType, table building, and shared references.
#include <gtest/gtest.h>

#include "rtf/kxRTF.h"

namespace kxRTF {
namespace {

// The 100 and the shadow come from Add and not from cRTFText: the run made directly at the end
// reads 0 and false for the same two members.
TEST(Model, AddTextSetsItsDefaultsButARunMadeDirectlyHasNone) {
  cRTFTexts texts;
  texts.Add({.Text = "x", .FontSize = fs07_三号});
  const auto t = texts.Item(1);
  EXPECT_EQ(t->ScaleX(), 100);
  EXPECT_TRUE(t->CharShadow());
  // The FontSize argument lands in FontSizeFixup, here as 16 for fs07_三号, while FontSize itself
  // stays 0.
  EXPECT_EQ(t->FontSizeFixup(), 16);
  EXPECT_EQ(t->FontSize(), 0);
  // An explicit 0 has to win over the default of true, so Add must tell "not given" from zero.
  texts.Add({.CharShadow = 0});
  EXPECT_FALSE(texts.Item(2)->CharShadow());
  cRTFText direct;
  EXPECT_EQ(direct.ScaleX(), 0);
  EXPECT_FALSE(direct.CharShadow());
}

// PageNumber starts as true, yet Save writes no number until a footer text is set. TextRTF stays
// empty until a Save has rendered.
TEST(Model, NewDocumentHasItsPageDefaults) {
  cRTFDocument doc;
  EXPECT_TRUE(doc.PageNumber());
  EXPECT_EQ(doc.PageNumberAlign(), alm3_居右对齐);
  EXPECT_EQ(doc.PageHeadAlign(), alm2_居中对齐);
  EXPECT_EQ(doc.PageFooterAlign(), alm2_居中对齐);
  EXPECT_EQ(doc.Texts()->Count(), 0);
  EXPECT_EQ(doc.TextRTF(), "");
}

TEST(Model, ParagraphSettersOverrideEveryRunAlreadyInIt) {
  cRTFParagraph p;
  EXPECT_EQ(p.AddText({.Text = "a"}), 1);
  p.AddText({.Text = "b"});
  EXPECT_EQ(p.Count(), 2);
  // Set before the paragraph's own value, so the loop shows that 100 replaces a value the run
  // already had.
  p.LastText()->SpaceAfter(50);
  p.SpaceAfter(100);
  p.IsInTable(true);
  p.FontSizeDefault(12);
  for (const auto& t : *p.Texts()) {
    EXPECT_EQ(t->SpaceAfter(), 100);
    EXPECT_TRUE(t->IsInTable());
    EXPECT_EQ(t->FontSizeDefault(), 12);
  }
  p.AddText({.Text = "later"});
  EXPECT_EQ(p.LastText()->SpaceAfter(), 0);  // a run added later keeps its own value
  EXPECT_EQ(p.SpaceAfter(), 100);
}

// FontSizeDefault is the exception: the collection reads 14 and its run still 0, whereas the same
// setter on cRTFParagraph does reach the runs.
TEST(Model, TextsSettersPassDownExceptFontSizeDefault) {
  cRTFTexts texts;
  texts.Add({.Text = "a"});
  texts.SpaceLine(-300);
  texts.SpaceFirstLine(2);
  texts.FontSizeDefault(14);
  EXPECT_EQ(texts.Item(1)->SpaceLine(), -300);
  EXPECT_EQ(texts.Item(1)->SpaceFirstLine(), 2);
  EXPECT_EQ(texts.Item(1)->FontSizeDefault(), 0);
  EXPECT_EQ(texts.FontSizeDefault(), 14);
}

// The counts given to AddTable create nothing. RowCount answers with the stored 3 while there are
// no rows, and with the real 1 after the first AddRow.
TEST(Model, AddTableMakesNoRowsAndAddRowNumbersThem) {
  cRTFDocument doc;
  EXPECT_EQ(doc.AddTable({.RowCount = 3, .ColCount = 4}), 1);
  auto table = doc.LastTable();
  EXPECT_EQ(table->Rows()->Count(), 0);
  EXPECT_EQ(table->RowCount(), 3);
  // With no row to look into, these three throw instead of answering 0 or null.
  EXPECT_THROW(table->ColCount(), CollectionError);
  EXPECT_THROW(table->LastCell(), CollectionError);
  EXPECT_THROW(table->Cell({}), CollectionError);
  EXPECT_EQ(table->AddRow(), 1);
  EXPECT_EQ(table->RowCount(), 1);
  // Both numbers come from the position: 9 goes in and 2 comes out for the second row.
  table->AddRow({.Row = 9, .RowBand = 9});
  EXPECT_EQ(table->LastRow()->Row(), 2);
  EXPECT_EQ(table->LastRow()->RowBand(), 2);
  EXPECT_EQ(table->LastRow()->CellSpace(), 108);
  EXPECT_EQ(table->LastRow()->BorderWidth(), 15);
  EXPECT_TRUE(table->LastRow()->AutoFit());
}

// A new cell gets the row number held before the call, and the call then stores its own Row
// argument in the row. An argument therefore shows one cell later: the three cells read 5, 1 and
// 0.
TEST(Model, AddCellNumbersCellsAndTakesTheRowArgument) {
  cRTFRow row;
  row.Row(5);
  row.AddCell({.Row = 1, .Col = 7});
  EXPECT_EQ(row.LastCell()->Row(), 5);  // the row's Row before the call
  // The Col argument of 7 is ignored; the column is the cell's position in the row.
  EXPECT_EQ(row.LastCell()->Col(), 1);
  EXPECT_EQ(row.Row(), 1);
  row.AddCell();  // no Row argument: the row's Row becomes 0
  EXPECT_EQ(row.LastCell()->Row(), 1);
  EXPECT_EQ(row.Row(), 0);
  row.AddCell();
  EXPECT_EQ(row.LastCell()->Row(), 0);
  EXPECT_EQ(row.LastCell()->Col(), 3);
  EXPECT_EQ(row.ColCount(), 3);
  row.ColCount(10);  // stored only
  EXPECT_EQ(row.ColCount(), 3);
  EXPECT_EQ(row.LastCell()->CellPatPercentage(), 100);
  EXPECT_TRUE(row.LastCell()->FitText());
  EXPECT_TRUE(row.LastCell()->BorderTop());
}

// The rows have one and two cells, so the zeros must resolve to row 2, column 2 and cannot be
// mistaken for the first cell.
TEST(Model, CellWithZerosMeansLastRowAndLastColumnAndWritesThemBack) {
  cRTFTable table;
  table.AddRow();
  // Row is repeated on each AddCell because a call without it sets the row's own Row to 0.
  table.LastRow()->AddCell({.Row = 1});
  table.AddRow();
  table.LastRow()->AddCell({.Row = 2});
  table.LastRow()->AddCell({.Row = 2});
  // A named variable, because Cell writes the resolved numbers back into its argument.
  CellArgs where;
  auto cell = table.Cell(where);
  EXPECT_EQ(where.Row, 2);
  EXPECT_EQ(where.Col, 2);
  // This compares pointers: it must be the same cell, not an equal copy.
  EXPECT_EQ(cell, table.LastCell());
  EXPECT_EQ(table.Cell({.Row = 1, .Col = 1}), table.Rows()->Item(1)->Cells()->Item(1));
  EXPECT_EQ(table.ColCount(), 2);
}

// Nested has to travel two levels, from table to row to cell. Storing a table as cell content,
// tested below, ends in the same state.
TEST(Model, TableAndRowSettersPassDown) {
  cRTFTable table;
  table.AddRow();
  table.LastRow()->AddCell();
  table.Alignment(ral2_居中对齐);
  table.Nested(true);
  EXPECT_EQ(table.LastRow()->Alignment(), 2);
  EXPECT_TRUE(table.LastRow()->Nested());
  EXPECT_TRUE(table.LastCell()->Nested());
}

// DataType is set before Data because storing the object is the moment it gets marked: IsInTable
// for a run, Nested for a table and its cells.
TEST(Model, CellDataMarksContentByDataType) {
  auto run = std::make_shared<cRTFText>();
  run->Text("正文");
  cRTFCell c1;
  c1.DataType(cct1_段落);
  c1.Data(run);
  EXPECT_TRUE(run->IsInTable());
  EXPECT_EQ(c1.Data().As<cRTFText>(), run);

  auto table = std::make_shared<cRTFTable>();
  table->AddRow();
  table->LastRow()->AddCell();
  cRTFCell c3;
  c3.DataType(cct3_表格);
  c3.Data(table);
  EXPECT_TRUE(table->Nested());
  EXPECT_TRUE(table->LastCell()->Nested());

  auto pic = std::make_shared<cRTFPicture>();
  pic->FileName("a.png");
  cRTFCell c0;
  c0.Data(pic);  // DataType 0: the text form is the picture's file name
  EXPECT_EQ(c0.Text(), "a.png");
  // The number replaces the picture and stays a number, with "2005" as its text form.
  c0.Data(2005);
  EXPECT_EQ(c0.Text(), "2005");
  EXPECT_EQ(c0.Data().ToNumber(), 2005);
}

// The check comes before the store. With DataType 0 the table and the paragraph have no text form
// to offer, with cct1_段落 a plain string is refused, and with cct3_表格 a run is. After four throws
// the cell still reads "old".
TEST(Model, CellDataFailuresKeepTheOldContent) {
  cRTFCell cell;
  cell.Data("old");
  EXPECT_THROW(cell.Data(std::make_shared<cRTFTable>()), MemberError);  // no default member
  EXPECT_THROW(cell.Data(std::make_shared<cRTFParagraph>()), MemberError);
  EXPECT_EQ(cell.Data().ToText(), "old");
  EXPECT_EQ(cell.Text(), "old");
  cell.DataType(cct1_段落);
  EXPECT_THROW(cell.Data("text"), MemberError);  // needs an object
  cell.DataType(cct3_表格);
  EXPECT_THROW(cell.Data(std::make_shared<cRTFText>()), MemberError);
  EXPECT_EQ(cell.Data().ToText(), "old");
}

// DataType does not look back at content already stored, so the reverse order leaves the run
// without its table mark.
TEST(Model, DataTypeSetAfterDataLeavesTheObjectUnmarked) {
  auto run = std::make_shared<cRTFText>();
  cRTFCell cell;
  cell.Data(run);
  cell.DataType(cct1_段落);
  EXPECT_FALSE(run->IsInTable());
}

TEST(Model, CellAlignmentReachesTheContentObject) {
  auto pic = std::make_shared<cRTFPicture>();
  cRTFCell cell;
  cell.DataType(cct2_图片);
  EXPECT_THROW(cell.Alignment(2), MemberError);  // no picture stored yet
  cell.Data(pic);
  cell.Alignment(alm3_居右对齐);
  EXPECT_EQ(pic->Alignment(), 3);
  EXPECT_EQ(cell.Alignment(), 3);

  auto run = std::make_shared<cRTFText>();
  cRTFCell text_cell;
  text_cell.Data(run);
  text_cell.Alignment(alm2_居中对齐);
  EXPECT_EQ(run->Alignment(), 2);

  cRTFCell para_cell;
  // The cell has no content yet and DataType 0, so this succeeds and gives the value that the
  // failing call below must leave alone.
  para_cell.Alignment(1);
  para_cell.DataType(cct1_段落);
  para_cell.Data(std::make_shared<cRTFParagraph>());
  // The paragraph cannot take the alignment, and the cell's own value must not change to 2 on the
  // way.
  EXPECT_THROW(para_cell.Alignment(2), MemberError);
  EXPECT_EQ(para_cell.Alignment(), 1);
}

// The sign is forced and not flipped: 5 and -5 both end as -5, so a value read back can be set
// again.
TEST(Model, PicIdIsStoredNegative) {
  cRTFPicture p;
  p.PicID(5);
  EXPECT_EQ(p.PicID(), -5);
  p.PicID(-5);
  EXPECT_EQ(p.PicID(), -5);
}

TEST(Model, PicturesAddSetsEveryArgument) {
  cRTFPictures pictures;
  pictures.Add({.FileName = "p.jpg", .Width = 10, .Height = 20, .Alignment = 2, .CropTop = 3});
  auto p = pictures.LastPicture();
  EXPECT_EQ(p->FileName(), "p.jpg");
  EXPECT_EQ(p->Height(), 20);
  // ScaleY, WidthOld and SingleLine were not passed; these values are Add's defaults.
  EXPECT_EQ(p->ScaleY(), 100);
  EXPECT_EQ(p->CropTop(), 3);
  EXPECT_EQ(p->WidthOld(), 100);
  EXPECT_TRUE(p->SingleLine());
  EXPECT_EQ(p->Alignment(), 2);
}

TEST(Model, ElementsAreSharedByEveryHolder) {
  cRTFDocument doc;
  doc.AddText({.Text = "a"});
  auto kept = doc.LastText();
  // The change goes in through the index and is read through the pointer taken earlier, so both
  // must be the same run.
  doc.Texts()->Item(1)->Bold(true);
  EXPECT_TRUE(kept->Bold());
  auto other = std::make_shared<cRTFTexts>();
  doc.Texts(other);
  EXPECT_EQ(doc.Texts(), other);
  EXPECT_THROW(doc.Texts(nullptr), MemberError);
}

}  // namespace
}  // namespace kxRTF
