/*
 * Fills table cells and passes settings on to the objects inside them. DataType_ decides what Data
 * does with its value: types 1 and 2 mark the content as being in a table, type 3 marks it as
 * nested, and other types store its text form. The helpers try one class after another and throw
 * MemberError when none fits. Because of this dispatch, a cell's DataType has to be set before its
 * Data.
 */
#include "rtf/model/cell.h"

#include "rtf/model/document.h"
#include "rtf/model/errors.h"

namespace kxRTF {
namespace {

// What `value.IsInTable = True` reaches: runs, run collections, paragraphs, pictures.
void MarkInTable(const platform::Value& value) {
  if (auto t = value.As<cRTFText>()) return t->IsInTable(true);
  if (auto t = value.As<cRTFTexts>()) return t->IsInTable(true);
  if (auto p = value.As<cRTFParagraph>()) return p->IsInTable(true);
  if (auto p = value.As<cRTFPicture>()) return p->IsInTable(true);
  throw MemberError("cRTFCell.Data: the content needs a text run, paragraph or picture object");
}

// What `value.Nested = True` reaches: tables (passed down to rows and cells), rows, cells.
void MarkNested(const platform::Value& value) {
  if (auto t = value.As<cRTFTable>()) return t->Nested(true);
  if (auto r = value.As<cRTFRow>()) return r->Nested(true);
  if (auto c = value.As<cRTFCell>()) return c->Nested(true);
  throw MemberError("cRTFCell.Data: the content needs a table object");
}

// The text form of a value; an object gives its default member.
std::string DefaultText(const platform::Value& value) {
  if (!value.IsObject()) return value.ToText();
  if (auto t = value.As<cRTFText>()) return t->Text();
  if (auto p = value.As<cRTFPicture>()) return p->FileName();
  if (auto n = value.As<cRTFNode>()) return platform::NumberToText(n->SubID());
  // A cell stands for its own content, so this recurses until it reaches plain text or another
  // kind of object.
  if (auto c = value.As<cRTFCell>()) return DefaultText(c->Data());
  if (auto d = value.As<cRTFDocument>()) return platform::NumberToText(d->SpaceLine());
  throw MemberError("cRTFCell.Data: the object has no default member to take as text");
}

// What `value.Alignment = n` reaches.
void GiveAlignment(const platform::Value& value, int32_t alignment) {
  if (auto t = value.As<cRTFText>()) return t->Alignment(alignment);
  if (auto p = value.As<cRTFPicture>()) return p->Alignment(alignment);
  if (auto t = value.As<cRTFTable>()) return t->Alignment(alignment);
  if (auto r = value.As<cRTFRow>()) return r->Alignment(alignment);
  if (auto c = value.As<cRTFCell>()) return c->Alignment(alignment);
  throw MemberError("cRTFCell.Alignment: the content object has no Alignment");
}

}  // namespace

void cRTFCell::Data(platform::Value value) {
  switch (DataType_) {
    case 1:
    case 2:
      MarkInTable(value);
      break;
    case 3:
      MarkNested(value);
      break;
    default:
      // Text_ changes in this branch alone; the object types leave it as it was.
      Text_ = DefaultText(value);
  }
  // Stored last: when a helper throws, the cell keeps its former content.
  Data_ = std::move(value);
}

void cRTFCell::Alignment(int32_t value) {
  // Type 2 always forwards, so it throws when the content has no alignment; type 3 keeps the value
  // to the cell, and other types forward it just when they hold an object. A throw leaves
  // Alignment_ unchanged.
  if (DataType_ == 2 || (DataType_ != 3 && Data_.IsObject())) GiveAlignment(Data_, value);
  Alignment_ = value;
}

int32_t cRTFCells::Add(const AddCellArgs& a) {
  auto c = std::make_shared<cRTFCell>();
  c->AlignmentV(a.AlignmentV);
  // Comes before DataType on purpose of order: once the type is 2, Alignment goes to the content,
  // and a new cell without any would throw.
  c->Alignment(a.Alignment);
  c->BorderLeft(a.BorderLeft);
  c->BorderRight(a.BorderRight);
  c->BorderTop(a.BorderTop);
  c->BorderBottom(a.BorderBottom);
  c->BorderLeftDown(a.BorderLeftDown);
  c->BorderLeftUp(a.BorderLeftUp);
  c->BorderStyle(a.BorderStyle);
  c->BorderColor(a.BorderColor);
  c->CellPatType(a.CellPatType);
  c->CellPatBackColor(a.CellPatBackColor);
  c->CellPatForeColor(a.CellPatForeColor);
  c->Width(a.Width);
  c->WidthUnit(a.WidthUnit);
  c->Right(a.Right);
  c->MergeVStart(a.MergeVStart);
  c->MergeV(a.MergeV);
  c->MergeStart(a.MergeStart);
  c->Merge(a.Merge);
  c->Row(a.Row);
  c->Col(a.Col);
  c->DataType(a.DataType);
  c->FitText(a.FitText);
  c->NoWrap(a.NoWrap);
  c->Nested(a.Nested);
  c->BorderWidth(a.BorderWidth);
  c->CellPatPercentage(a.CellPatPercentage);
  // The cell is appended after all its settings are in place, so a setter that throws leaves the
  // collection unchanged.
  return Append(std::move(c), a.sKey);
}

}  // namespace kxRTF
