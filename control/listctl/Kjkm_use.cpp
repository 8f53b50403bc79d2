// Kjkm: disabling an account with its sub-accounts and enabling it again (FileUse), and
// the repair of the tree in place (ApplyUseToTree, HideDisabledRows). The account itself
// changes only as it was shown (its row version): one another client changed or deleted
// since is refused, and nothing changes.
#include <exception>

#include "control/account/code_prefix.h"
#include "control/account/mEmVswz.h"
#include "control/account/row_version.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/kjkm_colors.h"
#include "control/listctl/store_transaction.h"
#include "control/listctl/thread_access.h"
#include "host/Database.h"
#include "platform/BusyPointer.h"
#include "platform/MessageBox.h"
#include "platform/text.h"

namespace QVN_J_RWT {

namespace {

// True when the node at row has child nodes.
bool HasChildren(platform::VSFlexGrid& grid, int row) {
  const auto node = grid.GetNode(row);
  return node && node->Children() > 0;
}

// The row after the last row of the tree below row.
int EndOfTreeBelow(const platform::VSFlexGrid& grid, int row) {
  const int level = grid.RowOutlineLevel(row);
  int end = row + 1;
  while (end < grid.Rows() && grid.RowOutlineLevel(end) > level) ++end;
  return end;
}

// Sets 是否使用 to flag on the account id as it was shown (at version), then on the rest of
// acted, in one transaction whose versions go to steps. "" on success (conflict false), or
// the store's text (nothing changed); "" with conflict true when another client changed or
// deleted the account since it was shown (nothing changed).
std::string SetUseInStore(host::Database& db, const AccountAndSubtree& acted, int32_t id,
                          std::optional<int64_t> version, int flag, VersionSteps& steps,
                          bool& conflict) {
  listctl::StoreTransaction trans(db);
  if (std::string e = trans.Error(); !e.empty()) return e;
  const std::string set =
      "update qvnkjkm set 是否使用=" + SqlNumber(flag) + "," + AdvanceVersionSql() + " where ";
  try {
    conflict = RunVersionedUpdate(db, set + AsShown(id, version), steps) == 0;
    if (conflict) return "";
    RunVersionedUpdate(db, set + acted.Sql() + " and 科目ID<>" + SqlNumber(id), steps);
  } catch (const StoreError& e) {
    return e.what();
  }
  return trans.Commit();
}

}  // namespace

void Kjkm::FileUse() {
  try {
    platform::VSFlexGrid& grid = CurrentGrid();
    const int32_t row = grid.Row();
    if (row < grid.FixedRows()) {
      platform::MsgBox("请选择欲" + mnu.Caption() + "的科目！", platform::vbOKOnly, kTitle);
      return;
    }
    platform::BusyPointer busy;
    const int flag = grid.Cell(row, IsUse).ToNumber() == 1 ? 0 : 1;
    const std::string code = platform::Trim(grid.TextMatrix(row, SubjectCode));
    host::Database& db = listctl::Store();
    const AccountAndSubtree changed(code, msCodeRule);
    const int32_t id = grid.Cell(row, AutoID).ToInt();
    VersionSteps steps;
    bool conflict = false;
    if (std::string e = SetUseInStore(db, changed, id, KnownVersion(id), flag, steps, conflict);
        !e.empty()) {
      RaiseErr(e, 8);
      return;
    }
    if (conflict) {
      RaiseErr(ConflictMessage(db, id), 2);
      return;
    }
    ApplyVersionSteps(steps, mRowVersions);
    if (TreeBelowIsActedOn(grid, row, changed)) ApplyUseToTree(grid, row, flag);
    if (ApplyUseToActedRows(grid, changed, flag)) ShowCurrentRow(grid);
    // Codes that begin with the account's code may sit in other base categories.
    for (platform::VSFlexGrid& other : VS)
      if (&other != &grid) ApplyUseToActedRows(other, changed, flag);
  } catch (const std::exception& e) {
    RaiseErr(std::string("FileUse->") + e.what(), 8);
  }
}

void Kjkm::ApplyUseToTree(platform::VSFlexGrid& grid, int32_t row, int flag) {
  const auto colour = flag == 1 ? kPlainRowColor : kDisabledAccountColor;
  const int last_col = grid.Cols() - 1;
  // A disable reaches the whole tree below (the caller made sure the store disabled it);
  // marking it before hiding lets a hidden subtree go in one step.
  const bool hiding = flag == 0 && Chk.Value() == platform::vbUnchecked;
  const int end = hiding ? EndOfTreeBelow(grid, row) : row + 1;
  grid.CellBackColor(row, 0, end - 1, last_col, colour);
  for (int r = row; r < end; ++r) grid.Cell(r, IsUse, flag);
  const std::string code = grid.TextMatrix(row, SubjectCode);
  HideDisabledRows(grid);
  const int found = grid.FindRow(code, -1, SubjectCode);
  if (found >= 0 && HasChildren(grid, found)) {
    const int first_child = grid.GetNodeRow(found, platform::VSFlexGrid::NodeFirstChild);
    const int last_child = grid.GetNodeRow(found, platform::VSFlexGrid::NodeLastChild);
    for (int i = first_child; i <= last_child; ++i) {
      ApplyUseToTree(grid, i, flag);
      grid.CellBackColor(i, 0, i, last_col, colour);
      grid.Cell(i, IsUse, flag);
    }
  }
  ShowCurrentRow(grid);
}

void Kjkm::ShowCurrentRow(platform::VSFlexGrid& grid) {
  if (IsAccountRow(grid, grid.Row())) {
    LocateCode(grid.TextMatrix(grid.Row(), SubjectCode), grid);
    UpdateMenuCaption(grid, grid.Row());
  }
}

bool Kjkm::IsActedOn(const platform::VSFlexGrid& grid, int r, const AccountAndSubtree& acted) {
  const platform::Value& cell = grid.Cell(r, SubjectCode);
  // Codes are loaded as texts; reading them in place keeps the scan of a big grid cheap.
  return acted.Holds(cell.IsText() ? cell.TextRef() : grid.TextMatrix(r, SubjectCode));
}

bool Kjkm::TreeBelowIsActedOn(const platform::VSFlexGrid& grid, int row,
                              const AccountAndSubtree& acted) {
  const int level = grid.RowOutlineLevel(row);
  for (int r = row + 1; r < grid.Rows() && grid.RowOutlineLevel(r) > level; ++r)
    if (!IsActedOn(grid, r, acted)) return false;
  return true;
}

bool Kjkm::TreeBelowIsDisabled(const platform::VSFlexGrid& grid, int row) {
  const int end = EndOfTreeBelow(grid, row);
  for (int r = row + 1; r < end; ++r)
    if (grid.TextMatrix(r, IsUse) != "0") return false;  // as HideDisabledRows finds them
  return true;
}

bool Kjkm::ApplyUseToActedRows(platform::VSFlexGrid& grid, const AccountAndSubtree& acted,
                               int flag) {
  const auto colour = flag == 1 ? kPlainRowColor : kDisabledAccountColor;
  const int last_col = grid.Cols() - 1;
  bool any = false;
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    if (grid.Cell(r, IsUse).ToNumber() == flag || !IsActedOn(grid, r, acted)) continue;
    grid.CellBackColor(r, 0, r, last_col, colour);
    grid.Cell(r, IsUse, flag);
    any = true;
  }
  if (any) HideDisabledRows(grid);
  return any;
}

void Kjkm::HideDisabledRows(platform::VSFlexGrid& grid) {
  if (Chk.Value() != platform::vbUnchecked) return;
  // A subtree that is disabled throughout goes in one step; otherwise the row alone, and
  // the rows in use below it join the tree where their levels place them.
  for (int r = grid.FindRow(0, -1, IsUse); r >= 0; r = grid.FindRow(0, r, IsUse)) {
    if (HasChildren(grid, r) && TreeBelowIsDisabled(grid, r))
      grid.RemoveNode(r);
    else
      grid.RemoveItem(r);
  }
}

}  // namespace QVN_J_RWT
