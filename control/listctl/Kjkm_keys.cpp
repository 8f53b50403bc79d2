// Kjkm: the grids from the keyboard. The grid itself moves the current row and folds
// branches (VSFlexGrid::UserKeyDown); the control adds the commands of the menu and tool
// bar on Enter, Insert and Delete, and a type-ahead over the account codes.
#include "control/account/mEmVswz.h"
#include "control/listctl/Kjkm.h"
#include "platform/keys.h"

namespace QVN_J_RWT {

namespace {

bool IsDigitKey(int key_code) { return key_code >= '0' && key_code <= '9'; }

// The first account row whose code begins with prefix, or -1.
int FirstRowWithCodePrefix(const platform::VSFlexGrid& grid, const std::string& prefix) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    if (grid.TextMatrix(r, SubjectCode).starts_with(prefix)) return r;
  return -1;
}

}  // namespace

void Kjkm::VS_KeyDown(int, int& key_code, int shift) {
  if (!IsDigitKey(key_code)) msTypeAhead.clear();
  if (shift != 0) return;
  switch (key_code) {
    case platform::vbKeyReturn:
      key_code = 0;
      FileEdit();
      break;
    case platform::vbKeyInsert:
      key_code = 0;
      FileNew();
      break;
    case platform::vbKeyDelete:
      key_code = 0;
      FileDelete();
      break;
    default:
      break;
  }
}

void Kjkm::VS_KeyPress(int index, int key_ascii) {
  if (!IsDigitKey(key_ascii)) return;
  platform::VSFlexGrid& grid = VS(index);
  const char digit = static_cast<char>(key_ascii);
  msTypeAhead.push_back(digit);
  int row = FirstRowWithCodePrefix(grid, msTypeAhead);
  if (row < 0) {
    msTypeAhead.assign(1, digit);
    row = FirstRowWithCodePrefix(grid, msTypeAhead);
  }
  if (row >= 0) LocateCode(grid.TextMatrix(row, SubjectCode), grid);
}

}  // namespace QVN_J_RWT
