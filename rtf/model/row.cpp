/*
 * Builds table rows from an argument struct and fills them with cells. A row made through
 * cRTFRows::Add takes the defaults of AddRowArgs, while a bare cRTFRow starts with zeros and false
 * flags. Cells join a row one at a time through AddCell, which numbers each by its position.
 */
#include "rtf/model/row.h"

#include "rtf/model/errors.h"

namespace kxRTF {

cRTFRow::cRTFRow() : Cells_(std::make_shared<cRTFCells>()) {}

void cRTFRow::Cells(std::shared_ptr<cRTFCells> cells) {
  if (!cells) throw MemberError("cRTFRow.Cells: a collection is required");
  Cells_ = std::move(cells);
}

int32_t cRTFRow::AddCell(const AddCellArgs& args) {
  const int32_t k = Cells_->Add(args);
  const auto& cell = Cells_->Item(k);
  cell->Row(Row_);
  // The count is read after the append, so the first cell gets Col 1.
  cell->Col(Cells_->Count());
  ColCount_ = Cells_->Count();
  Row_ = args.Row;
  return k;
}

void cRTFRow::Nested(bool value) {
  // Cells added later do not take the value from here, and a collection shared with another row
  // changes for both.
  for (const auto& c : *Cells_) c->Nested(value);
  Nested_ = value;
}

int32_t cRTFRows::Add(const AddRowArgs& a) {
  auto r = std::make_shared<cRTFRow>();
  r->Row(a.Row);
  r->RowBand(a.RowBand);
  r->IsLastRow(a.IsLastRow);
  r->CellSpace(a.CellSpace);
  r->Width(a.Width);
  r->WidthUnit(a.WidthUnit);
  r->WidthB(a.WidthB);
  r->WidthBUnit(a.WidthBUnit);
  r->WidthA(a.WidthA);
  r->WidthAUnit(a.WidthAUnit);
  r->PatType(a.PatType);
  r->PatForeColor(a.PatForeColor);
  r->PatBackColor(a.PatBackColor);
  r->PatPercentage(a.PatPercentage);
  r->AutoFit(a.AutoFit);
  r->IsHeadRow(a.IsHeadRow);
  r->Keep(a.Keep);
  r->KeepFollow(a.KeepFollow);
  r->Alignment(a.Alignment);
  r->Height(a.Height);
  r->PadLeft(a.PadLeft);
  r->PadRight(a.PadRight);
  r->PadTop(a.PadTop);
  r->PadBottom(a.PadBottom);
  r->Nested(a.Nested);
  r->BorderLeft(a.BorderLeft);
  r->BorderRight(a.BorderRight);
  r->BorderTop(a.BorderTop);
  r->BorderBottom(a.BorderBottom);
  r->BorderH(a.BorderH);
  r->BorderV(a.BorderV);
  r->BorderStyle(a.BorderStyle);
  r->BorderColor(a.BorderColor);
  r->BorderWidth(a.BorderWidth);
  return Append(std::move(r), a.sKey);
}

}  // namespace kxRTF
