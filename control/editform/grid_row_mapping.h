// Between a grid row of the account list control (columns of mEmVswz) and the fields of
// FmBkmAdd: the filling of the form when an account is edited or moved to, and the writing
// of the saved form back into the row.
#pragma once

#include <string_view>

namespace platform {
class VSFlexGrid;
}
namespace host {
class ValueConverter;
}

namespace QVN_J_RWT {

class FmBkmAdd;

// Fills the form from the row: clears the form's ShownVersion (a row carries none; the
// caller gives it), then the Txt fields first, then every Chk (checked when
// IsTrue of its cell), the options, then every Combo (the entry whose item data equals
// the cell's id, "<无>" for -1 in the accounting item list, else none). Each assignment
// runs the field's handling. REQUIRES: row is a row of the grid with all 35 columns;
// throws std::out_of_range otherwise.
void FillFormFromRow(FmBkmAdd& form, const platform::VSFlexGrid& grid, int row,
                     host::ValueConverter& converter);

// Writes the form into the row: the Txt fields, column 31 (base_category), the Chk flags
// as booleans, direction, currency kind and its caption, the multi-item option, then the
// combos' ids (-1 for none) and names. Same requirement.
void WriteFormToRow(const FmBkmAdd& form, platform::VSFlexGrid& grid, int row,
                    std::string_view base_category);

}  // namespace QVN_J_RWT
