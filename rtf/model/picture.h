// cRTFPicture, a picture taken from a file when the document is rendered, and
// cRTFPictures, the document's collection of pictures. The picture holds only the file
// name and display settings; the file is read afresh each time the picture is rendered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/model/collection.h"
#include "rtf/model/property.h"

namespace kxRTF {

// Arguments of cRTFPictures::Add in positional order. FileName, Width and Height are
// required by the interface (here they default to empty and 0).
struct AddPicturesArgs {
  std::string FileName = {};
  int32_t Width = 0;   // twips
  int32_t Height = 0;  // twips
  int32_t Alignment = 0;
  std::string sKey = {};  // "" = no key
  int32_t ScaleX = 100;
  int32_t ScaleY = 100;
  int32_t CropLeft = 0;
  int32_t CropRight = 0;
  int32_t CropTop = 0;
  int32_t CropBottom = 0;
  int32_t WidthOld = 100;
  int32_t HeightOld = 100;
  int32_t PicType = 0;
  bool SingleLine = true;
};

class cRTFPicture : public platform::Object {
 public:
  // The picture group with the whole file as hexadecimal data. Throws when the file is
  // missing, unreadable or empty.
  std::string GetTextRTF() const;
  void AppendTextRTF(std::string& out) const;

  KXRTF_TEXT_PROPERTY(FileName)  // default member
  KXRTF_PROPERTY(int32_t, Width, 0)
  // Displayed height in twips (a value in the interface, held as a 32-bit integer).
  KXRTF_PROPERTY(int32_t, Height, 0)
  KXRTF_PROPERTY(int32_t, ScaleX, 0)
  KXRTF_PROPERTY(int32_t, ScaleY, 0)
  KXRTF_PROPERTY(int32_t, CropLeft, 0)
  KXRTF_PROPERTY(int32_t, CropRight, 0)
  KXRTF_PROPERTY(int32_t, CropTop, 0)
  KXRTF_PROPERTY(int32_t, CropBottom, 0)
  KXRTF_PROPERTY(int32_t, WidthOld, 0)   // natural width in twips when added by the document
  KXRTF_PROPERTY(int32_t, HeightOld, 0)  // natural height likewise
  KXRTF_PROPERTY(int32_t, PicType, 0)    // PicTypeEnum; stored only
  KXRTF_PROPERTY(bool, SingleLine, false)
  KXRTF_PROPERTY(int32_t, Alignment, 0)
  KXRTF_PROPERTY(bool, IsInTable, false)

 public:
  // Stored as the negative of the absolute value given: 5 and -5 both read back -5.
  int32_t PicID() const { return PicID_; }
  void PicID(int32_t value);

 private:
  int32_t PicID_ = 0;
};

class cRTFPictures : public detail::KeyedCollection<cRTFPicture> {
 public:
  cRTFPictures() : KeyedCollection("cRTFPictures") {}

  // Makes a picture, sets FileName, ScaleX, ScaleY, the four crops, Width, Height,
  // WidthOld, HeightOld, PicType, SingleLine and Alignment, and appends it under
  // args.sKey. Returns its index. Throws CollectionError (duplicate key; nothing added).
  int32_t Add(const AddPicturesArgs& args);
  std::shared_ptr<cRTFPicture> LastPicture() const { return LastItem(); }
};

}  // namespace kxRTF
