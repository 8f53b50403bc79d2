// host::RowSource — the rows of a bulk insert (Database::InsertRows), handed over one at a
// time so that a caller never holds all of them as values at once.
#pragma once

#include <functional>

#include "platform/ValueArray.h"

namespace host {

// Fills row with the next row's values, one per column in the insert's column order (the
// row holds what the call before left in it), and answers true; answers false when there
// are no more rows. A value is text, a number, a boolean (stored as 1 or 0), or empty or
// null (stored as NULL).
using RowSource = std::function<bool(platform::ValueArray::Row& row)>;

}  // namespace host
