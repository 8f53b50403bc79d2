// Kjkm: search, filter and record moves on the current grid, through GridNavigator.
#include "control/listctl/Kjkm.h"
#include "control/listctl/thread_access.h"
#include "host/GridNavigator.h"

namespace QVN_J_RWT {

bool Kjkm::Find(const platform::Value&) {
  platform::VSFlexGrid& grid = CurrentGrid();
  mnFindCol = static_cast<int16_t>(grid.ColHidden(grid.Col()) ? 0 : grid.Col());
  listctl::Navigator().Find(grid, mnFindCol, 1, mlFindRow, msFindText);
  return true;
}

bool Kjkm::FindNext() {
  listctl::Navigator().FindNext(CurrentGrid(), mnFindCol, mlFindRow, msFindText);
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
