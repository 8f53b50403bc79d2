// platform::ValueArray — a two-dimensional array of Value addressed (column, row), the
// shape a recordset's GetRows gives and a grid's LoadArray takes.
//
// Storage is one vector of cells per row, so a producer that reads row by row appends
// whole rows and a consumer can take the rows over without copying a single cell.
// Movable and copyable; moving leaves the source 0 x 0. Not thread-safe.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace platform {

class ValueArray {
 public:
  using Row = std::vector<Value>;

  ValueArray() = default;
  // cols x rows cells, every one empty. REQUIRES: cols >= 0, rows >= 0.
  ValueArray(int cols, int rows)
      : cols_(cols), rows_(static_cast<std::size_t>(rows), Row(static_cast<std::size_t>(cols))) {}
  ValueArray(ValueArray&& other) noexcept
      : cols_(std::exchange(other.cols_, 0)), rows_(std::move(other.rows_)) {
    other.rows_.clear();
  }
  ValueArray& operator=(ValueArray&& other) noexcept {
    cols_ = std::exchange(other.cols_, 0);
    rows_ = std::move(other.rows_);
    other.rows_.clear();
    return *this;
  }
  ValueArray(const ValueArray&) = default;
  ValueArray& operator=(const ValueArray&) = default;

  int Cols() const { return cols_; }
  int Rows() const { return static_cast<int>(rows_.size()); }

  // The cell at (col, row). Throws std::out_of_range outside 0..Cols()-1, 0..Rows()-1.
  Value& At(int col, int row) {
    Check(col, row);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
  const Value& At(int col, int row) const {
    Check(col, row);
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }

  // Appends one row of Cols() cells (moved in). Throws std::invalid_argument when the
  // row has another number of cells. An array made with 0 columns takes its column
  // count from the first row appended.
  void AppendRow(Row row) {
    if (rows_.empty() && cols_ == 0) cols_ = static_cast<int>(row.size());
    if (row.size() != static_cast<std::size_t>(cols_))
      throw std::invalid_argument("ValueArray::AppendRow: row has the wrong number of cells");
    rows_.push_back(std::move(row));
  }

  // Hands every row over to the caller (no cell is copied) and leaves the array with
  // its column count and 0 rows.
  std::vector<Row> ReleaseRows() { return std::exchange(rows_, {}); }

 private:
  void Check(int col, int row) const {
    if (col < 0 || col >= cols_ || row < 0 || row >= Rows())
      throw std::out_of_range("ValueArray::At: cell outside the array");
  }

  int cols_ = 0;
  std::vector<Row> rows_;
};

}  // namespace platform
