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

// The cell of chart column `column` in the row without blanks around it (a view into the
// row); "" when the file has no such column or the row is short.
std::string_view CellOf(const ChartLine& row, const ColumnPositions& pos, int column);

// Takes every cell but the code into rec. parent_base is the 基类编号 of the parent's
// category (0 for a first-level account). Answers the rejection of the first cell that
// fails its check, with line and value filled in, or nullopt when the row is taken.
std::optional<Rejection> ApplyCells(const ChartLine& row, const ColumnPositions& pos,
                                    const StoreSnapshot& store, int32_t parent_base,
                                    QVN_J_RWT::AccountRecord& rec);

}  // namespace chart
