/*
 * Scans one column from the top for a trimmed cell text; t itself is not trimmed, so outer blanks
 * in it prevent a match.
 */
#include "control/editform/mMode.h"

#include "platform/text.h"

namespace QVN_J_RWT {

int FindArrayRow(const platform::ValueArray* rows, std::string_view t, int col) {
  if (rows == nullptr || col < 0 || col >= rows->Cols()) return -1;
  for (int r = 0; r < rows->Rows(); ++r)
    if (platform::Trim(rows->At(col, r).ToText()) == t) return r;
  return -1;
}

}  // namespace QVN_J_RWT
