// Kjkm: the bridge to the edit form FmBkmAdd — the commands that open it, the
// filling of the form from a grid row, the handlers of the form's events, and
// the writing of a saved account back into the grid with the repair of the tree
// around it.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "control/account/mEmVswz.h"
#include "control/account/stored_level.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/grid_row_mapping.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/account_tree.h"
#include "control/listctl/thread_access.h"
#include "host/CodeRuleCalc.h"
#include "platform/ModalDriver.h"
#include "platform/MousePointer.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// The cells a sub-account takes over from its account: category, balance
// direction, journal, settlement, cash and inventory marks.
constexpr int kInheritedCells[] = {SubjectSort, Direction, IsRJZ, IsJs, IsXJ, IsGoods};

bool HasAccountRows(const platform::VSFlexGrid& grid) { return grid.Rows() > grid.FixedRows(); }

// The caption row is current in a grid that has more rows: no account to add beside.
bool NoReferenceChosen(const platform::VSFlexGrid& grid) {
  // A grid with no row beyond the caption passes, so the first account of a category can be added
  // without a reference.
  return grid.Row() < grid.FixedRows() && grid.Rows() > 1;
}

}  // namespace

// The handlers capture this, so the form must not raise events once the control is gone.
std::shared_ptr<FmBkmAdd> Kjkm::CreateEditForm() {
  auto form = std::make_shared<FmBkmAdd>();
  form->EvHasLoad.Connect([this](bool pNew) { mFrmBmAdd_EvHasLoad(pNew); });
  form->EvHasRecordMove.Connect(
      [this](int16_t d, int32_t id, bool& ret) { mFrmBmAdd_EvHasRecordMove(d, id, ret); });
  form->Message.Connect([this](const std::string& m) { mFrmBmAdd_Message(m); });
  form->ErrMessage.Connect([this](const std::string& m, int32_t l, const std::string& t) {
    mFrmBmAdd_ErrMessage(m, l, t);
  });
  return form;
}

// An empty grid is passed over without a notice; the notice is for a grid with accounts where the
// caption row is current.
bool Kjkm::FileEdit() {
  platform::VSFlexGrid& grid = CurrentGrid();
  if (HasAccountRows(grid)) {
    if (grid.Row() < grid.FixedRows())
      RaiseErr("请选择欲修改的科目！", 2);
    else
      ShowEditForm(false, false);
  }
  return false;
}

bool Kjkm::FileNew() {
  if (NoReferenceChosen(CurrentGrid()))
    RaiseErr("请选择新增参照科目！", 2);
  else
    ShowEditForm(true, false);
  return false;
}

bool Kjkm::FileNewNext() {
  if (NoReferenceChosen(CurrentGrid()))
    RaiseErr("请选择新增参照科目！", 2);
  else
    ShowEditForm(true, true);
  return false;
}

// The index is not needed, since FileEdit takes the grid of the current tab.
void Kjkm::VS_DblClick(int) { FileEdit(); }

// The base category is set before anything else. For an edit the form is then filled from the
// current row, and a failed fill, already reported by UpdateDataToSz, ends the routine before the
// form is shown. For a new account only the current row's code is handed over as the reference, or
// "" when no account row is current.
void Kjkm::ShowEditForm(bool pbNew, bool pnNewNext) {
  try {
    FmBkmAdd& form = listctl::Required(mFrmBmAdd);
    form.py_SubLb(msSubLb);
    platform::VSFlexGrid& grid = CurrentGrid();
    std::string code;
    if (!pbNew) {
      if (!UpdateDataToSz(grid, grid.Row())) return;
    } else if (IsAccountRow(grid, grid.Row())) {
      code = grid.TextMatrix(grid.Row(), SubjectCode);
    }
    form.py_SubProgram({.pbNew = pbNew, .pnNewNext = pnNewNext, .psBm = code});
    form.Show(platform::vbModal);
  } catch (const std::exception& e) {
    RaiseErr(std::string("ShowEditForm->") + e.what(), 8);
  }
}

