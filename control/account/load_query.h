// The load query of one base category: the 35 grid columns (mEmVswz order) of every
// account whose category belongs to the base category, ordered by code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN_J_RWT {

// REQUIRES: base_category is a whole number (it is the control's "100".."500"); it enters
// the statement as a number. With only_in_use the disabled accounts are left out.
std::string BuildLoadQuery(int base_category, bool only_in_use);

// The same columns for the accounts of the given 科目ID, whatever their base category
// (its 基类编号 is column SubjectBaseType), ordered by code. REQUIRES: ids is not empty.
std::string BuildAccountsQuery(const std::vector<int64_t>& ids, bool only_in_use);

}  // namespace QVN_J_RWT
