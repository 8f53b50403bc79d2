// QVN_J_RWT::Kjkm — the chart-of-accounts control (会计科目) that the host places in its
// window and drives through host::IFormUI and host::IDesignUI.
//
// The control shows the accounts of the five base categories 资产类 .. 损益类 on the five
// tabs of XTab, one outlined account tree per grid VS(0) .. VS(4). The host calls Init
// with its system object, then Refresh to load the trees; delete, disable and enable act
// on the store and repair the current tree in place; new, next-new and edit go through
// the edit form FmBkmAdd (held as mFrmBmAdd).
//
// Every member that can fail reports through the events: Message(psMsg) for progress
// texts ("" clears) and ErrMessage(psMsg, plLevel, psTitle) with level 2 for a notice and
// 8 for an error, title "QVN_RWT". Nothing is thrown to the host except from Init, which
// has no handler of its own.
//
// The system object and the five host services are per-thread (Thread() of
// control/account/thread_objects.h): Init replaces them for every control on the thread,
// Clear releases them for all. "The current grid" is always VS(XTab.CurrTab()), read afresh.
// Not thread-safe: everything runs on the host's user-interface thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/account/row_version.h"
#include "host/IDesignUI.h"
#include "host/IFormUI.h"
#include "platform/CheckBox.h"
#include "platform/ControlArray.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/Shape.h"
#include "platform/UserControl.h"
#include "platform/VSFlexGrid.h"
#include "platform/XTab.h"

namespace QVN_J_RWT {

class AccountAndSubtree;
class FmBkmAdd;

class Kjkm : public platform::UserControl, public host::IFormUI, public host::IDesignUI {
 public:
  // Creates the child controls at design size (7815 x 5625 twips): the tab control with
  // its five grids, the legend, the check box (checked) and the popup menu. Loads nothing
  // and touches no thread-wide object.
  Kjkm();
  ~Kjkm() override;

  // ---- IFormUI ---------------------------------------------------------------------
  // Keeps pcSystem as the thread's system object, makes the five services, hands the
  // IdAllocator the database, formats the five grids (false at once when one fails),
  // activates tab 0, creates the edit form and reads the code rule (12, 15). True.
  // plCzID and plID are not used.
  bool Init(std::shared_ptr<host::SystemObject> pcSystem, int32_t plCzID,
            int32_t plID = 0) override;
  // Drops mFrmBmAdd and releases the thread-wide objects (for every control on the
  // thread). Answers false.
  bool Clear() override;
  // Open the edit form (edit-form bridge). Answer false.
  bool FileNew() override;
  bool FileNewNext() override;
  bool FileEdit() override;
  // Deletes the current account with all its sub-accounts, after the user's Yes, in one
  // transaction that also marks a parent left without sub-accounts as a detail account;
  // then removes the rows the store deleted from every grid (a code that begins with the
  // account's code may sit in another base category). True once deleted; false when nothing changed
  // (no account row current, a system account, No, or a store error: rolled back, the
  // store's text at level 8).
  bool FileDelete() override;
  bool FileSave() override { return true; }
  bool FileCancel() override { return true; }
  // Asks for a text and finds its first row in the current grid's current column (column
  // 0 when that is hidden), from the first account row on; in the code column the names
  // are searched too. "未找到“TEXT”。" (level 2) when no row holds it. True.
  bool Find(const platform::Value& pvData) override;
  // Finds the find text in the next row after the row last found (by Find or FindNext),
  // which becomes the row last found; "未找到“TEXT”。" after the last one. True.
  bool FindNext() override;
  // GridNavigator's filter on the current grid's current column. False.
  bool Filter(const platform::Value& pvData) override;
  // Reloads all five tabs; stops at the first tab whose load fails. The result of the
  // last load (false after a failure).
  bool Refresh() override;
  // Record moves on the current grid through GridNavigator. True.
  bool RecordTop() override;
  bool RecordPrevious() override;
  bool RecordNext() override;
  bool RecordBottom() override;
  bool Check() override { return false; }
  bool UnCheck() override { return false; }
  bool PrintPreview() override { return false; }
  bool DoPrint() override { return false; }
  bool PrintSetup() override { return false; }
  bool Help() override { return false; }
  bool DoSetStatus(const std::string&, bool) override { return false; }
  int32_t GetID() override { return 0; }
  bool CheckStatus(const std::string&) override { return false; }
  std::string ReturnPrintName() override { return {}; }
  // The dirty flag, which nothing sets.
  bool IsDirty() override { return mbDirty; }
  // Restores / saves the state of the child controls from / to the status file
  // <Environment().Path()>/selfbb/<Name()>.txt. Errors are ignored; a name that would
  // leave the folder (a path separator or "..") makes both do nothing.
  void DoGetFormStatus() override;
  void DoSaveFormStatus() override;
  // The status file's path (its folder created when missing), or "" when there is no
  // system object or the control's name is refused. The host keeps its own entries there
  // too (the window's place).
  std::string StatusFilePath() const;
  // "True" for psName 0, "" otherwise.
  std::string Attributes(int32_t psName) override;

