/*
 * Walks a cursor over rows held in memory: pos_ is the current row and count_ the number of rows
 * given at the start. GetRows and Close empty rows_ but leave count_ alone, so the end is judged
 * by pos_ against count_, not by the size of rows_.
 */
#include "host/Recordset.h"

#include <stdexcept>

namespace host {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

const std::string& Recordset::FieldName(int32_t i) const {
  if (i < 0 || i >= FieldCount())
    throw std::out_of_range("Recordset: no field number " + std::to_string(i));
  return names_[static_cast<std::size_t>(i)];
}

const Recordset::Row& Recordset::Current() const {
  if (IsEOF()) throw std::out_of_range("Recordset: no current row (at the end)");
  return rows_[pos_];
}

Field Recordset::Fields(int32_t i) const {
  // FieldName throws on a bad index, so it runs before the row is indexed.
  const std::string& name = FieldName(i);
  return Field(name, Current()[static_cast<std::size_t>(i)]);
}

Field Recordset::Fields(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (SameName(names_[i], name)) return Field(names_[i], Current()[i]);
  throw std::out_of_range("Recordset: no field named " + std::string(name));
}

void Recordset::MoveNext() {
  if (!IsEOF()) ++pos_;
}

platform::ValueArray Recordset::GetRows(int32_t count) {
  platform::ValueArray array(FieldCount(), 0);
  const std::size_t left = count_ - pos_;
  // With 3 rows, the cursor at 1 and count 5, left is 2: two rows go out and pos_ becomes 3.
  const std::size_t n = count < 0 ? left : std::min(left, static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < n; ++i) array.AppendRow(std::move(rows_[pos_ + i]));
  pos_ += n;
  if (pos_ >= count_) rows_.clear();
  return array;
}

void Recordset::Close() {
  rows_.clear();
  pos_ = count_;
}

}  // namespace host
