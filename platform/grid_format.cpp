/*
 * Resolves a cell's colour and alignment from two layers: a value stored for the cell wins over
 * the one stored for the row. Setting a whole row writes the row value and clears that field in
 * the cell entries, so older cell values cannot mask it. Narrower ranges write cell entries,
 * created on demand. Bold exists per cell only.
 */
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
  // Inserting at the lower bound keeps cells_ sorted for the binary searches. It can move other
  // entries, so a reference from an earlier call must not be kept.
  if (it == cells_.end() || it->col != col) it = cells_.insert(it, CellFormat{col, {}, {}});
  return *it;
}

namespace {

// Sets an optional and tells whether it held something else.
template <class T>
bool Store(std::optional<T>& field, T v) {
  if (field == v) return false;
  field = v;
  return true;
}

}  // namespace

bool RowFormat::BackColor(int c1, int c2, int cols, Color color) {
  bool changed = false;
  // With 5 columns, 0..4 takes this path, while 0..3 writes four cell entries.
  if (c1 <= 0 && c2 >= cols - 1) {  // the whole row: one colour, no cell keeps its own
    changed = Store(row_back_, color);
    for (auto& f : cells_) {
      changed = changed || (f.back && *f.back != color);
      f.back.reset();
    }
    return changed;
  }
  // Store stands left of || so that it runs for every column, even after a change was seen.
  for (int c = c1; c <= c2; ++c) changed = Store(At(c).back, color) || changed;
  return changed;
}

Color RowFormat::BackColor(int col) const {
  const CellFormat* f = Find(col);
  // A stored 0 counts as a value here and hides the row's colour.
  if (f && f->back) return *f->back;
  return row_back_.value_or(0);
}

bool RowFormat::Alignment(int c1, int c2, int cols, int alignment) {
  bool changed = false;
  if (c1 <= 0 && c2 >= cols - 1) {
    changed = Store(row_alignment_, alignment);
    for (auto& f : cells_) {
      changed = changed || (f.alignment && *f.alignment != alignment);
      f.alignment.reset();
    }
    return changed;
  }
  for (int c = c1; c <= c2; ++c) changed = Store(At(c).alignment, alignment) || changed;
  return changed;
}

std::optional<int> RowFormat::Alignment(int col) const {
  const CellFormat* f = Find(col);
  if (f && f->alignment) return f->alignment;
  return row_alignment_;
}

bool RowFormat::Bold(int col, bool bold) {
  if (Bold(col) == bold) return false;
  if (bold) {
    At(col).bold = true;
  } else {
    // Find cannot return null here: the cell was bold, so it has an entry.
    Find(col)->bold = false;
  }
  return true;
}

bool RowFormat::Bold(int col) const {
  const CellFormat* f = Find(col);
  return f && f->bold;
}

void RowFormat::DropColumnsFrom(int cols) {
  std::erase_if(cells_, [cols](const CellFormat& f) { return f.col >= cols; });
}

}  // namespace platform::grid_detail