  // ---- IDesignUI -------------------------------------------------------------------
  // The child controls, in creation order.
  const platform::ControlCollection& Controls() const override;
  platform::ControlCollection& Controls() { return platform::UserControl::Controls(); }
  // Reading gives a null object.
  std::shared_ptr<host::ParameterSet> Parameters() override;
  // When pv has the key "backcolor", the control's background colour becomes its Value
  // as a 32-bit integer; nothing else is read.
  void Parameters(std::shared_ptr<host::ParameterSet> pv) override;

  // ---- Operations used across the control and by the edit-form bridge -------------
  // Formats grid: plain settings, then SetFormatString. True; false after an error
  // (ErrMessage "InitVsControl->" + description, level 8).
  bool InitVsControl(platform::VSFlexGrid& grid);
  // Captions of row 0, widths and left alignment of the six visible columns, every other
  // column hidden, row 0 centred. Errors: ErrMessage "SetFormatString->", level 8.
  void SetFormatString(platform::VSFlexGrid& grid);
  // Loads the accounts of the current base category into grid with one query (the
  // disabled ones only while Chk is checked) and builds the outline. Busy pointer and
  // progress text are restored on every way out. True on success; on an error
  // ErrMessage "DoRefresh" + description (level 8) and false, the grid as far as it got.
  // The codes of rows with a wrong stored level are added to mWrongLevelCodes.
  bool DoRefresh(platform::VSFlexGrid& grid);
  // Builds the tree from the stored levels (LevelOfStoredRow: a wrong one is replaced by
  // the code's level): with reset, re-sorts the rows by code first. Bold codes, disabled
  // and system colours, every branch collapsed, AutoSize(0). Answers the codes of the rows
  // whose stored level was wrong, in grid order.
  std::vector<std::string> BuildOutline(platform::VSFlexGrid& grid, bool reset);
  // Makes the row of code current, scrolls it into view and expands its ancestors.
  // Nothing when no row has that code.
  void LocateCode(const std::string& code, platform::VSFlexGrid& grid);
  // Disables the current account with its sub-accounts, or enables them again (mnu), and
  // marks the rows the store changed in every grid, hiding them while Chk is unchecked.
  void FileUse();
  // Marks row and the rows of its subtree in use (flag 1, white) or disabled (flag 0,
  // the disabled colour), hiding disabled rows while Chk is unchecked.
  void ApplyUseToTree(platform::VSFlexGrid& grid, int32_t row, int flag);
  // While Chk is unchecked, removes every row showing 是否使用 0 and no other: a row in use
  // that the tree holds below a disabled one (placed there by its stored level) stays.
  void HideDisabledRows(platform::VSFlexGrid& grid);
  // Marks every row of acted not showing flag yet as ApplyUseToTree marks, then hides
  // disabled rows when they are hidden: the rows the store changed that the tree does not
  // hold below the account (a code placed elsewhere by its stored level), or all of them
  // when the tree below the account holds rows the store did not change. True when it
  // marked any.
  bool ApplyUseToActedRows(platform::VSFlexGrid& grid, const AccountAndSubtree& acted, int flag);
  // Makes the current account row current again (scrolled into view) and fits the menu.
  void ShowCurrentRow(platform::VSFlexGrid& grid);
  // Removes the rows still in the grid that the store's delete of acted took.
  void RemoveActedRows(platform::VSFlexGrid& grid, const AccountAndSubtree& acted);
  // True when the account of row r is one of acted.
  static bool IsActedOn(const platform::VSFlexGrid& grid, int r, const AccountAndSubtree& acted);
  // True when every row of the tree below row (its descendants) is one of acted, so the
  // tree's own repair (RemoveNode, ApplyUseToTree) changes only what the store changed.
  static bool TreeBelowIsActedOn(const platform::VSFlexGrid& grid, int row,
                                 const AccountAndSubtree& acted);
  // True when every row of the tree below row shows 是否使用 0 (the text "0").
  static bool TreeBelowIsDisabled(const platform::VSFlexGrid& grid, int row);

  // Shows the accounts of ids (科目ID) as the store holds them now, after another client
  // changed them: each grid's rows of those accounts are taken out, the accounts the store
  // still has (in use, or any while Chk is checked) are put in the grid of their base
  // category, and each grid so changed has its tree built again (every branch folded; the
  // host keeps what the user had open). One read of the store, the others' accounts left as
  // they are. False, changing nothing, while the edit form is shown (its account is not
  // changed under the clerk: repair later) or when the read fails (the store's text at
  // level 8); true once repaired.
  bool RepairAccounts(const std::vector<int64_t>& ids);
  // True while the edit form is shown.
  bool EditFormShown() const;

  // The current base category, "100" .. "500"; "" until the first Refresh or tab change.
  const std::string& SubLb() const { return msSubLb; }

