// The text view of a store's account trees (demostore::PrintAccountTrees) under the code
// rule the store itself keeps, as the host works with it: a store made under another rule
// than the demo store's is shown with its own levels.
#pragma once

#include <string>

namespace chart {

// Reads the rule of the store at path (chart::ReadStoreCodeRule; the store is not changed)
// and prints its trees under it. On failure returns "" and sets error: a file that cannot be
// opened or holds no account table is named with the store's reason, else the control's
// message. On success notice holds what the control said while loading.
std::string PrintStoreTrees(const std::string& path, std::string& error, std::string& notice);

}  // namespace chart
