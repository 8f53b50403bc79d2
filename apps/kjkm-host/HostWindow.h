// The host's main window: it hosts the account list control Kjkm as the host framework
// does. At start it gives the control the system object (Init), restores the control's
// status file (DoGetFormStatus), takes the size and place the window had when it was last
// closed (window_geometry.h; 1024 x 720 the first time), loads the trees (Refresh) and gives
// the current grid the keyboard; its menu and tool bar run
// the host commands (新增同级, 新增下级, 修改, 删除, 刷新, 查找, 查找下一个, the four record
// moves) and the report (RTF, to a file asked for; 账套 → 打印… and 导出 PDF…, report_menu.h),
// each menu entry with its Alt letter; the 科目 menu also has the popup's 取消使用 / 允许使用
// (use_command.h), and Tab, tab switching and the tabs' access keys work as window_keys.h says;
// the status bar shows the control's Message, a message box its ErrMessage (level 2
// information, level 8 error). The title names the firm the store keeps and the store.
// Closing the window saves the status file (DoSaveFormStatus) with the window's place and
// releases the thread's objects (Clear). On a store that cannot be written, the title and
// the status bar say so. What other clients change in the store is shown within a second
// (change_feed.h: a look every kFeedIntervalMs while no other window of the program is
// modal), the status bar naming the last such change; a code rule or firm another client
// gave the store is taken over as well.
//
// The window owns the control. The Qt service backends must be installed (QtServices)
// while it lives. Not thread-safe.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <memory>
#include <string>

#include "apps/kjkm-host/change_feed.h"
#include "apps/kjkm-host/chart_menu.h"
#include "apps/kjkm-host/report_menu.h"
#include "apps/kjkm-host/use_command.h"
#include "apps/kjkm-host/window_keys.h"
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
  // The file choosers begin in report_file's folder (the store's), where the report was
  // written before it was asked for.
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
  // The report commands: print, PDF and the RTF report.
  ReportCommands& Reports() { return *reports_; }
  // 取消使用 / 允许使用 from the 科目 menu and the keyboard.
  UseCommand& Use() { return *use_command_; }
  // Tab, tab switching and the tabs' access keys.
  WindowKeys& Keys() { return *keys_; }
  // The changes of other clients; the window's timer polls it through LookForChanges.
  ChangeFeed& Feed() { return feed_; }
  // One look for other clients' changes, as the timer takes it (nothing while a modal
  // window is open); the status bar names the last one shown.
  ChangeFeed::Outcome LookForChanges();

  // How often the window looks for other clients' changes.
  static constexpr int kFeedIntervalMs = 500;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildCommands();
  void ShowReadOnly(bool read_only);
  // The title: "会计科目", "（只读）" on a store that cannot be written, then the firm's
  // name when the store keeps one and the store's file name (a server's address).
  void UpdateTitle();
  void ShowError(const std::string& msg, int32_t level, const std::string& title);
  void ShowStatus(const QString& text);
  // Shows another store: the control is cleared and started again on it, under its rule.
  void OpenStore(std::shared_ptr<host::Database> db, const std::string& rule);
  // After a reload for other clients' changes: a code rule the store now keeps starts the
  // control again under it (the user's folds kept), and the title names the firm it keeps.
  void FollowStoreSettings();

  std::shared_ptr<host::SystemObject> system_;
  std::string code_rule_;
  std::string report_file_;
  std::unique_ptr<QVN_J_RWT::Kjkm> control_;
  platform::qt::UserControlWidget* control_widget_;  // the central widget
  QLabel* status_;                                   // owned by the status bar
  std::vector<QAction*> actions_;                    // by Command, owned by the window
  ChartMenu* chart_menu_;                            // owned by the window
  ReportCommands* reports_;                          // owned by the window
  UseCommand* use_command_ = nullptr;                // owned by the window
  WindowKeys* keys_ = nullptr;                       // owned by the window
  ChangeFeed feed_;
  bool closed_ = false;
};

}  // namespace kjkm_host
