// The store's tables: the account table qvnkjkm and its five lookup tables.
#pragma once

#include <string>
#include <vector>

namespace QVN_J_RWT {

// CREATE statements for an empty store, in the order they must run. Numbers are
// INTEGER, texts TEXT. qvnkjkm has its primary key on 科目ID and a unique index on
// 科目编码; that index is BINARY, so with case-sensitive LIKE it also serves the prefix
// searches (科目编码 LIKE '1001%') that delete, disable and the parent checks run. A
// second index on the code's length and the code serves the search for the highest code
// of one level (len(科目编码) = n, which the database object runs as length()), also for
// first-level codes, where the prefix selects nothing.
const std::vector<std::string>& SchemaStatements();

}  // namespace QVN_J_RWT
