/*
 * Builds tables row by row and looks up their cells by row and column, with RowCount_ serving as
 * the index of the last row, which AddRow keeps up to date.
 */
#include "rtf/model/table.h"

#include "rtf/model/errors.h"

namespace kxRTF {

cRTFTable::cRTFTable() : Rows_(std::make_shared<cRTFRows>()) {}

void cRTFTable::Rows(std::shared_ptr<cRTFRows> rows) {
  if (!rows) throw MemberError("cRTFTable.Rows: a collection is required");
  Rows_ = std::move(rows);
}

int32_t cRTFTable::AddRow(const AddRowArgs& args) {
  const int32_t k = Rows_->Add(args);
  const auto& row = Rows_->Item(k);
  row->Row(k);
  row->RowBand(k);
  // Replaces a RowCount given at creation: a table made with 5 holds 1 after its first AddRow.
  RowCount_ = k;
  return k;
}

std::shared_ptr<cRTFCell> cRTFTable::LastCell() const { return Rows_->Item(RowCount_)->LastCell(); }

std::shared_ptr<cRTFCell> cRTFTable::Cell(CellArgs& args) const {
  if (args.Row == 0) args.Row = RowCount_;
  // The count comes from the last row, whichever row was asked for: with rows of 3 and 2 cells,
  // Row 1 and Col 0 give Col 2.
  if (args.Col == 0) args.Col = ColCount();
  return Rows_->Item(args.Row)->Cells()->Item(args.Col);
}

void cRTFTable::Alignment(int32_t value) {
  for (const auto& r : *Rows_) r->Alignment(value);
  Alignment_ = value;
}

void cRTFTable::Nested(bool value) {
  for (const auto& r : *Rows_) r->Nested(value);
  Nested_ = value;
}

int32_t cRTFTables::Add(const AddTableArgs& a) {
  auto t = std::make_shared<cRTFTable>();
  t->RowCount(a.RowCount);
  t->ColCount(a.ColCount);
  t->Alignment(a.Alignment);
  return Append(std::move(t), a.sKey);
}

}  // namespace kxRTF
