// The state of the account trees a user has made by hand — which branches are open, the
// current account and the first account shown on each tab — kept across a reload of the
// trees that the host does on its own account (after an import), which otherwise would
// fold every branch as a load does.
//
// Accounts are known by their codes: a restored branch is the node with the same code in
// the new tree, and codes no longer there are skipped. New accounts stay folded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "control/QVN_J_RWT.h"

namespace kjkm_host {

struct FoldState {
  struct Tree {
    std::vector<std::string> open;  // codes of the expanded nodes
    std::string current;            // code of the current row, "" for the caption row
    std::string top;                // code of TopRow
  };
  std::array<Tree, 5> trees;  // VS(0) .. VS(4)
};

FoldState SaveFoldState(QVN_J_RWT::Kjkm& control);
// Opens the saved branches in the (freshly loaded, folded) trees, then makes the saved
// current and first shown accounts so again where they are found.
void RestoreFoldState(QVN_J_RWT::Kjkm& control, const FoldState& state);

}  // namespace kjkm_host
