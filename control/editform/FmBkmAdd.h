// FmBkmAdd — the modal form in which one account of the chart of accounts is added or
// changed.
//
// Start here. The account list control (Kjkm) writes py_SubLb (the base category, which
// also loads the form), fills the fields from a grid row when editing, calls
// py_SubProgram and shows the form modally. The form proposes codes (NextBm, GetNewBm,
// GetParentInfo), checks codes and changes (IsCanCodeRule, BmIsTrue, IsCanSave,
// IsCanEdit, IsSubjectUse), stores the account in one transaction (FileSave) and raises
// EvHasLoad after every successful save, EvHasRecordMove when its user asks for another
// account, and Message / ErrMessage (title "QVN_RWT") for the control to pass on.
//
// Fields are addressed by group and index as the rest of the system does: Txt(0) code,
// Txt(1) name, Txt(4) mnemonic, Txt(2) identifier and Txt(3) level (hidden), Chk(0..13,
// 17..19), opt(0..6), Combo(0) currency, Combo(1) category, Combo(2) accounting item,
// Combo(3) unit, Lbl(0..6), Cmd(0..6). Every value the program assigns runs the same
// handling as the user's change of that field.
//
// The form uses this thread's system object and services (control/account/
// thread_objects.h), which the control's Init has set. Every public routine answers its
// failures through ErrMessage and its boolean; nothing is thrown to the caller.
// Not thread-safe: the form lives on the user-interface thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/account/row_version.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/ControlArray.h"
#include "platform/Event.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/OptionButton.h"
#include "platform/TextBox.h"
#include "platform/ValueArray.h"
#include "platform/kxButton.h"

namespace host {
class Database;
class CodeRuleCalc;
}  // namespace host

namespace QVN_J_RWT {

struct AccountRecord;

// The component title every message of the form carries.
inline constexpr std::string_view kFormTitle = "QVN_RWT";

// Captions naming the form's modes.
inline constexpr std::string_view kModeSibling = "新增同级";
inline constexpr std::string_view kModeSub = "新增下级";
inline constexpr std::string_view kModeEdit = "修改";

// The index of the close button "关闭(&X)" in Cmd.
inline constexpr int kCloseButton = 6;

// Design size of the client area, in twips.
inline constexpr int kDesignWidth = 6000;
inline constexpr int kDesignHeight = 5490;

// Arguments of py_SubProgram, in positional order with their defaults.
struct py_SubProgramArgs {
  bool pbNew = false;
  bool pnNewNext = false;  // with pbNew: a sub-account ("新增下级") rather than a sibling
  std::string psBm;        // code of the account selected in the control
};

class FmBkmAdd : public platform::Form {
 public:
  FmBkmAdd();
  ~FmBkmAdd() override;

  // ---- Controls (owned by the form's collection) ----
  platform::ControlArray<platform::TextBox> Txt;
  platform::ControlArray<platform::CheckBox> Chk;
  platform::ControlArray<platform::OptionButton> opt;
  platform::ControlArray<platform::ComboBox> Combo;
  platform::ControlArray<platform::Label> Lbl;
  platform::ControlArray<platform::kxButton> Cmd;
  // The frames: Frame (ledger kinds), Frame1 (direction), Frame2 (foreign currency),
  // Frame3 (auxiliary accounting), Frame4 (auxiliary items), Frame5 (hidden fields).
  platform::Frame& Frame;
  platform::Frame& Frame1;
  platform::Frame& Frame2;
  platform::Frame& Frame3;
  platform::Frame& Frame4;
  platform::Frame& Frame5;

