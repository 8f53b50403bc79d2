/*
 * Performs account changes the way a user would and reports each as a SaveOutcome, with the errors
 * that were raised. There are two routes: the free functions work on an edit form directly, while
 * ControlDriver runs the control's own commands and answers their dialogs from a script. A
 * StoreSession comes first on either route, since it opens the store and initialises the control,
 * and RenameAccount also reads a converter from the thread's shared objects.
 */
#include "reliability_session.h"

#include <functional>
#include <stdexcept>

#include "control/QVN_J_RWT.h"
#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/store_query.h"
#include "control/account/thread_objects.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/grid_row_mapping.h"
#include "host/ValueConverter.h"
#include "platform/ModalDriver.h"
#include "platform/ScriptedMessageBox.h"
#include "platform/ServiceSlot.h"
#include "platform/VSFlexGrid.h"
#include "platform/text.h"

namespace reliability {

StoreSession::StoreSession(const std::string& path, int busy_ms)
    : db_(std::make_shared<host::Database>()),
      system_(std::make_shared<host::SystemObject>(db_)),
      control_(std::make_unique<QVN_J_RWT::Kjkm>()) {
  db_->BusyTimeout(busy_ms);
  if (!db_->Open(path)) throw std::runtime_error(db_->LastError().Description());
  // The code rule is in place before Init receives the system object.
  system_->GetParameter(12, 15).Value(kCodeRule);
  if (!control_->Init(system_, 0)) throw std::runtime_error("the control's Init failed");
}

// Clears the control while the database and the system object are still alive, as members are
// destroyed only after this body.
StoreSession::~StoreSession() { control_->Clear(); }

namespace {

// Types the name and saves; the form's ErrMessages are collected into the outcome.
SaveOutcome NameAndSave(QVN_J_RWT::FmBkmAdd& form, const std::string& name) {
  SaveOutcome out;
  form.ErrMessage.Connect(
      [&out](const std::string& msg, int32_t, const std::string&) { out.errors.push_back(msg); });
  form.Txt(1).Text(name);
  out.saved = form.FileSave();
  // Read back after the save whether or not it succeeded, so the outcome shows what the form holds
  // at that point.
  out.code = form.Txt(0).Text();
  out.name = form.Txt(1).Text();
  out.id = static_cast<int32_t>(platform::NumericValue(form.Txt(2).Text()));
  return out;
}

}  // namespace

SaveOutcome AddSubAccount(const std::string& base, const std::string& parent,
                          const std::string& name) {
  QVN_J_RWT::FmBkmAdd form;
  form.py_SubLb(base);
  form.py_SubProgram({.pbNew = true, .pnNewNext = true, .psBm = parent});
  return NameAndSave(form, name);
}

SaveOutcome RenameAccount(host::Database& db, const std::string& base, const std::string& code,
                          const std::string& name) {
  platform::VSFlexGrid grid;
  // With no fixed columns and FieldCount columns, the field constants serve directly as column
  // numbers.
  grid.FixedCols(0);
  grid.Cols(QVN_J_RWT::FieldCount);
  grid.Rows(1);
  // Reads the accounts afresh from the store rather than from a control's grid; false keeps
  // accounts that are not in use in the result.
  grid.LoadArray(QVN_J_RWT::QueryRows(db, QVN_J_RWT::BuildLoadQuery(std::stoi(base), false)));
  const int row = grid.FindRow(platform::Value(code), -1, QVN_J_RWT::SubjectCode);
  // An unknown code gives an outcome without any error text, so the caller has to look at saved.
  if (row < 0) return {};
  QVN_J_RWT::FmBkmAdd form;
  form.py_SubLb(base);
  // The form takes its present values from the row first; only then is it told to edit this code.
  QVN_J_RWT::FillFormFromRow(form, grid, row, *QVN_J_RWT::Thread().ValueConverter);
  form.py_SubProgram({.pbNew = false, .pnNewNext = false, .psBm = code});
  return NameAndSave(form, name);
}

// Members are destroyed in reverse order, so the two scoped services end before the scripted boxes
// and modal driver they refer to. Keep them declared after those.
struct ControlDriver::Parts {
  explicit Parts(QVN_J_RWT::Kjkm& c) : control(c) {}
  platform::ScriptedMessageBox boxes;
  platform::ScriptedModalDriver modal;
  platform::ScopedService<platform::MessageBoxBackend> use_boxes{boxes};
  platform::ScopedService<platform::ModalDriver> use_modal{modal};
  QVN_J_RWT::Kjkm& control;
  std::vector<std::string> errors;  // the control's ErrMessages during one save
};

ControlDriver::ControlDriver(StoreSession& session)
    : parts_(std::make_unique<Parts>(session.Control())) {
  parts_->control.ErrMessage.Connect([this](const std::string& msg, int32_t, const std::string&) {
    parts_->errors.push_back(msg);
  });
  if (!parts_->control.Refresh()) throw std::runtime_error("the control's Refresh failed");
}

// Defined here because the unique_ptr can delete Parts only where its type is complete.
ControlDriver::~ControlDriver() = default;

int ControlDriver::Click(const std::string& code) {
  QVN_J_RWT::Kjkm& ctl = parts_->control;
  platform::VSFlexGrid& grid = ctl.VS(0);
  // Goes to the first tab, since the commands that follow are meant for an account in grid 0.
  ctl.XTab.UserClickTab(0);
  ctl.LocateCode(code, grid);
  const int row = grid.FindRow(platform::Value(code), -1, QVN_J_RWT::SubjectCode);
  if (row > 0) grid.UserClick(row, QVN_J_RWT::SubjectCode);
  // Drops whatever the refresh or the click raised, so that errors holds only what the next
  // command reports.
  parts_->errors.clear();
  return row;
}

SaveOutcome ControlDriver::AfterRefresh(const std::string& code,
                                        const std::function<bool(int row)>& command) {
  SaveOutcome out;
  out.code = code;
  // Reloads first, so that the command starts from what other connections have stored since.
  if (!parts_->control.Refresh()) {
    out.errors = parts_->errors;
    return out;
  }
  const int row = Click(code);
  if (row <= 0) return out;
  // Id and name are taken before the command runs, because a deletion may take the row away.
  out.id = parts_->control.VS(0).Cell(row, QVN_J_RWT::AutoID).ToInt();
  out.name = parts_->control.VS(0).TextMatrix(row, QVN_J_RWT::SubjectName);
  // Both conditions count: DisableAccount's command answers true without a result from FileUse, so
  // a failure there shows only in errors.
  out.saved = command(row) && parts_->errors.empty();
  out.errors = parts_->errors;
  return out;
}

SaveOutcome ControlDriver::DeleteAccount(const std::string& code) {
  return AfterRefresh(code, [this](int) {
    // The answer must be queued before FileDelete, which asks its question during the call.
    parts_->boxes.Expect("", platform::vbYes);
    return parts_->control.FileDelete();
  });
}

SaveOutcome ControlDriver::DisableAccount(const std::string& code) {
  return AfterRefresh(code, [this](int row) {
    // An account already out of use is left alone; the outcome is then unsaved and has no errors.
    if (parts_->control.VS(0).Cell(row, QVN_J_RWT::IsUse).ToInt() == 0) return false;
    parts_->control.FileUse();
    return true;
  });
}

SaveOutcome ControlDriver::EditAccount(const std::string& code, const std::string& name,
                                       const std::function<void()>& before_save) {
  SaveOutcome out;
  out.code = code;
  if (!parts_->control.Refresh()) {
    out.errors = parts_->errors;
    return out;
  }
  if (Click(code) <= 0) return out;
  // Only queues the steps; they run inside FileEdit when it shows its form, which must be an
  // FmBkmAdd for the cast to hold. They fill out by reference, so it is complete once FileEdit
  // returns.
  parts_->modal.Then([&](platform::Form& shown) {
    auto& form = static_cast<QVN_J_RWT::FmBkmAdd&>(shown);
    form.Txt(1).Text(name);
    // Called between typing and saving, so a test can change the store while the form is open.
    before_save();
    form.Cmd(5).UserClick();  // save
    // The click returns nothing, so success is read from the form: no unsaved change left and no
    // error from the control.
    out.saved = !form.DataChanged() && parts_->errors.empty();
    out.name = form.Txt(1).Text();
    out.id = static_cast<int32_t>(platform::NumericValue(form.Txt(2).Text()));
    // Closing with unsaved changes raises this question, so an answer is queued only in that case;
    // No gives up the edit and lets the form close.
    if (form.DataChanged())
      parts_->boxes.Expect("数据在关闭之前未保存，是否保存？", platform::vbNo);
    form.Cmd(6).UserClick();  // close
  });
  parts_->control.FileEdit();
  out.errors = parts_->errors;
  return out;
}

SaveOutcome ControlDriver::AddSubAccount(const std::string& parent, const std::string& name) {
  QVN_J_RWT::Kjkm& ctl = parts_->control;
  // Works on the rows already loaded, without the refresh the other commands do, and throws for a
  // missing parent instead of returning an unsaved outcome.
  if (Click(parent) <= 0) throw std::runtime_error("the parent " + parent + " is not shown");
  SaveOutcome out;
  parts_->modal.Then([&](platform::Form& shown) {
    auto& form = static_cast<QVN_J_RWT::FmBkmAdd&>(shown);
    form.Txt(1).Text(name);
    form.Cmd(5).UserClick();  // save
    // Judged by the form alone here; errors from the control are still handed back in the outcome.
    out.saved = !form.DataChanged();
    out.code = form.Txt(0).Text();
    out.name = form.Txt(1).Text();
    out.id = static_cast<int32_t>(platform::NumericValue(form.Txt(2).Text()));
    if (!out.saved) parts_->boxes.Expect("数据在关闭之前未保存，是否保存？", platform::vbNo);
    form.Cmd(6).UserClick();  // close
  });
  ctl.FileNewNext();
  out.errors = parts_->errors;
  return out;
}

}  // namespace reliability
