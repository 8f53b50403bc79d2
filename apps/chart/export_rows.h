// Reading the chart for an export: the accounts of each base category in code order,
// every chart column (chart_layout.h) with the reference names in place of the ids,
// disabled accounts included. One base category is held in memory at a time, or, streamed,
// one row.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/StreamedRow.h"
#include "platform/ValueArray.h"

namespace host {
class Database;
}

namespace chart {

// The query of one base category's accounts (基类编号 = base), columns as ChartColumns().
std::string ExportQuery(int base);

// Calls f(base caption, rows) for the five base categories in tab order; rows has one
// column per chart column; a cell's text is its ToText (null as "", numbers in plain
// decimal). The five queries are one read transaction (host/Database.h): the categories hold
// one commit of the store. Throws QVN_J_RWT::StoreError when a query fails.
void ForEachBaseCategory(
    host::Database& db,
    const std::function<void(std::string_view, const platform::ValueArray&)>& f);

// Calls f(row) for every account of the five base categories in tab order, each row
// streamed from the store as it is read (Database::ReadRows), so no category is held in
// memory; cells as ChartColumns(). Throws QVN_J_RWT::StoreError when a query fails.
void ForEachExportRow(host::Database& db, const host::RowVisitor& f);

}  // namespace chart
