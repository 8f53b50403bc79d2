// Kjkm: search, filter and record moves on the current grid, through GridNavigator.
#include <algorithm>

#include "control/account/mEmVswz.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/thread_access.h"
#include "host/GridNavigator.h"
#include "platform/InputBox.h"

namespace QVN_J_RWT {

namespace {

std::string NotFoundText(const std::string& text) { return "未找到“" + text + "”。"; }

bool Holds(const platform::VSFlexGrid& grid, int row, int col, const std::string& text) {
  return grid.TextMatrix(row, col).find(text) != std::string::npos;
}

// The column in which to search on from `row` for text: the find column, except that a
// search in the code column also finds names, so the name column is answered when the
// next row that holds text holds it only in its name.
int16_t ColumnOfNextMatch(const platform::VSFlexGrid& grid, int16_t find_col, int32_t row,
                          const std::string& text) {
  if (find_col != SubjectCode || text.empty()) return find_col;
  for (int r = std::max(row + 1, grid.FixedRows()); r < grid.Rows(); ++r) {
    if (Holds(grid, r, SubjectCode, text)) return SubjectCode;
    if (Holds(grid, r, SubjectName, text)) return SubjectName;
  }
  return find_col;
}

}  // namespace

bool Kjkm::Find(const platform::Value&) {
  platform::VSFlexGrid& grid = CurrentGrid();
  mnFindCol = static_cast<int16_t>(grid.ColHidden(grid.Col()) ? 0 : grid.Col());
  // Asked here rather than by the navigator, so that a cancelled question (nothing to
  // search) is told apart from a search that finds nothing, which the user is told.
  const std::string wanted = platform::InputBox(host::GridNavigator::kFindPrompt,
                                                host::GridNavigator::kFindTitle, msFindText);
  if (wanted.empty()) return true;
  msFindText = wanted;
  // A new search starts at the first account row; 查找下一个 goes on from the row found.
  mlFindRow = 0;
  const int16_t col = ColumnOfNextMatch(grid, mnFindCol, mlFindRow, msFindText);
  if (!listctl::Navigator().Find(grid, col, 0, mlFindRow, msFindText))
    RaiseErr(NotFoundText(wanted), 2);
  return true;
}

bool Kjkm::FindNext() {
  if (msFindText.empty()) return true;
  platform::VSFlexGrid& grid = CurrentGrid();
  const int16_t col = ColumnOfNextMatch(grid, mnFindCol, mlFindRow, msFindText);
  if (!listctl::Navigator().FindNext(grid, col, mlFindRow, msFindText)) {
    RaiseErr(NotFoundText(msFindText), 2);
    return true;
  }
  // The navigator takes the row by value: the row it made current is where the next
  // search goes on from, so that each 查找下一个 finds the next match.
  mlFindRow = grid.Row();
  return true;
}

bool Kjkm::Filter(const platform::Value&) {
  platform::VSFlexGrid& grid = CurrentGrid();
  listctl::Navigator().Filter(grid, grid.Col());
  return false;
}

bool Kjkm::RecordTop() {
  listctl::Navigator().MoveFirst(CurrentGrid());
  return true;
}

bool Kjkm::RecordPrevious() {
  listctl::Navigator().MovePrevious(CurrentGrid());
  return true;
}

bool Kjkm::RecordNext() {
  listctl::Navigator().MoveNext(CurrentGrid());
  return true;
}

bool Kjkm::RecordBottom() {
  listctl::Navigator().MoveLast(CurrentGrid());
  return true;
}

}  // namespace QVN_J_RWT
