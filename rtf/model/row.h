// cRTFRow, one table row, and cRTFRows, the collection of a table's rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/model/cell.h"
#include "rtf/model/collection.h"
#include "rtf/model/property.h"

namespace kxRTF {

// Arguments of cRTFRows::Add and cRTFTable::AddRow, in positional order.
struct AddRowArgs {
  int32_t Row = 0;
  int32_t RowBand = 0;
  std::string sKey = {};  // "" = no key
  bool IsLastRow = false;
  int32_t CellSpace = 108;
  int32_t Width = 0;
  int32_t WidthUnit = 3;  // CellLengthUnitEnum
  int32_t WidthB = 0;
  int32_t WidthBUnit = 3;
  int32_t WidthA = 0;
  int32_t WidthAUnit = 3;
  int32_t PatType = 0;
  int32_t PatForeColor = 0;
  int32_t PatBackColor = 0;
  int32_t PatPercentage = 0;
  bool AutoFit = true;
  bool IsHeadRow = false;
  bool Keep = false;
  bool KeepFollow = false;
  int32_t Alignment = 0;  // RowAlignTypeEnum
  int32_t Height = 0;
  int32_t PadLeft = 0;
  int32_t PadRight = 0;
  int32_t PadTop = 0;
  int32_t PadBottom = 0;
  bool Nested = false;
  bool BorderLeft = true;
  bool BorderRight = true;
  bool BorderTop = true;
  bool BorderBottom = true;
  bool BorderH = true;
  bool BorderV = true;
  int32_t BorderStyle = 0;
  int32_t BorderColor = 0;
  int32_t BorderWidth = 15;
};

class cRTFRow : public platform::Object {
 public:
  cRTFRow();

  // The cells (made at construction). Setting another collection shares it; null throws
  // MemberError.
  const std::shared_ptr<cRTFCells>& Cells() const { return Cells_; }
  void Cells(std::shared_ptr<cRTFCells> cells);

  // Cells().Add(args); then the new cell's Row = this row's Row (before the call) and
  // Col = Cells().Count(); ColCount = Cells().Count(); and this row's Row = args.Row.
  // Returns the cell's index. Throws CollectionError (duplicate key).
  int32_t AddCell(const AddCellArgs& args = {});
  // The last cell. Throws CollectionError when the row has none.
  std::shared_ptr<cRTFCell> LastCell() const { return Cells_->LastCell(); }

  // The row's RTF: definition, cell definitions, cell contents, definition and cell
  // definitions again, then the row mark. A Nested row puts the second definition and the
  // cell definitions with "\nestrow" in a "{\*\nesttableprops ...}" group and then returns
  // the paragraph to the enclosing cell's level ("\pard\plain \intbl\itapN "). Gives the
  // row's non-zero shading to every cell and fills missing cell Right values (both
  // stored). Throws what a cell content throws.
  std::string GetTextRTF();
  void AppendTextRTF(std::string& out);

  // The getter returns Cells().Count(); the setter only stores.
  int32_t ColCount() const { return Cells_->Count(); }
  void ColCount(int32_t value) { ColCount_ = value; }

  // Gives the value to every cell already in Cells, then stores it.
  bool Nested() const { return Nested_; }
  void Nested(bool value);

  KXRTF_PROPERTY(int32_t, Row, 0)
  KXRTF_PROPERTY(int32_t, RowBand, 0)
  KXRTF_PROPERTY(bool, IsLastRow, false)
  KXRTF_PROPERTY(int32_t, CellSpace, 0)
  KXRTF_PROPERTY(int32_t, Width, 0)
  KXRTF_PROPERTY(int32_t, WidthUnit, 0)
  KXRTF_PROPERTY(int32_t, WidthB, 0)
  KXRTF_PROPERTY(int32_t, WidthBUnit, 0)
  KXRTF_PROPERTY(int32_t, WidthA, 0)
  KXRTF_PROPERTY(int32_t, WidthAUnit, 0)
  KXRTF_PROPERTY(int32_t, PatType, 0)
  KXRTF_PROPERTY(int32_t, PatForeColor, 0)
  KXRTF_PROPERTY(int32_t, PatBackColor, 0)
  KXRTF_PROPERTY(int32_t, PatPercentage, 0)
  KXRTF_PROPERTY(bool, AutoFit, false)
  KXRTF_PROPERTY(bool, IsHeadRow, false)  // stored only
  KXRTF_PROPERTY(bool, Keep, false)
  KXRTF_PROPERTY(bool, KeepFollow, false)
  KXRTF_PROPERTY(int32_t, Alignment, 0)
  KXRTF_PROPERTY(int32_t, Height, 0)
  KXRTF_PROPERTY(int32_t, PadLeft, 0)
  KXRTF_PROPERTY(int32_t, PadRight, 0)
  KXRTF_PROPERTY(int32_t, PadTop, 0)
  KXRTF_PROPERTY(int32_t, PadBottom, 0)
  KXRTF_PROPERTY(bool, BorderLeft, false)
  KXRTF_PROPERTY(bool, BorderRight, false)
  KXRTF_PROPERTY(bool, BorderTop, false)
  KXRTF_PROPERTY(bool, BorderBottom, false)
  KXRTF_PROPERTY(bool, BorderH, false)
  KXRTF_PROPERTY(bool, BorderV, false)
  KXRTF_PROPERTY(int32_t, BorderStyle, 0)
  KXRTF_PROPERTY(int32_t, BorderColor, 0)
  KXRTF_PROPERTY(int32_t, BorderWidth, 0)

 private:
  std::shared_ptr<cRTFCells> Cells_;
  int32_t ColCount_ = 0;
  bool Nested_ = false;
};

class cRTFRows : public detail::KeyedCollection<cRTFRow> {
 public:
  cRTFRows() : KeyedCollection("cRTFRows") {}

  // Makes a row, sets every AddRowArgs field but sKey in order and appends it under
  // args.sKey. Returns its index. Throws CollectionError (duplicate key; nothing added).
  int32_t Add(const AddRowArgs& args = {});
  std::shared_ptr<cRTFRow> LastRow() const { return LastItem(); }
};

}  // namespace kxRTF
