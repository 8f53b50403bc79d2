/*
 * Builds a set of sample RTF documents and pairs each with what should be found in it once it is
 * opened and converted to OpenDocument terms. Each builder fills an empty cRTFDocument through the
 * kxRTF calls, and GoldenDocuments() lists the builders by name with their expected texts,
 * attributes, counts and page settings. A builder and its entry in that list belong together: a
 * change to a text, size or colour in one usually needs the same change in the other. Many
 * builders add an element and then refine it through the Last... calls, so the order of their
 * calls matters.
 */
#include "golden_documents.h"

#include "bench/chart_report.h"

namespace kxrtf_test {
namespace {

using namespace kxRTF;

// Gives nearly every run one format of its own, so that a lost format can be traced to its run. A
// paragraph ends only where a text holds \r\n, so everything up to the highlighted run is a single
// paragraph; that is why the expected texts run across several runs, such as "上标下标 初号大字".
void RunFormatting(cRTFDocument& d) {
  d.AddText({.Text = "普通文字 plain ", .FontSize = fs10_小四});
  d.AddText({.Text = "粗体 bold ", .Bold = true});
  d.AddText({.Text = "斜体 italic ", .Italic = true});
  d.AddText({.Text = "红色 red ", .ForeColor = clr06_大红});
  d.AddText(
      {.Text = "下划线 underline ", .UnderLineType = udl01_连续线, .UnderLineColor = clr02_蓝色});
  d.AddText({.Text = "波浪线 wave ", .UnderLineType = udl17_波浪线});
  d.AddText({.Text = "删除线 strike ", .Strike = true});
  d.AddText({.Text = "双删除线 double ", .StrikeD = true});
  // A raised run that another run of the same paragraph follows: its text must stay.
  d.AddText({.Text = "上标", .SuperChar = true});
  d.AddText({.Text = "下标 ", .SubChar = true});
  d.AddText({.Text = "初号大字 ", .FontSize = fs01_初号});
  d.AddText({.Text = "黑体字 ", .FontSize = fs09_四号});
  // Applies to the run added just before; an AddText put between the two lines would give the font
  // to the wrong run.
  d.LastText()->FontName("黑体");
  d.AddText({.Text = "加宽 expanded ", .Expand = 40});
  d.AddText({.Text = "缩放 scaled ", .ScaleX = 150});
  d.AddText({.Text = "浮雕 embossed ", .Embo = emb1_浮雕效果});
  d.AddText({.Text = "阴影 shadow ", .Shadow = true});
  d.AddText({.Text = "空心 outline ", .OutLine = true});
  d.AddText({.Text = "边框 border ", .CharBorder = true});
  d.AddText({.Text = "底纹 shaded ",
             .CharPatForeColor = clr04_绿色,
             .CharPatBackColor = clr07_黄色,
             .PatType = ptt03_下斜线});
  d.AddText({.Text = "突出显示 highlight\r\n", .Highlight = true, .HighlightColor = clr07_黄色});
  d.AddText({.Text = "居中的一段\r\n", .Alignment = alm2_居中对齐});
  d.AddText({.Text = "右对齐的一段\r\n", .Alignment = alm3_居右对齐});
}

// The expected attributes tie outline levels 1, 2 and 3 to the paragraph styles P1, P2 and P3, so
// keep the headings first and in this order.
void Headings(cRTFDocument& d) {
  d.AddText({.Text = "第一章 总则\r\n", .FontStyle = ft1_标题1});
  d.AddText({.Text = "第一节 会计科目\r\n", .FontStyle = ft2_标题2});
  d.AddText({.Text = "一、资产类科目\r\n", .FontStyle = ft3_标题3});
  d.AddText({.Text = "资产类科目按流动性排列。\r\n"});
}

void Lists(cRTFDocument& d) {
  d.AddText({.Text = "编号列表：\r\n"});
  d.AddText({.Text = "资产类\r\n", .ListType = ltp01_文本1});
  d.AddText({.Text = "流动资产\r\n", .ListType = ltp02_文本2});
  d.AddText({.Text = "库存现金\r\n", .ListType = ltp03_文本3});
  // Goes back to level 1 after levels 2 and 3, so the outer list has to continue after the nested
  // ones.
  d.AddText({.Text = "负债类\r\n", .ListType = ltp01_文本1});
  d.AddText({.Text = "符号列表：\r\n"});
  d.AddText({.Text = "借方\r\n", .ListType = ltp09_符号1});
  d.AddText({.Text = "贷方\r\n", .ListType = ltp10_符号2});
  d.AddText({.Text = "余额\r\n", .ListType = ltp11_符号3});
}

void Paragraphs(cRTFDocument& d) {
  d.SpaceAfter(120);
  // Lengths are in twips, 1440 to the inch: the positive SpaceLine of 360 is a minimum line
  // height, expected as 0.25in. SpaceFirstLine counts characters instead: 2 of them are expected
  // as 0.2917in, or 420 twips.
  d.AddParagraph({.SpaceBefore = 240, .SpaceLine = 360, .SpaceFirstLine = 2});
  const auto p = d.LastParagraph();
  p->AddText({.Text = "本段首行缩进两个字符，"});
  p->AddText({.Text = "段中有粗体，", .Bold = true});
  p->AddText({.Text = "并以段落标记结束。"});
  // A negative SpaceLine means an exact height: 300 / 1440 gives the expected fo:line-height of
  // 0.2083in.
  d.AddParagraph({.SpaceLine = -300, .FontSizeDefault = 14});
  d.LastParagraph()->AddText({.Text = "固定行距的第二段。"});
}

// A table of `texts`, `cols` cells to a row, every row made with `row_args`.
std::shared_ptr<cRTFTable> AddSmallTable(cRTFDocument& d, const std::vector<std::string>& texts,
                                         int cols, const AddRowArgs& row_args) {
  // The division drops an incomplete last row, so the size of texts should be a multiple of cols:
  // 9 texts in 3 columns give 3 rows.
  const int rows = static_cast<int>(texts.size()) / cols;
  d.AddTable({.RowCount = rows, .ColCount = cols});
  const auto t = d.LastTable();
  for (int r = 1; r <= rows; ++r) {
    t->AddRow(row_args);
    for (int c = 1; c <= cols; ++c) {
      // Right is the cell's right edge measured from the table's start, not its width: three
      // columns end at 2400, 4800 and 7200.
      t->LastRow()->AddCell({.Row = r, .Col = c, .Right = c * 2400});
      // Turns the 1-based row and column into a 0-based index: row 2, column 3 of 3 gives 1 * 3 +
      // 3 - 1 = 5, the sixth text.
      t->LastCell()->Data(texts[(r - 1) * cols + c - 1]);
    }
  }
  // The document already holds this table; callers use the pointer to go on changing its rows and
  // cells.
  return t;
}

void TableBordersAndShading(cRTFDocument& d) {
  const auto t = AddSmallTable(
      d, {"科目编码", "科目名称", "余额", "1001", "库存现金", "2005", "1002", "银行存款", "380000"},
      3, {.BorderStyle = cbs05_双边框, .BorderColor = clr09_深蓝, .BorderWidth = 30});
  const auto head = t->Rows()->Item(1);
  head->PatType(ptt01_横线);
  head->PatBackColor(clr16_浅灰);
  for (int c = 1; c <= 3; ++c) head->Cells()->Item(c)->Bold(true);
  // The cell's own border settings must win over those of its row: a dashed red border is expected
  // here, though the row asks for a double dark blue one.
  const auto corner = t->Rows()->Item(3)->Cells()->Item(3);
  corner->CellPatType(ptt05_网格线);
  corner->CellPatForeColor(clr06_大红);
  corner->CellPatBackColor(clr07_黄色);
  corner->BorderStyle(cbs07_虚线边框);
  corner->BorderColor(clr06_大红);
  t->Rows()->Item(2)->Cells()->Item(1)->BorderLeftDown(true);
}

// A merged cell stays in its row, with an empty text, and is marked as a continuation: MergeStart
// then Merge across columns, MergeVStart then MergeV down rows. Each pair here should come out as
// a span of 2.
void TableMergedCells(cRTFDocument& d) {
  const auto t = AddSmallTable(
      d, {"合并两列的表头", "", "右上", "纵向合并", "中", "右", "", "下中", "右下"}, 3, {});
  t->Rows()->Item(1)->Cells()->Item(1)->MergeStart(true);
  t->Rows()->Item(1)->Cells()->Item(2)->Merge(true);
  t->Rows()->Item(2)->Cells()->Item(1)->MergeVStart(true);
  t->Rows()->Item(3)->Cells()->Item(1)->MergeV(true);
}

// A table nested in a cell: simple text, a run and a picture in its cells.
void TableNested(cRTFDocument& d) {
  // Made on its own rather than with AddTable, since it belongs to a cell and not to the document
  // body.
  auto inner = std::make_shared<cRTFTable>();
  for (int r = 1; r <= 2; ++r) {
    inner->AddRow();
    for (int c = 1; c <= 2; ++c) {
      inner->LastRow()->AddCell({.Row = r, .Col = c, .Right = c * 1200});
      inner->LastCell()->Data("内" + std::to_string(r) + std::to_string(c));
    }
  }
  // Replaces the plain text the loop left in row 2, column 2 with an italic run of the same
  // wording, so the expected text "内22" does not change.
  auto inner_run = std::make_shared<cRTFText>();
  inner_run->Text("内22");
  inner_run->Italic(true);
  inner->LastCell()->DataType(cct1_段落);
  inner->LastCell()->Data(inner_run);
  auto picture = std::make_shared<cRTFPicture>();
  picture->FileName(FixturePath("picture.png"));
  picture->Width(450);
  picture->Height(300);
  // Only the second inner row gets a third cell, so the inner rows differ in length.
  inner->LastRow()->AddCell({.Row = 2, .Col = 3, .DataType = cct2_图片, .Right = 3600});
  inner->LastCell()->Data(picture);
  d.AddTable({.RowCount = 1, .ColCount = 3});
  const auto outer = d.LastTable();
  outer->AddRow();
  const auto row = outer->LastRow();
  row->AddCell({.Row = 1, .Col = 1, .Right = 3000});
  row->LastCell()->Data("外层单元格");
  // DataType has to match what Data is given: cct3_表格 for a table, cct2_图片 for a picture, cct1_段落
  // for a run. The first cell names no type and takes a plain string.
  row->AddCell({.Row = 1, .Col = 2, .DataType = cct3_表格, .Right = 6000});
  row->LastCell()->Data(inner);
  row->AddCell({.Row = 1, .Col = 3, .DataType = cct1_段落, .Right = 9000});
  auto run = std::make_shared<cRTFText>();
  run->Text("单元格中的文字");
  run->Bold(true);
  row->LastCell()->Data(run);
}

// Adds nine files, one after another, and then the PNG again at a larger size, which makes the 10
// images expected. The caption before each picture shows in the output which file it came from.
void Pictures(cRTFDocument& d) {
  for (const char* name :
       {"picture.png", "baseline-c0.jpg", "progressive-c2.jpg", "tables-before-frame-c4-c0.jpg",
        "picture.gif", "picture.bmp", "little-endian.tif", "big-endian.tif", "picture.psd"}) {
    d.AddText({.Text = std::string("图片 ") + name + "\r\n"});
    d.AddPicture({.FileName = FixturePath(name)});
  }
  d.AddText({.Text = "放大一倍：\r\n"});
  // Twice the 450 by 300 that the table builders give the same file.
  d.AddPicture({.FileName = FixturePath("picture.png"),
                .Width = 900,
                .Height = 600,
                .Alignment = alm2_居中对齐});
}

void PictureInTable(cRTFDocument& d) {
  auto picture = std::make_shared<cRTFPicture>();
  picture->FileName(FixturePath("picture.png"));
  picture->Width(450);
  picture->Height(300);
  picture->WidthOld(450);
  picture->HeightOld(300);
  // No counts are given here, and the cells below have no right edge, so the table depends on the
  // defaults.
  d.AddTable({});
  const auto t = d.LastTable();
  t->AddRow();
  t->LastRow()->AddCell({.Row = 1, .Col = 1});
  t->LastCell()->Data("表中图片");
  t->LastRow()->AddCell({.Row = 1, .Col = 2, .DataType = cct2_图片});
  t->LastCell()->Data(picture);
}

// Header, footer and page number are settings of the document, not body text, so they are expected
// in fields of their own and only the last line appears among the texts.
void HeaderFooterPageNumber(cRTFDocument& d) {
  d.PageHead("报表页眉");
  d.PageHeadAlign(alm1_左端对齐);
  d.PageFooter("页脚文字");
  d.PageNumber(true);
  d.PageNumberAlign(alm2_居中对齐);
  d.Caption("科目报表");
  d.AddText({.Text = "正文第一页。\r\n"});
}

void PageBorder(cRTFDocument& d) {
  d.PageBorderStyle(cbs05_双边框);
  d.PageBorderColor(clr06_大红);
  d.PageBorderWidth(30);
  // 240 twips are 240 / 1440 = 0.1667in, expected as a padding of 0.1665in after rounding.
  d.PageBorderSpace(240);
  d.AddText({.Text = "有页面边框的文档。\r\n"});
}

void PageBorderArt(cRTFDocument& d) {
  d.PageBorderArt(12);
  d.AddText({.Text = "艺术型页面边框。\r\n"});
}

// Returns a builder instead of being one, so one function serves every paper case. The lambda must
// capture by value, because it runs after Paper() has returned. With width and height left at 0
// the size code decides the page; when they are given they win, as in the case with pps4_A3 and
// 16838 by 11906, which expects exactly those numbers.
std::function<void(cRTFDocument&)> Paper(int32_t size, int32_t width = 0, int32_t height = 0) {
  return [=](cRTFDocument& d) {
    d.PaperSize(size);
    d.PaperWidth(width);
    d.PaperHeight(height);
    // The margins in inches: 1000 / 1440 is about 0.694 and 800 / 1440 about 0.556, which the
    // expected attributes hold up to rounding.
    d.MarginLeft(1000);
    d.MarginTop(800);
    d.AddText({.Text = "纸张大小。\r\n"});
  };
}

}  // namespace

// KJKM_SOURCE_DIR must be a string literal, since it is joined to the path at compile time.
std::string GoldenDir() { return KJKM_SOURCE_DIR "/tests/rtf/golden"; }
std::string FixturePath(const std::string& name) {
  return KJKM_SOURCE_DIR "/tests/rtf/fixtures/" + name;
}

// Both tables are built on the first call and kept; kMargins comes first because the paper entries
// copy it.
const std::vector<GoldenDocument>& GoldenDocuments() {
  // The margins Paper() sets: left 1000 and top 800 twips.
  static const std::vector<std::string> kMargins = {"fo:margin-left=\"0.6945in\"",
                                                    "fo:margin-top=\"0.5555in\""};
  // Each entry is a name, a builder and the expectations. The designated initializers must follow
  // the order in which the fields are declared, and a field left out keeps its default. A text
  // ending in \n also expects the paragraph to end there.
  static const std::vector<GoldenDocument> docs = {
      {"empty_document", [](cRTFDocument&) {}, {}},
      {"run_formatting",
       RunFormatting,
       {.texts = {"普通文字 plain 粗体 bold 斜体 italic 红色 red",
                  "双删除线 double 上标下标 初号大字", "黑体字 加宽 expanded",
                  "底纹 shaded 突出显示 highlight\n", "居中的一段\n", "右对齐的一段\n"},
        .attributes =
            {"fo:font-weight=\"bold\"", "fo:font-style=\"italic\"", "fo:color=\"#ff0000\"",
             "style:text-underline-style=\"solid\"", "style:text-underline-style=\"wave\"",
             "style:text-line-through-style=\"solid\"", "style:text-line-through-type=\"double\"",
             "style:text-position=\"super 58%\"", "style:text-position=\"sub 58%\"",
             "fo:font-size=\"42pt\"", "fo:font-size=\"12pt\"", "style:font-name-asian=\"黑体\"",
             "style:text-scale=\"150%\"", "fo:letter-spacing=", "style:text-outline=\"true\"",
             "fo:text-shadow=\"1pt 1pt\"", "fo:background-color=\"#ffff00\"",
             "fo:text-align=\"center\"", "fo:text-align=\"end\""}}},
      {"headings",
       Headings,
       {.texts = {"第一章 总则", "第一节 会计科目", "一、资产类科目", "资产类科目按流动性排列。"},
        .attributes = {"<text:h text:style-name=\"P1\" text:outline-level=\"1\">第一章 总则",
                       "<text:h text:style-name=\"P2\" text:outline-level=\"2\">第一节 会计科目",
                       "<text:h text:style-name=\"P3\" text:outline-level=\"3\">一、资产类科目"}}},
      {"lists_numbered_and_bulleted",
       Lists,
       {.texts = {"编号列表：", "资产类", "流动资产", "库存现金", "负债类", "符号列表：", "借方",
                  "贷方", "余额"},
        .attributes = {"<text:list text:style-name=", "style:num-format=\"1\"",
                       "style:num-format=\"I\"", "text:bullet-char=\"\uF06C\"",
                       "text:bullet-char=\"\uF06E\"", "text:bullet-char=\"\uF075\""}}},
      {"paragraphs_with_spacing",
       Paragraphs,
       {.texts = {"本段首行缩进两个字符，段中有粗体，并以段落标记结束。\n", "固定行距的第二段。\n"},
        .attributes = {"fo:text-indent=\"0.2917in\"", "style:line-height-at-least=\"0.25in\"",
                       "fo:line-height=\"0.2083in\""}}},
      {"table_borders_and_shading",
       TableBordersAndShading,
       {.texts = {"科目编码", "科目名称", "余额", "1001", "库存现金", "2005", "银行存款"},
        .attributes = {"fo:border=\"0.75pt dashed #ff0000\"", "fo:border=\"0.75pt solid #000000\"",
                       "fo:background-color=\"#b6b6b6\""},
        .tables = 1}},
      {"table_merged_cells",
       TableMergedCells,
       {.texts = {"合并两列的表头", "右上", "纵向合并", "下中", "右下"},
        .attributes = {"table:number-columns-spanned=\"2\"", "table:number-rows-spanned=\"2\"",
                       "<table:covered-table-cell"},
        .tables = 1}},
      {"table_nested",
       TableNested,
       {.texts = {"外层单元格", "内11", "内12", "内21", "内22", "单元格中的文字"},
        .tables = 2,
        .nested_tables = 1,
        .images = 1}},
      {"pictures_of_each_format",
       Pictures,
       {.texts = {"图片 picture.png", "图片 baseline-c0.jpg", "图片 picture.psd", "放大一倍："},
        .images = 10}},
      {"picture_in_table_cell", PictureInTable, {.texts = {"表中图片"}, .tables = 1, .images = 1}},
      {"header_footer_page_number",
       HeaderFooterPageNumber,
       {.texts = {"正文第一页。"},
        .header = "报表页眉",
        .footer = "页脚文字",
        .page_number = true}},
      {"page_border",
       PageBorder,
       {.texts = {"有页面边框的文档。"},
        .attributes = {"fo:border=\"4.51pt double #ff0000\"", "fo:padding=\"0.1665in\""},
        .page_border = true}},
      // LibreOffice has no art borders: it opens the document without one.
      {"page_border_art", PageBorderArt, {.texts = {"艺术型页面边框。"}}},
      {"paper_a3",
       Paper(pps4_A3),
       {.texts = {"纸张大小。"},
        .attributes = kMargins,
        .paper_width = 16840,
        .paper_height = 23814}},
      {"paper_letter",
       Paper(pps1_Letter),
       {.texts = {"纸张大小。"},
        .attributes = kMargins,
        .paper_width = 12242,
        .paper_height = 15842}},
      {"paper_b5",
       Paper(pps8_B5),
       {.texts = {"纸张大小。"},
        .attributes = kMargins,
        .paper_width = 10319,
        .paper_height = 14572}},
      {"paper_width_and_height",
       Paper(pps4_A3, 16838, 11906),
       {.texts = {"纸张大小。"},
        .attributes = kMargins,
        .paper_width = 16838,
        .paper_height = 11906}},
      {"chart_of_accounts_report",
       [](cRTFDocument& d) { kjkm_bench::BuildChartReport(d, 12); },
       {.texts = {"会计科目表", "科目编码", "科目名称", "余额方向", "库存现金—明细科目1",
                  "主营业务收入—明细科目12", "共 12 个科目"},
        .tables = 1,
        .header = "会计科目表",
        .footer = "某某有限公司 财务部",
        .page_number = true}},
  };
  // The table lives until the program ends, so callers may keep references to its entries.
  return docs;
}

}  // namespace kxrtf_test
