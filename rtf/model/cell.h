// cRTFCell, one table cell (a definition plus a content paragraph), and cRTFCells, the
// collection of a row's cells.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/Value.h"
#include "rtf/model/collection.h"
#include "rtf/model/property.h"

namespace kxRTF {

// Arguments of cRTFCells::Add and cRTFRow::AddCell, in positional order. Row and Col are
// required by cRTFCells::Add and optional (0) for AddCell, which overwrites both.
struct AddCellArgs {
  int32_t Row = 0;
  int32_t Col = 0;
  int32_t DataType = 0;  // CellContentTypeEnum
  int32_t Right = 0;     // twips; 0 = Col x 4000 at rendering
  int32_t Width = 0;
  int32_t WidthUnit = 0;  // CellLengthUnitEnum
  std::string sKey = {};  // "" = no key
  int32_t AlignmentV = 0;
  int32_t Alignment = 0;
  bool BorderLeft = true;
  bool BorderRight = true;
  bool BorderTop = true;
  bool BorderBottom = true;
  bool BorderLeftDown = false;
  bool BorderLeftUp = false;
  int32_t BorderStyle = 0;
  int32_t BorderColor = 0;
  int32_t CellPatType = 0;
  int32_t CellPatBackColor = 0;
  int32_t CellPatForeColor = 0;
  bool MergeVStart = false;
  bool MergeV = false;
  bool MergeStart = false;
  bool Merge = false;
  bool FitText = true;
  bool NoWrap = false;
  bool Nested = false;
  int32_t BorderWidth = 0;  // 0 = 15 at rendering
  int32_t CellPatPercentage = 100;
};

class cRTFCell : public platform::Object {
 public:
  // The content: a value, or (by DataType at the moment of assignment)
  //   1: a cRTFText, cRTFTexts, cRTFParagraph or cRTFPicture, whose IsInTable is set;
  //   2: a cRTFPicture (or another object with IsInTable), whose IsInTable is set;
  //   3: a cRTFTable (or row or cell), whose Nested is set (passed down to rows and cells);
  //   other: the value is stored and its text form copied into Text; for an object that
  //      is its default member (a run's Text, a picture's FileName, a node's SubID).
  // Throws MemberError, changing nothing, when the object lacks the member used (a
  // non-object for 1 to 3; a table or paragraph for other types).
  const platform::Value& Data() const { return Data_; }  // default member
  void Data(platform::Value value);
  // An element object: the same as Data(platform::Value(object)).
  template <class T>
  requires std::is_base_of_v<platform::Object, T>
  void Data(std::shared_ptr<T> object) {
    Data(platform::Value(std::shared_ptr<platform::Object>(std::move(object))));
  }

  // With DataType 2 the value is also given to the picture in Data; with DataType other
  // than 2 and 3 it is also given to an object in Data. Throws MemberError, keeping the
  // old value, when that object has no Alignment (a paragraph) or, for DataType 2, Data
  // holds no object.
  int32_t Alignment() const { return Alignment_; }
  void Alignment(int32_t value);

  // The cell's definition (merges, borders, shading, width, right edge). Sets Right to
  // Col x 4000 when it is 0.
  std::string GetCellDefineRTF();
  void AppendCellDefineRTF(std::string& out);
  // The cell's content paragraph. A Nested cell's paragraph, and those of the run,
  // paragraph or picture it holds, state the nesting level of its table ("\itap2" for a
  // table in a body table's cell, one more per level). Throws MemberError when DataType is
  // 1, 2 or 3 and Data holds nothing that renders; rethrows a picture's file error.
  std::string GetCellContentRTF() const;
  void AppendCellContentRTF(std::string& out) const;

  KXRTF_PROPERTY(int32_t, Row, 0)
  KXRTF_PROPERTY(int32_t, Col, 0)
  KXRTF_PROPERTY(int32_t, DataType, 0)
  KXRTF_TEXT_PROPERTY(Text)
  KXRTF_PROPERTY(bool, Bold, false)
  KXRTF_PROPERTY(bool, Italic, false)
  KXRTF_PROPERTY(int32_t, ForeColor, 0)
  KXRTF_PROPERTY(int32_t, FontSize, 0)
  KXRTF_PROPERTY(int32_t, FontSizeFixup, 0)
  KXRTF_PROPERTY(int32_t, Right, 0)
  KXRTF_PROPERTY(int32_t, Width, 0)
  KXRTF_PROPERTY(int32_t, WidthUnit, 0)
  KXRTF_PROPERTY(int32_t, AlignmentV, 0)
  KXRTF_PROPERTY(bool, BorderLeft, false)
  KXRTF_PROPERTY(bool, BorderRight, false)
  KXRTF_PROPERTY(bool, BorderTop, false)
  KXRTF_PROPERTY(bool, BorderBottom, false)
  KXRTF_PROPERTY(bool, BorderLeftDown, false)
  KXRTF_PROPERTY(bool, BorderLeftUp, false)
  KXRTF_PROPERTY(int32_t, BorderStyle, 0)
  KXRTF_PROPERTY(int32_t, BorderColor, 0)
  KXRTF_PROPERTY(int32_t, BorderWidth, 0)
  KXRTF_PROPERTY(int32_t, CellPatType, 0)
  KXRTF_PROPERTY(int32_t, CellPatBackColor, 0)
  KXRTF_PROPERTY(int32_t, CellPatForeColor, 0)
  KXRTF_PROPERTY(int32_t, CellPatPercentage, 0)
  KXRTF_PROPERTY(bool, MergeVStart, false)
  KXRTF_PROPERTY(bool, MergeV, false)
  KXRTF_PROPERTY(bool, MergeStart, false)
  KXRTF_PROPERTY(bool, Merge, false)
  KXRTF_PROPERTY(bool, FitText, false)  // stored only
  KXRTF_PROPERTY(bool, NoWrap, false)   // stored only
  KXRTF_PROPERTY(bool, Nested, false)

 private:
  platform::Value Data_;
  int32_t Alignment_ = 0;
};

class cRTFCells : public detail::KeyedCollection<cRTFCell> {
 public:
  cRTFCells() : KeyedCollection("cRTFCells") {}

  // Makes a cell, sets AlignmentV, Alignment, the six borders, BorderStyle, BorderColor,
  // the shading, Width, WidthUnit, Right, the merges, Row, Col, DataType, FitText, NoWrap,
  // Nested, BorderWidth and CellPatPercentage in that order, and appends it under
  // args.sKey. Returns its index. Throws CollectionError (duplicate key; nothing added).
  int32_t Add(const AddCellArgs& args);
  std::shared_ptr<cRTFCell> LastCell() const { return LastItem(); }
};

}  // namespace kxRTF
