// 取消使用 / 允许使用 (the control's popup item mnu) from the keyboard and with a question
// before a bulk disable:
//   - an entry of the 科目 menu that follows mnu (its caption and whether it is enabled)
//     and runs it as choosing it in the popup does;
//   - the menu key and Shift+F10 open the control's popup below the current row;
//   - disabling an account that has more than one sub-account asks first, whichever way
//     it is chosen (popup by mouse or keyboard, menu entry): "是否取消使用当前及其下级科
//     目：CODE NAME（共 N 个下级科目）", Yes / No with No the default. The popup's
//     choices pass through a backend installed for the object's lifetime over the one in
//     use when it was made.
//
// Owned by the window (a QObject child). The control and the database getter must outlive
// it; it must end before the popup backend it wraps. Not thread-safe.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "control/QVN_J_RWT.h"
#include "platform/Menu.h"
#include "platform/ServiceSlot.h"

namespace host {
class Database;
}

namespace kjkm_host {

class UseCommand : public QObject {
 public:
  // What the command reads of the window: the open store and its code rule.
  struct Store {
    std::function<host::Database&()> database;
    std::function<std::string()> rule;
  };
  // Adds the entry to menu and the keys to window.
  UseCommand(QMainWindow& window, QMenu& menu, QVN_J_RWT::Kjkm& control, Store store);
  ~UseCommand() override;

  QAction& Action() const { return *action_; }
  // Brings the entry's caption and state up to date with mnu.
  void Sync();
  // The question before disabling the current account; true when there is none to ask
  // (enabling, at most one sub-account) or the user answered Yes.
  bool Confirm();

 private:
  class Popup;
  void Run();
  void OpenPopup();

  QVN_J_RWT::Kjkm& control_;
  Store store_;
  QAction* action_;
  std::unique_ptr<Popup> popup_;
  std::unique_ptr<platform::ScopedService<platform::PopupMenuBackend>> use_popup_;
};

}  // namespace kjkm_host
