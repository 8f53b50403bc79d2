// Taking the cells of one chart row into an account record: each non-empty cell of a known
// column replaces the record's value after its check. Internal to the import.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "apps/chart/chart_layout.h"
#include "apps/chart/chart_table.h"
#include "apps/chart/import_plan.h"
#include "apps/chart/store_snapshot.h"

namespace chart {

// Where each chart column sits in a file's rows: the field index, or -1 when the file
// has no such column.
using ColumnPositions = std::array<int, 32>;

// The positions of the chart columns in a header (the first of two equal headers counts).
ColumnPositions PositionsOf(const std::vector<std::string>& header);

// The cell of chart column `column` in the row without blanks (space, tab) around it and
// without one leading "'" (a view into the row); "" when the file has no such column or the
// row is short.
std::string_view CellOf(const RowView& row, const ColumnPositions& pos, int column);

// The first cell of the row's chart columns that no account can hold: a control character
// other than tab and line breaks (C0, DEL, C1), or a name or mnemonic that starts with a
// line break or is longer than kMaxTextLength. nullopt when there is none.
std::optional<Rejection> TextProblem(const RowView& row, const ColumnPositions& pos);

// Takes every cell but the code into rec. parent_base is the 基类编号 of the parent's
// category (0 for a first-level account, which must then have a category). Answers the rejection of
// the first cell that fails its check, with line and value filled in, or nullopt when the row is
// taken. A name of blanks and zero-width characters only is an empty name.
std::optional<Rejection> ApplyCells(const RowView& row, const ColumnPositions& pos,
                                    const StoreSnapshot& store, int32_t parent_base,
                                    QVN_J_RWT::AccountRecord& rec);

}  // namespace chart
