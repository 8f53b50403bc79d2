/*
 * Builds the select list from kParentColumns and stores the returned row in that same order, so
 * this one array fixes both what the query reads and which position At finds for a name.
 */
#include "control/account/parent_defaults.h"

#include <stdexcept>

#include "control/account/sql_literal.h"
#include "control/account/store_query.h"

namespace QVN_J_RWT {

std::optional<ParentAttributes> ReadParentAttributes(host::Database& db,
                                                     std::string_view parent_code) {
  std::string cols;
  for (std::string_view c : kParentColumns) {
    if (!cols.empty()) cols += ',';
    cols += c;
  }
  auto row =
      QueryFirstRow(db, "select " + cols + " from qvnkjkm where 科目编码=" + SqlText(parent_code));
  if (!row) return std::nullopt;
  ParentAttributes a;
  // Indexing the row stays in range because the select list names exactly as many columns as
  // values holds.
  for (std::size_t i = 0; i < a.values.size(); ++i) a.values[i] = (*row)[i];
  return a;
}

const platform::Value& ParentAttributes::At(std::string_view column) const {
  for (std::size_t i = 0; i < kParentColumns.size(); ++i)
    if (kParentColumns[i] == column) return values[i];
  throw std::out_of_range("ParentAttributes: no column " + std::string(column));
}

}  // namespace QVN_J_RWT
