// Kjkm: ticking or unticking 显示取消使用科目 (Chk) shows or hides the disabled accounts
// at once, in every grid, keeping the current account and the open branches.
#include <set>
#include <string>
#include <vector>

#include "control/account/mEmVswz.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/thread_access.h"
#include "host/CodeRuleCalc.h"

namespace QVN_J_RWT {

namespace {

// The codes of the expanded nodes of grid.
std::set<std::string> ExpandedCodes(platform::VSFlexGrid& grid) {
  std::set<std::string> codes;
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    const auto node = grid.GetNode(r);
    if (node && node->Children() > 0 && node->Expanded())
      codes.insert(grid.TextMatrix(r, SubjectCode));
  }
  return codes;
}

void ExpandCodes(platform::VSFlexGrid& grid, const std::set<std::string>& codes) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    if (!codes.contains(grid.TextMatrix(r, SubjectCode))) continue;
    if (auto node = grid.GetNode(r)) node->Expanded(true);
  }
}

}  // namespace

void Kjkm::Chk_Click() {
  // Before the first load the state is only read by it.
  if (msSubLb.empty()) return;
  platform::VSFlexGrid& current = CurrentGrid();
  const std::string code =
      IsAccountRow(current, current.Row()) ? current.TextMatrix(current.Row(), SubjectCode) : "";
  if (Chk.Value() == platform::vbUnchecked) {
    for (platform::VSFlexGrid& grid : VS) HideDisabledRows(grid);
  } else {
    std::vector<std::set<std::string>> expanded;
    for (platform::VSFlexGrid& grid : VS) expanded.push_back(ExpandedCodes(grid));
    if (!Refresh()) return;
    for (platform::VSFlexGrid& grid : VS)
      ExpandCodes(grid, expanded[static_cast<std::size_t>(grid.Index())]);
  }
  LocateShownAccount(current, code);
}

void Kjkm::LocateShownAccount(platform::VSFlexGrid& grid, const std::string& code) {
  // An account hidden now gives way to its nearest ancestor still shown.
  std::string c = code;
  while (!c.empty()) {
    if (grid.FindRow(c, -1, SubjectCode) >= 0) {
      LocateCode(c, grid);
      ShowCurrentRow(grid);
      return;
    }
    std::string parent = listctl::CodeRules().ParentCode(c, msCodeRule);
    if (parent.size() >= c.size()) return;  // a code of no level has no parent
    c = std::move(parent);
  }
}

}  // namespace QVN_J_RWT
