// The host's main window: it hosts the account list control Kjkm as the host framework
// does. At start it gives the control the system object (Init), restores the control's
// status file (DoGetFormStatus), takes the size and place the window had when it was last
// closed (window_geometry.h; 1024 x 720 the first time), loads the trees (Refresh) and gives
// the current grid the keyboard; its menu and tool bar run
// the host commands (新增同级, 新增下级, 修改, 删除, 刷新, 查找, 查找下一个, the four record
// moves) and the report; the status bar shows the control's Message, a message box its
// ErrMessage (level 2 information, level 8 error). Closing the window saves the status
// file (DoSaveFormStatus) with the window's place and releases the thread's objects (Clear). On a
// store that cannot be written, the title and the status bar say so.
//
// The window owns the control. The Qt service backends must be installed (QtServices)
// while it lives. Not thread-safe.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <memory>
#include <string>

#include "apps/kjkm-host/chart_menu.h"
#include "control/QVN_J_RWT.h"
#include "host/SystemObject.h"
#include "platform/qt/UserControlWidget.h"

namespace kjkm_host {

// The host commands, in menu order.
enum class Command {
  FileNew,
  FileNewNext,
  FileEdit,
  FileDelete,
  Refresh,
  Find,
  FindNext,
  RecordTop,
  RecordPrevious,
  RecordNext,
  RecordBottom,
  Report,
};

class HostWindow : public QMainWindow {
 public:
  // report_file is where the report command writes (and from where it opens) the report.
  HostWindow(std::shared_ptr<host::SystemObject> system, std::string code_rule,
             std::string report_file, QWidget* parent = nullptr);
  ~HostWindow() override;

  QVN_J_RWT::Kjkm& Control() { return *control_; }
  platform::qt::UserControlWidget& ControlWidget() { return *control_widget_; }
  // The menu and tool-bar action of a command.
  QAction& Action(Command c) const;
  // The status bar text (the last Message).
  QString StatusText() const;
  // Runs a command as its menu entry does; the control's answer.
  bool Run(Command c);
  // The 账套 menu: new store, export, import.
  ChartMenu& Chart() { return *chart_menu_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildCommands();
  void ShowReadOnly(bool read_only);
  void ShowError(const std::string& msg, int32_t level, const std::string& title);
  bool WriteReport();
  // Shows another store: the control is cleared and started again on it, under its rule.
  void OpenStore(std::shared_ptr<host::Database> db, const std::string& rule);

  std::shared_ptr<host::SystemObject> system_;
  std::string code_rule_;
  std::string report_file_;
  std::unique_ptr<QVN_J_RWT::Kjkm> control_;
  platform::qt::UserControlWidget* control_widget_;  // the central widget
  QLabel* status_;                                   // owned by the status bar
  std::vector<QAction*> actions_;                    // by Command, owned by the window
  ChartMenu* chart_menu_;                            // owned by the window
  bool closed_ = false;
};

}  // namespace kjkm_host