bool Kjkm::UpdateDataToSz(platform::VSFlexGrid& grid, int32_t row) {
  bool filled = false;
  try {
    platform::MousePointer(platform::vbHourglass);
    Message.Raise("加载数据至修改窗体");
    FmBkmAdd& form = listctl::Required(mFrmBmAdd);
    FillFormFromRow(form, grid, row, listctl::Converter());
    form.ShownVersion(KnownVersion(grid.Cell(row, AutoID).ToInt()));
    filled = true;
  } catch (const std::exception& e) {
    RaiseErr(std::string("UpdateDataToSz->") + e.what(), 8);
  }
  Message.Raise("");
  platform::MousePointer(platform::vbDefault);
  return filled;
}

// The row always belongs to the current grid, and its base category is taken from msSubLb, not
// from a field of the form.
void Kjkm::SendBack(int32_t row) {
  try {
    WriteFormToRow(listctl::Required(mFrmBmAdd), CurrentGrid(), row, msSubLb);
  } catch (const std::exception& e) {
    RaiseErr(std::string("SendBack->") + e.what(), 8);
  }
}

void Kjkm::PropagateToChildren(platform::VSFlexGrid& grid, const std::string& code) {
  const int r = grid.FindRow(platform::Value(code), -1, SubjectCode);
  if (r < 0) return;
  const int first = grid.GetNodeRow(r, platform::VSFlexGrid::NodeFirstChild);
  const int last = grid.GetNodeRow(r, platform::VSFlexGrid::NodeLastChild);
  if (first < 0 || last < 0) return;
  // The range from first to last child also holds deeper rows lying between them. With children at
  // rows 4 and 6, a row 5 below 4 and a row 7 below 6, the loop covers 4 to 6 and the call for row
  // 6 reaches 7. Each row gets its cells before the call for its own code, so the next level
  // copies the new values.
  for (int i = first; i <= last; ++i) {
    for (int col : kInheritedCells) grid.Cell(i, col, grid.Cell(r, col));
    PropagateToChildren(grid, grid.TextMatrix(i, SubjectCode));
  }
}

// A grid never noted counts as not built, as does one whose revision has moved since.
bool Kjkm::TreeIsBuilt(const platform::VSFlexGrid& grid) const {
  const auto it = mBuiltTreeRevision.find(&grid);
  return it != mBuiltTreeRevision.end() && it->second == grid.ContentRevision();
}

// Has to follow the last write to the grid; a revision that moves afterwards makes TreeIsBuilt
// answer false.
void Kjkm::NoteTreeBuilt(const platform::VSFlexGrid& grid) {
  mBuiltTreeRevision[&grid] = grid.ContentRevision();
}

namespace {

// The cells of an account row that its marks in the tree follow.
std::vector<platform::Value> TreeCells(const platform::VSFlexGrid& grid, int row) {
  // Taken before and after a save and compared, to tell whether an edit touched anything the
  // tree's look depends on.
  std::vector<platform::Value> cells;
  for (int col : {SubjectCode, SubjectLevel, IsUse, IsSystemSubject})
    cells.push_back(grid.Cell(row, col));
  return cells;
}

}  // namespace

std::optional<int64_t> Kjkm::KnownVersion(int32_t id) const { return mRowVersions.Find(id); }