  // ---- Child controls (names fixed) -------------------------------------------------
  platform::XTab& XTab;
  platform::ControlArray<platform::VSFlexGrid> VS;
  platform::ControlArray<platform::Shape> Shp;
  platform::ControlArray<platform::Label> Lbl;
  platform::CheckBox& Chk;
  platform::Menu& menu;
  platform::Menu& mnu;

  // The title of every message of the control.
  static constexpr std::string_view kTitle = "QVN_RWT";

 private:
  // ---- Edit-form bridge (defined in Kjkm_bridge.cpp) ---------------------------------
  // Creates the edit form and connects its events; nullptr while there is none.
  std::shared_ptr<FmBkmAdd> CreateEditForm();
  void ShowEditForm(bool pbNew, bool pnNewNext);
  bool UpdateDataToSz(platform::VSFlexGrid& grid, int32_t row);
  void SendBack(int32_t row);
  void PropagateToChildren(platform::VSFlexGrid& grid, const std::string& code);
  void VS_DblClick(int index);
  void mFrmBmAdd_EvHasLoad(bool pNew);
  void mFrmBmAdd_EvHasRecordMove(int16_t pnMoveFs, int32_t plAutoID, bool& pbReturnValue);
  void mFrmBmAdd_Message(const std::string& psMsg);
  void mFrmBmAdd_ErrMessage(const std::string& psMsg, int32_t plLevel, const std::string& psTitle);
  // Whether grid's tree is built (account_tree.h) as its content revision last noted.
  bool TreeIsBuilt(const platform::VSFlexGrid& grid) const;
  void NoteTreeBuilt(const platform::VSFlexGrid& grid);

  // ---- Layout and events (Kjkm_layout.cpp) ------------------------------------------
  void PlaceControls();
  void ConnectEvents();
  void XTab_Click();
  void UserControl_Resize();
  void VS_Click(int index);
  void VS_MouseDown(int index, int button, int x, int y);
  void mnu_Click();
  // Chk ticked: reloads every grid (the disabled accounts with the others), the branches
  // that were open opened again; unticked: HideDisabledRows on every grid. Either way the
  // current account stays current (LocateShownAccount). Nothing before the first load.
  void Chk_Click();
  // Makes the row of code current and shows it, or, when code is not in the grid, the
  // row of its nearest ancestor that is; nothing when none is.
  void LocateShownAccount(platform::VSFlexGrid& grid, const std::string& code);
  // mnu's caption for the account at row: "取消使用" while it is in use, else "允许使用".
  void UpdateMenuCaption(platform::VSFlexGrid& grid, int32_t row);

  // ---- The grids from the keyboard (Kjkm_keys.cpp) ------------------------------------
  // Enter edits (FileEdit), Insert adds a sibling (FileNew), Delete deletes (FileDelete),
  // each taking the key; any key but a digit ends the type-ahead.
  void VS_KeyDown(int index, int& key_code, int shift);
  // A digit extends the type-ahead text and selects the first account whose code begins
  // with it; when none does, the type-ahead starts again at this digit.
  void VS_KeyPress(int index, int key_ascii);

  // ---- Helpers ----------------------------------------------------------------------
  platform::VSFlexGrid& CurrentGrid();
  // True when row is one of grid's account rows (below the caption row, inside the grid).
  static bool IsAccountRow(const platform::VSFlexGrid& grid, int32_t row);
  // Raises ErrMessage(psMsg, plLevel, kTitle).
  void RaiseErr(const std::string& psMsg, int32_t plLevel);
  // The delete statements of FileDelete in one transaction: the account id first, as it
  // is shown (its version in mRowVersions), then the rest of its subtree. "" on success
  // (conflict false), else the store's text after rolling back; "" with conflict true
  // when the account was changed or deleted by another client since it was shown
  // (nothing is deleted).
  std::string DeleteAccountInStore(const std::string& code, int32_t id, bool& conflict);
  // The version the grids show the account id at, when it is known.
  std::optional<int64_t> KnownVersion(int32_t id) const;

  std::string msTypeAhead;  // the digits typed on a grid since the last other key
  std::string msFindText;   // search text last written back by GridNavigator
  int16_t mnFindCol = 0;    // column searched by Find and FindNext
  int32_t mlFindRow = 0;    // row last found
  bool mbDirty = false;     // never set
  std::string msSubLb;      // current base category
  std::string msCodeRule;   // the code rule, read at Init
  // Codes whose stored level was wrong in the last Refresh, said once at its end.
  std::vector<std::string> mWrongLevelCodes;
  std::shared_ptr<FmBkmAdd> mFrmBmAdd;
  // The row version of every account the grids show, by 科目ID: read with the load and
  // kept current by this control's own changes, so that an edit, a delete or a disable
  // changes the account only as it was shown.
  KnownVersions mRowVersions;
  bool mVersioned = false;  // the store has the row version (read at each Refresh)
  // Per grid, its content revision when its tree was last known to be built.
  std::map<const platform::VSFlexGrid*, std::uint64_t> mBuiltTreeRevision;
};

}  // namespace QVN_J_RWT
