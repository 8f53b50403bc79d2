// The load query of one base category: the 35 grid columns (mEmVswz order) of every
// account whose category belongs to the base category, ordered by code; and the same
// columns of one account. The versioned forms add the row version (kRowVersionColumn) as a
// 36th column, for a reader that keeps the versions of what it shows beside the grid.
//
// A base category has several categories (qvnkmlb), and an account's code says nothing of
// its category, so no index of qvnkjkm gives the rows of a base category in code order: the
// store sorts them. The account trees' load takes them per category instead, each category
// a run in code order that an index serves (CategoryOrderIndexStatement), and the grid's
// sort by code merges the runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN_J_RWT {

// REQUIRES: base_category is a whole number (it is the control's "100".."500"); it enters
// the statement as a number. With only_in_use the disabled accounts are left out.
std::string BuildLoadQuery(int base_category, bool only_in_use);
// BuildLoadQuery's rows, with the row version as column 35 (0-based) when with_version,
// ordered by category (科目类别ID), then code.
std::string BuildTreeLoadQuery(int base_category, bool only_in_use, bool with_version);
// The 35 columns and the version of the account with identifier id (no row when none).
std::string AccountLoadQuery(int32_t id);

// The same columns, with_version and the version (as BuildTreeLoadQuery), for the accounts
// of the given 科目ID, whatever their base category (its 基类编号 is column SubjectBaseType),
// ordered by code. REQUIRES: ids is not empty.
std::string BuildAccountsQuery(const std::vector<int64_t>& ids, bool only_in_use,
                               bool with_version);

}  // namespace QVN_J_RWT
