#include "platform/grid_format.h"

#include <algorithm>

namespace platform::grid_detail {

RowFormat::CellFormat* RowFormat::Find(int col) {
  auto it = std::lower_bound(cells_.begin(), cells_.end(), col,
                             [](const CellFormat& f, int c) { return f.col < c; });
  return it != cells_.end() && it->col == col ? &*it : nullptr;
}

const RowFormat::CellFormat* RowFormat::Find(int col) const {
  return const_cast<RowFormat*>(this)->Find(col);
}

RowFormat::CellFormat& RowFormat::At(int col) {
  auto it = std::lower_bound(cells_.begin(), cells_.end(), col,
                             [](const CellFormat& f, int c) { return f.col < c; });
  if (it == cells_.end() || it->col != col) it = cells_.insert(it, CellFormat{col, {}, {}});
  return *it;
}

void RowFormat::BackColor(int c1, int c2, int cols, Color color) {
  if (c1 <= 0 && c2 >= cols - 1) {  // the whole row: one colour, no cell keeps its own
    row_back_ = color;
    for (auto& f : cells_) f.back.reset();
    return;
  }
  for (int c = c1; c <= c2; ++c) At(c).back = color;
}

RowFormat::Color RowFormat::BackColor(int col) const {
  const CellFormat* f = Find(col);
  if (f && f->back) return *f->back;
  return row_back_.value_or(0);
}

void RowFormat::Alignment(int c1, int c2, int cols, int alignment) {
  if (c1 <= 0 && c2 >= cols - 1) {
    row_alignment_ = alignment;
    for (auto& f : cells_) f.alignment.reset();
    return;
  }
  for (int c = c1; c <= c2; ++c) At(c).alignment = alignment;
}

std::optional<int> RowFormat::Alignment(int col) const {
  const CellFormat* f = Find(col);
  if (f && f->alignment) return f->alignment;
  return row_alignment_;
}

void RowFormat::Bold(int col, bool bold) {
  if (bold) {
    At(col).bold = true;
  } else if (CellFormat* f = Find(col)) {
    f->bold = false;
  }
}

bool RowFormat::Bold(int col) const {
  const CellFormat* f = Find(col);
  return f && f->bold;
}

void RowFormat::DropColumnsFrom(int cols) {
  std::erase_if(cells_, [cols](const CellFormat& f) { return f.col >= cols; });
}

}  // namespace platform::grid_detail
