// The load query of one base category: the 35 grid columns (mEmVswz order) of every
// account whose category belongs to the base category, ordered by code.
#pragma once

#include <string>

namespace QVN_J_RWT {

// REQUIRES: base_category is a whole number (it is the control's "100".."500"); it enters
// the statement as a number. With only_in_use the disabled accounts are left out.
std::string BuildLoadQuery(int base_category, bool only_in_use);

}  // namespace QVN_J_RWT
