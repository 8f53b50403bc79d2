// The life of FmBkmAdd: load, set-up for a mode, the seven buttons and four keys, the add
// command, ClearForNew, moving to another account through the control, and the check
// before closing.
#include <exception>
#include <string>

#include "control/account/base_number.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/form_services.h"
#include "host/KeyHandler.h"
#include "platform/MessageBox.h"
#include "platform/MousePointer.h"
#include "platform/keys.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

constexpr std::string_view kAskSave = "数据在关闭之前未保存，是否保存？";
constexpr std::string_view kAskCloseAfterError = "保存数据出错，是否关闭窗体？";
// With only Yes and No offered, CloseForm can treat the first answer as either discard or save,
// and the second as either close or stay.
constexpr int kAskStyle = platform::vbYesNo + platform::vbInformation;

}  // namespace

void FmBkmAdd::Raise(const std::string& msg, int32_t level) {
  ErrMessage.Raise(msg, level, std::string(kFormTitle));
}

// Pairs with EndProgress, which callers run after their catch block so that a failure cannot leave
// the hourglass on. The pairs are not counted: a FileSave inside RecordMove already ends the outer
// display.
void FmBkmAdd::Progress(const std::string& msg) {
  platform::MousePointer(platform::vbHourglass);
  Message.Raise(msg);
}

void FmBkmAdd::EndProgress() {
  Message.Raise("");
  platform::MousePointer(platform::vbDefault);
}

void FmBkmAdd::py_SubLb(std::string_view psKmLb) {
  // Set before loading, because InitBaseValue reads the category table for this base. Text that is
  // no whole number is reported, yet the form still loads, with an empty category list.
  base_ = ParseWholeNumber(psKmLb);
  if (!base_) Raise("py_SubLb->基类编号必须是整数:" + std::string(psKmLb), 8);
  if (!Loaded()) platform::Load(*this);
}

void FmBkmAdd::OnLoad() {
  ApplyDesign();
  // Until py_SubProgram sets this, changes to the code box are neither filtered nor marked as code
  // changes, and a chosen category does not set the balance direction.
  ready_ = false;
  KeyPreview(true);
  FitToScreen();
  InitBaseValue();
}

void FmBkmAdd::OnActivate() {
  // The host's key handler moves the focus on Enter within the active form.
  if (host::KeyHandler* k = FormKeyHandler()) k->ActiveForm(this);
  try {
    NotifyFormActivated(*this);
  } catch (const std::exception&) {
    // The form manager's answer is not used; activation goes on without it.
  }
}

void FmBkmAdd::LeaveKeyHandler() {
  host::KeyHandler* k = FormKeyHandler();
  // Clears the handler only while it still points here, so another form that has since become
  // active keeps its registration.
  if (k && k->ActiveForm() == this) k->ActiveForm(nullptr);
}

void FmBkmAdd::py_SubProgram(const py_SubProgramArgs& args) {
  if (args.pbNew) {
    shown_version_.reset();
    for (int i = 0; i <= 3; ++i) Cmd(i).Enabled(false);
    // The caption must be set before GetNewBm, which compares it with kModeSub to choose between a
    // child code and a sibling code.
    Caption(std::string(args.pnNewNext ? kModeSub : kModeSibling));
    GetNewBm(args.psBm);
  } else {
    Caption(std::string(kModeEdit));
    Cmd(4).Enabled(false);
  }
  // The baseline is taken after the fields are filled, so a proposed code counts as unchanged.
  setup_code_ = Txt(0).Text();
  code_changed_ = false;
  data_changed_ = false;
  ready_ = true;
}

void FmBkmAdd::OnKeyDown(int& key_code) {
  switch (key_code) {
    case platform::vbKeyEscape:
      // Esc closes as the close button does; the focused control does not see it.
      key_code = 0;
      Cmd(kCloseButton).PerformClick();
      break;
    case platform::vbKeyHome:
      Cmd(0).PerformClick();
      break;
    case platform::vbKeyPageUp:
      Cmd(1).PerformClick();
      break;
    case platform::vbKeyPageDown:
      Cmd(2).PerformClick();
      break;
    case platform::vbKeyEnd:
      Cmd(3).PerformClick();
      break;
    default:
      break;
  }
}

void FmBkmAdd::CmdClick(int i) {
  try {
    if (i >= 0 && i <= 3) {
      RecordMove(static_cast<int16_t>(i));
    } else if (i == 4) {
      AddCommand();
    } else if (i == 5) {
      FileSave();
    } else if (i == kCloseButton) {
      platform::Unload(*this);
    }
  } catch (const std::exception& e) {
    Raise(std::string("Cmd_Click->") + e.what(), 8);
  }
}

void FmBkmAdd::AddCommand() {
  // FileSave also answers false when nothing has changed, so the flag is tested first; otherwise
  // an unchanged form could never start a new account.
  if (data_changed_ && !FileSave()) return;
  ClearForNew();
  Txt(0).SetFocus();
  setup_code_ = Txt(0).Text();
  code_changed_ = false;
}

void FmBkmAdd::ClearForNew() {
  shown_version_.reset();
  // An ID of zero or less makes SaveInTransaction insert instead of update.
  Txt(2).Text("-1");
  Txt(1).Text("");
  Txt(4).Text("");
  Txt(3).Text("");
  for (auto& c : Chk) c.Value(c.Index() <= 1 ? platform::vbChecked : platform::vbUnchecked);
  Combo(2).ListIndex(0);
  Combo(0).ListIndex(-1);
  Combo(3).ListIndex(-1);
  opt(2).Value(true);
  opt(6).Value(true);
  // The code box still holds the previous account's code here, and the next one is derived from
  // it.
  GetNewBm(Txt(0).Text());
  data_changed_ = false;
}

bool FmBkmAdd::RecordMove(int16_t d) {
  Progress("正在移动记录");
  bool moved = false;
  try {
    if (!data_changed_ || FileSave()) {
      // Keeps the code box handlers quiet while the event's receiver fills the fields; the catch
      // block restores the flag as well.
      ready_ = false;
      bool filled = false;
      EvHasRecordMove.Raise(d, static_cast<int32_t>(platform::NumericValue(Txt(2).Text())), filled);
      code_changed_ = false;
      ready_ = true;
      if (filled) data_changed_ = false;
      moved = filled;
    }
  } catch (const std::exception& e) {
    ready_ = true;
    Raise(std::string("RecordMove->") + e.what(), 2);
  }
  EndProgress();
  return moved;
}

// True lets the form close: nothing changed, the user declined to save, the save succeeded, or the
// user accepted closing after a failed one. An exception keeps it open.
bool FmBkmAdd::CloseForm() {
  try {
    if (!data_changed_) return true;
    const std::string title(kFormTitle);
    if (platform::MsgBox(kAskSave, kAskStyle, title) == platform::vbNo) return true;
    if (FileSave()) return true;
    return platform::MsgBox(kAskCloseAfterError, kAskStyle, title) == platform::vbYes;
  } catch (const std::exception& e) {
    Raise(std::string("CloseForm->") + e.what(), 8);
    return false;
  }
}

void FmBkmAdd::OnQueryUnload(int& cancel) {
  if (!CloseForm()) {
    cancel = 1;
    return;
  }
  platform::MousePointer(platform::vbDefault);
}

}  // namespace QVN_J_RWT