void Kjkm::mFrmBmAdd_EvHasLoad(bool pNew) {
  try {
    // The saved row shows the form's values, stored at the form's version; the other rows
    // the save changed move on only where the grids showed what the save found.
    const FmBkmAdd& form = listctl::Required(mFrmBmAdd);
    ApplyVersionSteps(form.SavedVersionSteps(), mRowVersions);
    if (const auto v = form.ShownVersion())
      mRowVersions.Set(
          static_cast<int32_t>(std::lround(platform::NumericValue(form.Txt(2).Text()))), *v);
    platform::VSFlexGrid& grid = CurrentGrid();
    host::CodeRuleCalc& rules = listctl::CodeRules();
    // A tree that is built needs only the saved row repaired; any other is built anew.
    const bool built = TreeIsBuilt(grid);
    std::string new_parent;
    std::string old_parent;
    int row = 0;
    int width_before = -1;
    if (pNew) {
      row = grid.Rows();
      grid.Rows(row + 1);
      grid.CellFontBold(row, SubjectCode, true);
      SendBack(row);
      new_parent = rules.ParentCode(grid.TextMatrix(row, SubjectCode), msCodeRule);
    } else {
      row = grid.Row();
      const std::string old_code = grid.TextMatrix(row, SubjectCode);
      const std::vector<platform::Value> tree_cells = TreeCells(grid, row);
      width_before = grid.AutoSizeWidth(row, SubjectCode);
      SendBack(row);
      const std::string code = grid.TextMatrix(row, SubjectCode);
      if (code == old_code) {
        PropagateToChildren(grid, code);
        // Other cells than those the tree follows leave a built tree built.
        if (built && TreeCells(grid, row) == tree_cells) NoteTreeBuilt(grid);
        return;
      }
      old_parent = rules.ParentCode(old_code, msCodeRule);
      new_parent = rules.ParentCode(code, msCodeRule);
    }
    if (built) {
      const std::string code = grid.TextMatrix(row, SubjectCode);
      const int level = LevelOfStoredRow(grid.Cell(row, SubjectLevel), code, msCodeRule).level;
      RepairAccountTree(grid, row, level, width_before);
    } else {
      BuildOutline(grid, true);
    }
    const std::string saved_code = platform::Trim(listctl::Required(mFrmBmAdd).Txt(0).Text());
    // An account new at its place (a new one, or one given another code) hands nothing down:
    // the accounts below it there are not its own but stored ones that had no parent (a code
    // that skipped a level), and its save copies nothing to them.
    if (!new_parent.empty()) {
      const int p = grid.FindRow(platform::Value(new_parent), -1, SubjectCode);
      if (p >= 0) grid.Cell(p, IsMx, platform::Value(false));
    }
    if (!old_parent.empty()) {
      const int r = grid.FindRow(platform::Value(old_parent), -1, SubjectCode);
      if (r >= 0) {
        const bool detail = r == grid.Rows() - 1 || grid.Cell(r + 1, SubjectLevel).ToNumber() ==
                                                        grid.Cell(r, SubjectLevel).ToNumber();
        grid.Cell(r, IsMx, platform::Value(detail));
      }
    }
    LocateCode(saved_code, grid);
    // The cells set above are none that the tree follows.
    NoteTreeBuilt(grid);
  } catch (const std::exception& e) {
    RaiseErr(std::string("mFrmBmAdd_EvHasLoad->") + e.what(), 8);
  }
}

// Moves by plain row index, so rows inside collapsed branches are visited too. Steps stop at the
// ends: with first at 1, a step back from row 1 stays on 1, and the form is filled again from that
// row. The answer stays false for an empty grid or a failed fill.
void Kjkm::mFrmBmAdd_EvHasRecordMove(int16_t pnMoveFs, int32_t, bool& pbReturnValue) {
  pbReturnValue = false;
  try {
    platform::VSFlexGrid& grid = CurrentGrid();
    if (!HasAccountRows(grid)) return;
    const int first = grid.FixedRows();
    const int last = grid.Rows() - 1;
    const int row = grid.Row();
    switch (pnMoveFs) {
      case 0:
        grid.Row(first);
        break;
      case 1:
        grid.Row(std::max(first, row - 1));
        break;
      case 2:
        grid.Row(std::min(last, row + 1));
        break;
      case 3:
        grid.Row(last);
        break;
      default:
        break;
    }
    // Expands the branches above the new row, so that the account shown in the form can also be
    // seen in the tree.
    LocateCode(grid.TextMatrix(grid.Row(), SubjectCode), grid);
    pbReturnValue = UpdateDataToSz(grid, grid.Row());
  } catch (const std::exception& e) {
    RaiseErr(std::string("mFrmBmAdd_EvHasRecordMove->") + e.what(), 8);
  }
}

void Kjkm::mFrmBmAdd_Message(const std::string& psMsg) { Message.Raise(psMsg); }

// Passes the form's own title on, where RaiseErr would put kTitle.
void Kjkm::mFrmBmAdd_ErrMessage(const std::string& psMsg, int32_t plLevel,
                                const std::string& psTitle) {
  ErrMessage.Raise(psMsg, plLevel, psTitle);
}

}  // namespace QVN_J_RWT
