// The find indexes of a VSFlexGrid: per searched column, every row's (text hash, row key)
// in an ordered set, so the first row at or after a given one with a given text is found
// in O(log n). Internal to VSFlexGrid, which keeps them current under cell writes and row
// removals and drops them when rows are reordered or loaded in bulk.
#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/grid_chunked_set.h"
#include "platform/grid_row.h"

namespace platform::grid_detail {

class FindIndexes {
 public:
  // The indexed columns' hash of a text.
  static std::uint64_t Hash(std::string_view text);

  bool Has(int col) const { return columns_.count(col) != 0; }
  // Builds the index of a column over all rows.
  void Build(int col, const std::vector<GridRow>& rows);
  // Calls found(key) for each row of `col` whose text hash equals that of `text` with a
  // key >= from_key, in key order, until found returns true. REQUIRES: Has(col).
  template <class Found>
  void Candidates(int col, std::string_view text, std::uint64_t from_key, Found found) const {
    const std::uint64_t h = Hash(text);
    columns_.at(col).VisitFrom({h, from_key},
                               [&](const Entry& e) { return e.first != h || found(e.second); });
  }

  // A cell of an indexed column changed its text.
  void CellChanged(int col, std::uint64_t key, std::string_view old_text,
                   std::string_view new_text);
  // Rows first..last-1 are about to be removed, leaving `remaining` rows; or they were
  // just added after the rows before `first`. Keeps every index current, or drops it when
  // the change is larger than the rest, since a rebuild is cheaper then.
  void RowsRemoved(const std::vector<GridRow>& rows, int first, int last, int remaining);
  void RowsAdded(const std::vector<GridRow>& rows, int first, int last);
  // The row, whose key was old_key, has a new key.
  void RowRekeyed(const GridRow& row, std::uint64_t old_key);
  void DropColumnsFrom(int col);
  void Clear() { columns_.clear(); }

 private:
  using Entry = ChunkedSet::Entry;  // (text hash, row key)
  using Entries = ChunkedSet;
  void ForEachCell(const std::vector<GridRow>& rows, int first, int last,
                   void (*apply)(Entries&, const Entry&));
  std::map<int, Entries> columns_;
};

}  // namespace platform::grid_detail
