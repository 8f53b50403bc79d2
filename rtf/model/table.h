// cRTFTable, a table of rows (possibly nested in a cell), and cRTFTables, the document's
// collection of tables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/model/collection.h"
#include "rtf/model/property.h"
#include "rtf/model/row.h"

namespace kxRTF {

// Arguments of cRTFTables::Add and cRTFDocument::AddTable, in positional order. No rows
// or cells are made: RowCount and ColCount are only stored.
struct AddTableArgs {
  int32_t RowCount = 1;
  int32_t ColCount = 1;
  int32_t Alignment = 0;  // RowAlignTypeEnum
  std::string sKey = {};  // "" = no key
};

// Arguments of cRTFTable::Cell; 0 means the last row / the last row's cell count. The
// call writes the values it used back into the fields when given an lvalue.
struct CellArgs {
  int32_t Row = 0;
  int32_t Col = 0;
};

class cRTFTable : public platform::Object {
 public:
  cRTFTable();

  // The rows (made at construction). Setting another collection shares it; null throws
  // MemberError.
  const std::shared_ptr<cRTFRows>& Rows() const { return Rows_; }
  void Rows(std::shared_ptr<cRTFRows> rows);

  // Rows().Add(args) giving index k; row k's Row and RowBand = k; RowCount = k. Returns
  // k. Throws CollectionError (duplicate key).
  int32_t AddRow(const AddRowArgs& args = {});
  // The last row. Throws CollectionError when there is none.
  std::shared_ptr<cRTFRow> LastRow() const { return Rows_->LastRow(); }
  // The last cell of the row at index RowCount. Throws CollectionError.
  std::shared_ptr<cRTFCell> LastCell() const;
  // Cell Col of row Row, after Row 0 -> RowCount and Col 0 -> ColCount(); the replaced
  // values are written back into `args`. Throws CollectionError.
  std::shared_ptr<cRTFCell> Cell(CellArgs& args) const;
  std::shared_ptr<cRTFCell> Cell(CellArgs&& args) const { return Cell(args); }

  // The rows' RTF in order, nothing before, between or after. Changes the rows' cells as
  // cRTFRow::GetTextRTF does; throws what a row throws.
  std::string GetTextRTF();
  void AppendTextRTF(std::string& out);

  KXRTF_PROPERTY(int32_t, RowCount, 0)
  // The getter returns the cell count of the last row (throws CollectionError on a table
  // without rows); the setter only stores.
  int32_t ColCount() const { return LastRow()->ColCount(); }
  void ColCount(int32_t value) { ColCount_ = value; }

  // These setters give the value to every row already in Rows, then store it.
  int32_t Alignment() const { return Alignment_; }
  void Alignment(int32_t value);
  bool Nested() const { return Nested_; }
  void Nested(bool value);

 private:
  std::shared_ptr<cRTFRows> Rows_;
  int32_t ColCount_ = 0;
  int32_t Alignment_ = 0;
  bool Nested_ = false;
};

class cRTFTables : public detail::KeyedCollection<cRTFTable> {
 public:
  cRTFTables() : KeyedCollection("cRTFTables") {}

  // Makes a table, sets RowCount, ColCount and Alignment and appends it under args.sKey.
  // Returns its index. Throws CollectionError (duplicate key; nothing added).
  int32_t Add(const AddTableArgs& args);
  std::shared_ptr<cRTFTable> LastTable() const { return LastItem(); }
};

}  // namespace kxRTF
