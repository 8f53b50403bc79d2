#include "rtf/model/picture.h"

namespace kxRTF {

void cRTFPicture::PicID(int32_t value) {
  // The most negative value has no positive counterpart and is kept as it is.
  PicID_ = value < 0 ? value : -value;
}

int32_t cRTFPictures::Add(const AddPicturesArgs& a) {
  auto p = std::make_shared<cRTFPicture>();
  p->FileName(a.FileName);
  p->ScaleX(a.ScaleX);
  p->ScaleY(a.ScaleY);
  p->CropLeft(a.CropLeft);
  p->CropRight(a.CropRight);
  p->CropTop(a.CropTop);
  p->CropBottom(a.CropBottom);
  p->Width(a.Width);
  p->Height(a.Height);
  p->WidthOld(a.WidthOld);
  p->HeightOld(a.HeightOld);
  p->PicType(a.PicType);
  p->SingleLine(a.SingleLine);
  p->Alignment(a.Alignment);
  return Append(std::move(p), a.sKey);
}

}  // namespace kxRTF
