// A text view of a store's chart of accounts as the account list control loads it: a
// headless Kjkm is initialised on the store and refreshed, and each tab's grid is printed
// row by row: code and name indented by outline level, the balance direction and the
// category, with [系统] where the row has the system colour and [停用] where it has the
// disabled colour.
#pragma once

#include <string>

namespace demostore {

// Opens the store at path with the given code rule. On failure returns "" and sets error
// to the store's or the control's message. On success notice holds what the control said
// while loading (which accounts hold a wrong stored level), "" when it said nothing.
std::string PrintAccountTrees(const std::string& path, const std::string& code_rule,
                              std::string& error, std::string& notice);

}  // namespace demostore