  // ---- Events, in their declared order ----
  // After every successful save; true when the stored account was new (its id is then in
  // Txt(2)).
  platform::Event<bool> EvHasLoad;
  // RecordMove asks the control for another account: (pnMoveFs 0 first, 1 previous,
  // 2 next, 3 last; plAutoID the id shown; pbReturnValue set true when the control filled
  // the form).
  platform::Event<int16_t, int32_t, bool&> EvHasRecordMove;
  // Busy and progress texts; "" clears.
  platform::Event<const std::string&> Message;
  // Refusals (level 2) and errors (level 8), title always kFormTitle.
  platform::Event<const std::string&, int32_t, const std::string&> ErrMessage;

  // ---- Members the control uses ----
  // Sets the base category ("100".."500") and loads the form when it is not loaded. The
  // base category enters SQL as a number: a text that is not a whole number is refused
  // with ErrMessage ("py_SubLb->" ..., level 8) and leaves the form without a base
  // category, so no statement is built from it (the category list stays empty).
  void py_SubLb(std::string_view psKmLb);
  // Sets the form up for a mode: adding ("新增下级" / "新增同级", navigation buttons
  // disabled, the new code proposed through GetNewBm (psBm)) or editing ("修改", add
  // button disabled); then records the set-up code, clears the code-changed and
  // data-changed marks and sets the ready mark.
  void py_SubProgram(const py_SubProgramArgs& args);

  // ---- New codes and parent defaults ----
  // The next free code beside (bIsSub false) or below sOldBm in base category
  // sSubjectSort (a whole number). True: sNewBm holds it. False: a message was raised
  // (level 2) and sNewBm is not to be used.
  bool NextBm(std::string_view sOldBm, std::string_view sSubjectSort, std::string& sNewBm,
              bool bIsSub);
  // Proposes the code for the mode (below c in "新增下级", beside it otherwise), writes it
  // and its level into Txt(0) and Txt(3) and copies the parent's settings. Errors are
  // ignored; when no code is found the fields stay as they were.
  void GetNewBm(std::string_view c);
  // Copies the parent account's category, direction and nine ledger flags into the form,
  // each assignment running the field's click handling; a first-level code selects the
  // first category. Errors: ErrMessage ("取上级科目信息时出错->" ..., level 8) and false
  // (a save then stops: the account would miss what it inherits); true otherwise.
  bool GetParentInfo();
  // Fills the four lists, the category table and the hint label and disables the
  // dependent fields. False when the base category has no categories or on an error
  // ("InitBaseValue->" ..., level 8).
  bool InitBaseValue();

  // ---- Checks ----
  // The code box against the rule and the stored accounts (through BmIsTrue); on a
  // refusal the focus goes back to the code box. An empty code answers true.
  bool IsCanCodeRule();
  // True when code may be given to the account with identifier id (-1: not stored).
  bool BmIsTrue(std::string_view code, int32_t id);
  // The field checks before a save; false without a message when nothing changed.
  bool IsCanSave();
  // True when the stored account id may take the new code n; then stored_code holds its
  // code in the store (written only on true). On false, EditRefused() tells a refusal by
  // the rules (the account may not be changed) from a failure of the check itself.
  bool IsCanEdit(std::string_view n, int32_t id, std::string& stored_code);
  bool EditRefused() const { return edit_refused_; }
  // The in-use test IsCanEdit consults: an empty code sets in_use false; answers true.
  // No account counts as in use here; a form of a suite that knows which accounts are in
  // use (postings, balances) answers it in an override.
  virtual bool IsSubjectUse(std::string_view code, bool& in_use);

