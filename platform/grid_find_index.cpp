/*
 * Maps each indexed column to an ordered set of (text hash, row key) pairs. Build fills a set in
 * bulk; later changes recompute the hash from the cell's text and erase or insert single pairs. A
 * pair is found again only under the hash it was stored with, so callers must pass the text that
 * was indexed.
 */
#include "platform/grid_find_index.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace platform::grid_detail {

// Different texts can share a hash, so a match is only a candidate whose text still has to be
// compared.
std::uint64_t FindIndexes::Hash(std::string_view text) {
  return std::hash<std::string_view>{}(text);
}

namespace {

// Orders entries made in row order (increasing keys) by (hash, key). Large sets go through
// a stable radix sort on the hash, 16 bits a pass, which keeps equal hashes in key order.
void SortEntries(std::vector<ChunkedSet::Entry>& entries) {
  if (std::is_sorted(entries.begin(), entries.end())) return;
  if (entries.size() < 4096) return std::sort(entries.begin(), entries.end());
  constexpr int kDigitBits = 16;
  constexpr std::uint64_t kDigitMask = (1u << kDigitBits) - 1;
  std::vector<ChunkedSet::Entry> buffer(entries.size());
  std::vector<std::size_t> start(std::size_t{1} << kDigitBits);
  // Going from the lowest digit up works because each pass is stable. Keys are not compared here,
  // so they must already increase in the input.
  for (int shift = 0; shift < 64; shift += kDigitBits) {  // an even number of passes
    std::fill(start.begin(), start.end(), 0);
    for (const auto& e : entries) ++start[(e.first >> shift) & kDigitMask];
    std::size_t sum = 0;
    // Turns counts into start positions: 2, 0, 3 become 0, 2, 2.
    for (auto& s : start) sum += std::exchange(s, sum);
    for (const auto& e : entries) buffer[start[(e.first >> shift) & kDigitMask]++] = e;
    entries.swap(buffer);
  }
}

}  // namespace

void FindIndexes::Build(int col, const std::vector<GridRow>& rows) {
  std::vector<Entry> entries;
  entries.reserve(rows.size());
  std::string scratch;
  for (const GridRow& row : rows) entries.emplace_back(Hash(row.TextAt(col, scratch)), row.key);
  SortEntries(entries);
  columns_[col].Assign(entries);
}

void FindIndexes::CellChanged(int col, std::uint64_t key, std::string_view old_text,
                              std::string_view new_text) {
  auto it = columns_.find(col);
  if (it == columns_.end()) return;
  // Erase comes first: if both texts hash alike, the reverse order would leave the row without an
  // entry.
  it->second.Erase({Hash(old_text), key});
  it->second.Insert({Hash(new_text), key});
}

void FindIndexes::ForEachCell(const std::vector<GridRow>& rows, int first, int last,
                              void (*apply)(Entries&, const Entry&)) {
  std::string scratch;
  for (auto& [col, column] : columns_)
    for (int r = first; r < last; ++r) {
      const GridRow& row = rows[static_cast<std::size_t>(r)];
      apply(column, {Hash(row.TextAt(col, scratch)), row.key});
    }
}

void FindIndexes::RowsRemoved(const std::vector<GridRow>& rows, int first, int last,
                              int remaining) {
  // Removing 6 of 10 rows leaves 4 and drops all indexes; removing 5 leaves 5 and erases pair by
  // pair, which needs the rows' texts still in place.
  if (last - first > remaining) return Clear();
  ForEachCell(rows, first, last, [](Entries& e, const Entry& entry) { e.Erase(entry); });
}

void FindIndexes::RowsAdded(const std::vector<GridRow>& rows, int first, int last) {
  // `first` is also the number of earlier rows: 5 rows added after 4 drop the indexes, 4 after 4
  // are inserted.
  if (last - first > first) return Clear();
  ForEachCell(rows, first, last, [](Entries& e, const Entry& entry) { e.Insert(entry); });
}

void FindIndexes::RowRekeyed(const GridRow& row, std::uint64_t old_key) {
  std::string scratch;
  for (auto& [col, column] : columns_) {
    const std::uint64_t hash = Hash(row.TextAt(col, scratch));
    column.Erase({hash, old_key});
    column.Insert({hash, row.key});
  }
}

void FindIndexes::DropColumnsFrom(int col) {
  columns_.erase(columns_.lower_bound(col), columns_.end());
}

}  // namespace platform::grid_detail
