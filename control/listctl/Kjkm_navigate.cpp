// Kjkm: search, filter and record moves on the current grid, through GridNavigator.
#include "control/listctl/Kjkm.h"
#include "control/listctl/thread_access.h"
#include "host/GridNavigator.h"
#include "platform/InputBox.h"

namespace QVN_J_RWT {

namespace {

std::string NotFoundText(const std::string& text) { return "未找到“" + text + "”。"; }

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
  if (!listctl::Navigator().Find(grid, mnFindCol, 0, mlFindRow, msFindText))
    RaiseErr(NotFoundText(wanted), 2);
  return true;
}

bool Kjkm::FindNext() {
  if (msFindText.empty()) return true;
  if (!listctl::Navigator().FindNext(CurrentGrid(), mnFindCol, mlFindRow, msFindText))
    RaiseErr(NotFoundText(msFindText), 2);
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
