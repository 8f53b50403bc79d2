// VSFlexGrid: removing, sorting, finding and loading rows; aggregates and column sizing.
#include <algorithm>
#include <deque>
#include <iterator>
#include <numeric>
#include <stdexcept>

#include "platform/VSFlexGrid.h"
#include "platform/grid_text_width.h"

namespace platform {

namespace {

// Sort merges the rows' sorted runs when there are at most this many.
constexpr std::size_t kMergedRuns = 64;

}  // namespace

void VSFlexGrid::RemoveItem(int row) {
  CheckRow(row);
  EraseRows(row, row + 1);
}

void VSFlexGrid::RemoveNode(int row) {
  CheckRow(row);
  EraseRows(row, IsNodeRow(row) ? Tree().End(row) : row + 1);
}

void VSFlexGrid::Sort(int how) {
  if (how == 0) return;
  if (how != SortStringAscending)
    throw std::invalid_argument("VSFlexGrid::Sort: unsupported sort " + std::to_string(how));
  const int first = fixed_rows_, n = Rows() - fixed_rows_;
  if (n <= 0 || col_ < 0) return;
  // The sort keys: views of the held texts, converted texts for other cells (in a deque,
  // which keeps them in place as it grows).
  std::deque<std::string> converted;
  std::vector<std::string_view> keys(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Value& cell = rows_[static_cast<std::size_t>(first + i)].CellAt(col_);
    keys[static_cast<std::size_t>(i)] =
        cell.IsText() ? cell.TextRef() : std::string_view(converted.emplace_back(cell.ToText()));
  }
  // Loads come in runs already in order (an account tree's load a category at a time, each
  // in code order) and a saved account is appended at the end, so the rows are mostly a
  // few sorted runs: merge neighbouring runs, round by round (each merge stable), which
  // costs linear time per round. Rows in many runs are sorted outright.
  std::vector<int> run_starts{0};
  for (auto at = keys.begin(); (at = std::is_sorted_until(at, keys.end())) != keys.end();)
    run_starts.push_back(static_cast<int>(at - keys.begin()));
  if (run_starts.size() == 1) return;
  const auto by_key = [&keys](int a, int b) {
    return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
  };
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  if (run_starts.size() > kMergedRuns) {
    std::stable_sort(order.begin(), order.end(), by_key);
  } else {
    run_starts.push_back(n);
    while (run_starts.size() > 2) {
      std::vector<int> merged;
      for (std::size_t i = 0; i + 1 < run_starts.size(); i += 2) {
        merged.push_back(run_starts[i]);
        if (i + 2 < run_starts.size())
          std::inplace_merge(order.begin() + run_starts[i], order.begin() + run_starts[i + 1],
                             order.begin() + run_starts[i + 2], by_key);
      }
      merged.push_back(n);
      run_starts = std::move(merged);
    }
  }
  std::vector<grid_detail::GridRow> sorted;
  sorted.reserve(rows_.size());
  std::move(rows_.begin(), rows_.begin() + first, std::back_inserter(sorted));
  for (int i : order) sorted.push_back(std::move(rows_[static_cast<std::size_t>(first + i)]));
  rows_.swap(sorted);
  RenumberKeys();
  TreeChanged();
  Revise();
  Changed.Raise();
}

void VSFlexGrid::RenumberKeys() {
  next_key_ = 0;
  for (auto& r : rows_) r.key = NextKey();
  find_.Clear();
}

void VSFlexGrid::MoveRow(int from, int to) {
  CheckRow(from);
  CheckRow(to);
  if (from < fixed_rows_ || to < fixed_rows_)
    throw std::out_of_range("VSFlexGrid::MoveRow: a fixed row cannot move");
  if (from == to) return;
  const auto begin = rows_.begin();
  if (from < to) {
    std::rotate(begin + from, begin + from + 1, begin + to + 1);
  } else {
    std::rotate(begin + to, begin + from, begin + from + 1);
  }
  // The moved row takes a key between its new neighbours' keys, so keys keep growing with
  // the position; when they leave no room, every row is numbered again.
  auto& moved = rows_[static_cast<std::size_t>(to)];
  const std::uint64_t before = to > 0 ? rows_[static_cast<std::size_t>(to - 1)].key : 0;
  const std::uint64_t after =
      to + 1 < Rows() ? rows_[static_cast<std::size_t>(to + 1)].key : next_key_ + kKeyStep;
  if (after - before >= 2) {
    const std::uint64_t old_key = moved.key;
    moved.key = before + (after - before) / 2;
    find_.RowRekeyed(moved, old_key);
  } else {
    RenumberKeys();
  }
  TreeChanged();
  Revise();
  Changed.Raise();
}

int VSFlexGrid::FindRow(const Value& value, int start_row, int col) const {
  CheckCol(col);
  const int start = std::max(start_row, fixed_rows_);
  if (start >= Rows()) return -1;
  if (!find_.Has(col)) find_.Build(col, rows_);
  const std::string scratch_text = value.IsText() ? std::string() : value.ToText();
  const std::string_view text = value.IsText() ? std::string_view(value.TextRef()) : scratch_text;
  int found = -1;
  std::string scratch;
  find_.Candidates(col, text, rows_[static_cast<std::size_t>(start)].key, [&](std::uint64_t key) {
    auto it =
        std::lower_bound(rows_.begin(), rows_.end(), key,
                         [](const grid_detail::GridRow& r, std::uint64_t k) { return r.key < k; });
    if (it == rows_.end() || it->key != key) return false;  // names no present row: skip
    if (it->TextAt(col, scratch) != text) return false;     // a different text with the same hash
    found = static_cast<int>(it - rows_.begin());
    return true;
  });
  return found;
}

void VSFlexGrid::LoadArray(ValueArray&& array) {
  const int cols = array.Cols();
  std::vector<ValueArray::Row> loaded = array.ReleaseRows();
  const int n = static_cast<int>(loaded.size());
  if (n == 0) return;
  if (Cols() < fixed_cols_ + cols) cols_.resize(static_cast<std::size_t>(fixed_cols_ + cols));
  find_.Clear();
  const int old_rows = Rows();
  if (Rows() < fixed_rows_ + n) AppendRows(fixed_rows_ + n - Rows());
  for (int i = 0; i < n; ++i) {
    const int target = fixed_rows_ + i;
    auto& row = rows_[static_cast<std::size_t>(target)];
    auto& source = loaded[static_cast<std::size_t>(i)];
    if (fixed_cols_ == 0 && target >= old_rows) {
      row.cells = std::move(source);  // a new row takes the array's row as it is
    } else {
      if (row.cells.size() < static_cast<std::size_t>(fixed_cols_ + cols))
        row.cells.resize(static_cast<std::size_t>(fixed_cols_ + cols));
      std::move(source.begin(), source.end(), row.cells.begin() + fixed_cols_);
      ValueArray::Row().swap(source);  // frees the emptied cells now, not at the end
    }
  }
  Revise();
  Announce(KeepPositionsInside());
}

double VSFlexGrid::Aggregate(int function, int r1, int c1, int r2, int c2) const {
  if (function != AggregateMax)
    throw std::invalid_argument("VSFlexGrid::Aggregate: unsupported function " +
                                std::to_string(function));
  CheckCell(r1, c1);
  CheckCell(r2, c2);
  auto [rlo, rhi] = std::minmax(r1, r2);
  auto [clo, chi] = std::minmax(c1, c2);
  double best = rows_[static_cast<std::size_t>(rlo)].CellAt(clo).ToNumber();
  for (int r = rlo; r <= rhi; ++r)
    for (int c = clo; c <= chi; ++c)
      best = std::max(best, rows_[static_cast<std::size_t>(r)].CellAt(c).ToNumber());
  return best;
}

namespace {

// Twips per character cell of the grid's font, and the room around a cell's text.
constexpr int kTwipsPerCell = 105;
constexpr int kCellPadding = 120;
constexpr int kOutlineIndent = 225;  // per outline level, in the outline column

}  // namespace

int VSFlexGrid::TextWidth(const grid_detail::GridRow& row, int col, std::string& scratch) const {
  int w = grid_detail::DisplayCells(row.TextAt(col, scratch)) * kTwipsPerCell;
  if (col == outline_col_ && outline_bar_ != 0 && row.subtotal)
    w += (row.level + 1) * kOutlineIndent;
  return w;
}

void VSFlexGrid::AutoSize(int col) {
  CheckCol(col);
  int widest = 0;
  std::string scratch;
  for (const auto& row : rows_) widest = std::max(widest, TextWidth(row, col, scratch));
  ColWidth(col, widest + kCellPadding);
}

int VSFlexGrid::AutoSizeWidth(int row, int col) const {
  CheckCell(row, col);
  std::string scratch;
  return TextWidth(rows_[static_cast<std::size_t>(row)], col, scratch) + kCellPadding;
}

}  // namespace platform
