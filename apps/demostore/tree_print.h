// A text view of a store's chart of accounts, one block per base category as the account
// list control's tabs show it: code and name indented by level, with [系统] for system
// accounts and [停用] for disabled ones.
#pragma once

#include <string>

namespace demostore {

// Reads the store at path with the control's load queries. On failure returns "" and sets
// error to the store's text.
std::string PrintAccountTrees(const std::string& path, std::string& error);

}  // namespace demostore
