// Pictures: sizing when added through the document, the picture group, and failures.
#include <gtest/gtest.h>

#include <string>

#include "platform/Screen.h"
#include "rtf/kxRTF.h"
#include "rtf/render/hex.h"
#include "support/temp_dir.h"

namespace kxRTF {
namespace {

using testing_support::TempDir;

// The first 24 bytes of a PNG of width x height pixels.
std::string PngHeader(int width, int height) {
  // A PNG starts with this 8-byte signature; width and height are big-endian 32-bit numbers at
  // offsets 16 and 20. Only their low two bytes are filled, so 300 becomes 01 2C and sizes up to
  // 65535 fit.
  std::string b = "\x89PNG\r\n\x1a\n";
  // The chunk length and name stay zero, so this serves a reader that looks at the size fields but
  // not one that checks the chunk.
  b.resize(24, '\0');
  b[18] = static_cast<char>(width >> 8);
  b[19] = static_cast<char>(width & 0xFF);
  b[22] = static_cast<char>(height >> 8);
  b[23] = static_cast<char>(height & 0xFF);
  return b;
}

// The first 15 characters end with the alignment word \ql; a test for another alignment cuts them
// off and puts its own in front.
const std::string kPictureStart =
    "\\pard\\plain \\ql \\li0\\ri0\\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\rin0"
    "\\lin0\\yts15 \\fs18\\lang1033\\langfe2052\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13"
    "\\cgrid\\langnp1033\\langfenp2052 {\\*\\shppict{\\pict";

TEST(PictureRtf, AddPictureMeasuresAndWritesTheSizeBack) {
  TempDir dir;
  const std::string png = dir.Write("p.png", PngHeader(300, 200));
  cRTFDocument doc;
  // Width and Height are left out, so they are measured and written back here. The two 1s must be
  // overwritten by the measured size.
  AddPictureArgs args{.FileName = png, .WidthOld = 1, .HeightOld = 1};
  EXPECT_EQ(doc.AddPicture(args), 1);
  // At 15 twips per pixel, 300 pixels give 4500 and 200 give 3000.
  EXPECT_EQ(args.Width, 4500);
  EXPECT_EQ(args.Height, 3000);
  const auto p = doc.LastPicture();
  EXPECT_EQ(p->Width(), 4500);
  EXPECT_EQ(p->Height(), 3000);
  EXPECT_EQ(p->WidthOld(), 4500);
  EXPECT_EQ(p->HeightOld(), 3000);
  EXPECT_EQ(p->GetTextRTF(), kPictureStart +
                                 "\\picscalex100\\picscaley100\\pichgoal3000\\picwgoal4500"
                                 "\\pich3000\\picw4500\\jpegblip " +
                                 std::string(FileToHex(png).Text()) + "}}\\par ");
}

TEST(PictureRtf, GivenSizeStaysAndTheScreenDecidesTwips) {
  TempDir dir;
  const std::string png = dir.Write("p.png", PngHeader(10, 20));
  // The last two numbers are twips per pixel across and down. They differ so that swapped axes
  // would show: 10 pixels give 120 across, 20 give 400 down.
  platform::ScreenInfo screen(800, 600, 12, 20);
  platform::ScopedService<platform::ScreenInfo> use(screen);
  cRTFDocument doc;
  AddPictureArgs args{.FileName = png, .Width = 77, .AddCRLF = false};
  doc.AddPicture(args);
  // The given width is kept, while WidthOld still takes the measured 120.
  EXPECT_EQ(args.Width, 77);
  EXPECT_EQ(args.Height, 400);
  EXPECT_EQ(doc.LastPicture()->WidthOld(), 120);
  EXPECT_FALSE(doc.LastPicture()->SingleLine());
}

// An unreadable file measures as 0 and the add goes through; the failure comes when rendering
// needs its bytes.
TEST(PictureRtf, MissingFileAddsAtZeroButFailsToRender) {
  cRTFDocument doc;
  AddPictureArgs args{.FileName = "/nonexistent/x.jpg"};
  doc.AddPicture(args);
  EXPECT_EQ(args.Width, 0);
  EXPECT_EQ(doc.LastPicture()->HeightOld(), 0);
  EXPECT_ANY_THROW(doc.LastPicture()->GetTextRTF());
}

TEST(PictureRtf, OnlyPositiveValuesAreWrittenAndTableOrSingleLineDecideThePar) {
  TempDir dir;
  // Three bytes are enough because a picture made directly is not measured; they come out as the
  // hex digits 474946.
  const std::string gif = dir.Write("g.gif", "GIF");
  cRTFPicture p;
  p.FileName(gif);
  // Dropped for being negative. The scales and sizes are absent too, as they are 0 in a picture
  // made directly.
  p.CropLeft(-10);
  p.CropRight(5);
  p.CropTop(6);
  p.CropBottom(7);
  p.Alignment(alm2_居中对齐);
  EXPECT_EQ(p.GetTextRTF(), "\\pard\\plain \\qc" + kPictureStart.substr(15) +
                                "\\piccropr5\\piccropt6\\piccropb7\\jpegblip 474946}}");
  p.SingleLine(true);
  EXPECT_EQ(p.GetTextRTF().substr(p.GetTextRTF().size() - 7), "}}\\par ");
  // Being in a table outranks SingleLine: \intbl appears and the \par goes.
  p.IsInTable(true);
  const std::string in_table = p.GetTextRTF();
  EXPECT_NE(in_table.find("\\nowidctlpar\\intbl\\aspalpha"), std::string::npos);
  EXPECT_EQ(in_table.substr(in_table.size() - 2), "}}");
}

TEST(PictureRtf, PictureInACell) {
  TempDir dir;
  auto pic = std::make_shared<cRTFPicture>();
  pic->FileName(dir.Write("b.bmp", "BM"));
  // Set on purpose, so that \cell right after the braces shows the cell suppressing the \par.
  pic->SingleLine(true);
  cRTFCell cell;
  cell.DataType(cct2_图片);
  cell.Data(pic);
  EXPECT_TRUE(pic->IsInTable());
  const std::string rtf = cell.GetCellContentRTF();
  EXPECT_NE(rtf.find("\\jpegblip 424D}}\\cell"), std::string::npos);
}

}  // namespace
}  // namespace kxRTF
