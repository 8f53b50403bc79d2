#include "control/listctl/account_tree.h"

#include <algorithm>
#include <string>

#include "control/account/mEmVswz.h"
#include "control/listctl/kjkm_colors.h"
#include "control/listctl/thread_access.h"
#include "host/ValueConverter.h"

namespace QVN_J_RWT {
namespace {

// Where the stable sort by code puts `row` among the other data rows: after the rows of
// a lower code and after those of an equal code that stood before it.
int SortedPlace(const platform::VSFlexGrid& grid, int row) {
  const std::string code = grid.TextMatrix(row, SubjectCode);
  // The data rows without `row`, numbered as if it were taken out.
  const auto text_at = [&](int i) { return grid.TextMatrix(i < row ? i : i + 1, SubjectCode); };
  const auto first_not = [&](int lo, int hi, auto goes_before) {
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (goes_before(text_at(mid))) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return lo;
  };
  const int first = grid.FixedRows(), end = grid.Rows() - 1;
  const int lower = first_not(first, end, [&](const std::string& t) { return t < code; });
  const int upper = first_not(lower, end, [&](const std::string& t) { return t <= code; });
  return std::max(lower, std::min(upper, row));
}

// The code column as AutoSize leaves it, given that it fitted every row before the change.
void SizeCodeColumn(platform::VSFlexGrid& grid, int row, int width_before) {
  const int width = grid.ColWidth(SubjectCode);
  const int needed = grid.AutoSizeWidth(row, SubjectCode);
  // A row that shrank may have been the widest: only a full pass knows the new widest.
  if (width_before >= 0 && needed < width_before && width_before >= width) {
    grid.AutoSize(SubjectCode);
  } else {
    grid.ColWidth(SubjectCode, std::max(width, needed));
  }
}

}  // namespace

void MarkAccountRow(platform::VSFlexGrid& grid, int row, int level) {
  const int last_col = grid.Cols() - 1;
  grid.IsSubtotal(row, true);
  grid.RowOutlineLevel(row, level - 1);
  grid.CellFontBold(row, SubjectCode, true);
  if (grid.Cell(row, IsUse).ToNumber() == 0)
    grid.CellBackColor(row, 0, row, last_col, kDisabledAccountColor);
  if (listctl::Converter().IsTrue(grid.Cell(row, IsSystemSubject)))
    grid.CellBackColor(row, 0, row, last_col, kSystemAccountColor);
}

int RepairAccountTree(platform::VSFlexGrid& grid, int row, int level, int width_before) {
  grid.Col(SubjectCode);  // the full build sorts on the code column, making it current
  const int place = SortedPlace(grid, row);
  grid.MoveRow(row, place);
  MarkAccountRow(grid, place, level);
  // The full build folds every node from the deepest level up, which leaves all of them
  // folded (there is a node, and every level is at least 1).
  grid.Outline(0);
  SizeCodeColumn(grid, place, width_before);
  return place;
}

}  // namespace QVN_J_RWT
