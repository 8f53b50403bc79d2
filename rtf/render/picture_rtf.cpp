// RTF of pictures, and the sizing the document does when a picture is added.
#include <cmath>

#include "platform/Screen.h"
#include "rtf/model/document.h"
#include "rtf/model/picture.h"
#include "rtf/render/hex.h"
#include "rtf/render/image_size.h"
#include "rtf/render/nesting.h"
#include "rtf/render/rtf_text.h"
#include "rtf/render/words.h"

namespace kxRTF {
namespace {

// Drops negative numbers as well as 0, unlike AppendWordIfSet.
void AppendIfPositive(std::string& out, std::string_view word, int32_t n) {
  if (n > 0) AppendWord(out, word, n);
}

}  // namespace

// Writes the paragraph's formatting, then a group holding the whole file as digits. A file that
// cannot be read, or is empty, throws to the caller with out unchanged.
void cRTFPicture::AppendTextRTF(std::string& out) const {
  const HexText hex = FileToHex(FileName());  // first: a failure writes nothing
  out += "\\pard\\plain ";
  out += words::Alignment(Alignment());
  out += " \\li0\\ri0\\nowidctlpar";
  if (IsInTable()) out += "\\intbl";
  out += "\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0";
  // In a nested table's cell the picture states the cell's nesting level; elsewhere it
  // states none.
  AppendWordIfSet(out, "\\itap", render::ParagraphNesting());
  out +=
      "\\yts15 \\fs18\\lang1033\\langfe2052"
      "\\kerning2\\loch\\af0\\hich\\af0\\dbch\\af13\\cgrid\\langnp1033\\langfenp2052 ";
  out += "{\\*\\shppict{\\pict";
  AppendIfPositive(out, "\\picscalex", ScaleX());
  AppendIfPositive(out, "\\picscaley", ScaleY());
  AppendIfPositive(out, "\\piccropl", CropLeft());
  AppendIfPositive(out, "\\piccropr", CropRight());
  AppendIfPositive(out, "\\piccropt", CropTop());
  AppendIfPositive(out, "\\piccropb", CropBottom());
  // The goal words carry the wanted size, the two after them the natural size that AddPicture
  // measured.
  AppendIfPositive(out, "\\pichgoal", Height());
  AppendIfPositive(out, "\\picwgoal", Width());
  AppendIfPositive(out, "\\pich", HeightOld());
  AppendIfPositive(out, "\\picw", WidthOld());
  // The closing space ends the control word, so that the digits after it are not taken for part of
  // it.
  out += "\\jpegblip ";
  out += hex.Text();
  out += "}}";
  // Inside a table the cell's own end mark closes the paragraph, so a \par here would add an empty
  // one.
  if (SingleLine() && !IsInTable()) out += "\\par ";
}

std::string cRTFPicture::GetTextRTF() const {
  std::string out;
  AppendTextRTF(out);
  return out;
}

// Measures the file, settles the size, stores the picture and lists it as a node. The caller's
// args are changed: a Width or Height of 0 is replaced by the natural size.
int32_t cRTFDocument::AddPicture(AddPictureArgs& args) {
  const ImageSize pixels = GetImageSize(args.FileName);
  const auto& screen = platform::Screen();
  // Pixels become twips, rounded to the nearest: 640 pixels at 15 twips each give 9600. An
  // unreadable or unknown file counts as 0 x 0 and is still added; its zero sizes then write no
  // size words.
  const auto natural_width = static_cast<int32_t>(
      std::lround(static_cast<double>(pixels.Width) * screen.TwipsPerPixelX()));
  const auto natural_height = static_cast<int32_t>(
      std::lround(static_cast<double>(pixels.Height) * screen.TwipsPerPixelY()));
  // Each side is filled in by itself, so proportions are not kept: with Width given as 4800, a 640
  // x 480 picture at 15 twips per pixel still gets Height 7200.
  if (args.Width == 0) args.Width = natural_width;
  if (args.Height == 0) args.Height = natural_height;
  const int32_t k = Pictures_->Add({.FileName = args.FileName,
                                    .Width = args.Width,
                                    .Height = args.Height,
                                    .Alignment = args.Alignment,
                                    .sKey = args.sKey,
                                    .ScaleX = args.ScaleX,
                                    .ScaleY = args.ScaleY,
                                    .CropLeft = args.CropLeft,
                                    .CropRight = args.CropRight,
                                    .CropTop = args.CropTop,
                                    .CropBottom = args.CropBottom,
                                    .WidthOld = natural_width,
                                    .HeightOld = natural_height,
                                    .PicType = args.PicType,
                                    .SingleLine = args.AddCRLF});
  // RenderNodes writes only what the node list names, in list order, so this entry gives the
  // picture its place in the text.
  NodeList_->Add(k, kNodePicture);
  return k;
}

}  // namespace kxRTF