  // ---- Saving, modes, navigation ----
  // Stores the account the form shows in one transaction; true when committed. Raises
  // EvHasLoad on success; every failure is rolled back and reported. A stored account
  // is saved only while the store holds it at ShownVersion: when another client changed
  // or deleted it since, nothing is written, the form shows the stored values (and their
  // version; a deleted account's fields stay) and the save is refused with
  // ConflictMessage (level 2).
  bool FileSave();
  // The row version of the account the fields were filled with (control/account/
  // row_version.h): whoever fills the form from what it shows gives it (FillFormFromRow
  // clears it; a new account has none); a save keeps it current. Without one, a save of a
  // stored account holds no version.
  void ShownVersion(std::optional<int64_t> version) { shown_version_ = version; }
  std::optional<int64_t> ShownVersion() const { return shown_version_; }
  // What the last successful save's statements did to the versions of the rows they
  // changed, for the control to keep the versions of what it shows.
  const VersionSteps& SavedVersionSteps() const { return saved_steps_; }
  // Saves unsaved changes, then asks the control (EvHasRecordMove) for the account in
  // direction d. True when the control filled the form.
  bool RecordMove(int16_t d);
  // True when the form may close; asks about unsaved changes.
  bool CloseForm();
  // Prepares the fields for one more new account and proposes its code.
  void ClearForNew();

  // ---- Scaling ----
  // Records the design size and geometry, then grows the form with a screen wider than
  // 9600 twips. Errors are ignored.
  void FitToScreen();
  // Design size from the arguments; 0 means the current inner size. Records every
  // control's geometry.
  void SaveLayout(int width = 0, int height = 0);
  // Places every control from its design geometry, scaled by the current inner size.
  void ResizeControls();

  // ---- State (read) ----
  bool DataChanged() const { return data_changed_; }
  bool Ready() const { return ready_; }
  bool CodeChanged() const { return code_changed_; }
  const std::string& SetupCode() const { return setup_code_; }
  // The base category, when a whole number has been written.
  std::optional<int32_t> SubLb() const { return base_; }
  const std::string& CodeRule() const { return code_rule_; }
  // The category rows of the base category (类别编号, 科目类别, 基类编号, 记帐方向,
  // 是否现金存在), or nullptr when the base category has none.
  const platform::ValueArray* CategoryTable() const;

  // The account as the fields give it (the field model), read for a save.
  AccountRecord ReadFields() const;

 private:
  struct Geometry {
    platform::Control* control;
    int left, top, width, height;
  };

  // Layout (form_layout.cpp).
  platform::Control& ControlOf(std::string_view group, int index);
  platform::Frame& FrameNamed(std::string_view name);
  void CreateControls();
  void ApplyDesign();
  void ConnectEvents();
  // Field handling (field_events.cpp).
  void OptClick(int i);
  void ChkClick(int i);
  void ComboClick(int i);
  void TxtChange(int i);
  void TxtLostFocus(int i);
  void TxtKeyDown(int key_code);
  void TxtKeyPress(int key_ascii);
  void FilterCodeBox();
  void LevelChanged();
  void CategoryChosen();
  // Modes and buttons (form_modes.cpp).
  void OnLoad();
  void OnActivate();
  // Stops being the key handler's active form (on unload and destruction).
  void LeaveKeyHandler();
  void OnQueryUnload(int& cancel);
  // The four navigation keys click their buttons (the key goes on to the focused
  // control); Esc clicks the close button and is used up.
  void OnKeyDown(int& key_code);
  void CmdClick(int i);
  void AddCommand();
  // Saving (form_save.cpp).
  bool SaveInTransaction(host::Database& db);
  // After a refused save of the stored account id: the fields and the version from the
  // store (left as they are when the account is gone).
  void OfferStoredValues(host::Database& db, int32_t id);
  // Messages.
  void Raise(const std::string& msg, int32_t level);
  void Progress(const std::string& msg);
  void EndProgress();

  bool data_changed_ = false;
  bool edit_refused_ = false;  // the last IsCanEdit answered false by a rule
  bool ready_ = false;
  bool code_changed_ = false;
  std::string setup_code_;
  std::optional<int32_t> base_;
  std::string code_rule_;
  std::optional<platform::ValueArray> category_table_;
  std::optional<int64_t> shown_version_;
  VersionSteps saved_steps_;
  int design_width_ = 0;
  int design_height_ = 0;
  std::vector<Geometry> design_geometry_;
};

}  // namespace QVN_J_RWT
