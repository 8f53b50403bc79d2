// The host's "账套" menu: 新建账套… (a new store from a template, then opened in the
// window), 导出… (the chart to CSV or XLSX), 导入… (a chart file into the open store,
// with the result listed), 修改编码规则… (every account re-coded under a new rule, the window
// then working under it), 操作日志… (the store's operation log, queried, exported and checked),
// 操作员… (the clerk's name the log gives the window's changes, kept when another store is
// opened) and 账套信息… (the firm the open store keeps). It also keeps the open store's code
// rule state: a store made before stores kept their rule gets it written before the first
// command that writes (BeforeWrite), with a note in the status bar.
//
// Owned by the window it is made for (a QObject child). Not thread-safe.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "apps/kjkm-host/file_chooser.h"
#include "apps/kjkm-host/store_rule.h"

namespace host {
class Database;
}

namespace kjkm_host {

// What the menu needs of the window.
struct ChartHost {
  std::function<std::shared_ptr<host::Database>()> database;  // the open store
  // Opens another store in the window, under its code rule.
  std::function<void(std::shared_ptr<host::Database>, const std::string& rule)> open_store;
  std::function<void()> refresh;                  // reloads the trees
  std::function<void(const QString&)> status;     // a text in the status bar
  std::function<void(const std::string&)> error;  // an error message box
  QString folder = {};  // where the file chooser begins (then: the folder chosen last)
  std::function<void()> firm_changed = [] {};  // the open store's firm was saved
};

class ChartMenu : public QObject {
 public:
  enum class Item { NewStore, Export, Import, StoreInfo, ChangeRule, Log, Operator };

  // Adds the menu to window's menu bar.
  ChartMenu(QMainWindow& window, ChartHost host);

  QAction& Action(Item item) const;
  // The menu, for the window's other 账套 commands.
  QMenu& Menu() const { return *menu_; }
  // Asks for a file to write through the chooser; "" when the user cancels.
  QString AskSaveFile(const QString& caption, const QString& filter);
  // Replaces how file names are asked for (Qt's file dialogs by default); either way a file
  // to write that would overwrite a store is refused and asked again (RefusingStoreTargets).
  void SetFileChooser(FileChooser chooser);

  // Before a command that may write: writes the rule into a store that keeps none yet.
  // False when that failed (the error has been shown): the command is not to run.
  bool BeforeWrite();

  // The clerk's name the operation log gives the window's changes (操作员…).
  void SetOperatorName(const std::string& name);

  // Reads the rule state of the store open now (after another store was opened).
  void StoreChanged();

 private:
  void NewStore();
  void Export();
  void Import();
  void ChangeRule();
  void ShowRights();
  void ShowLog();
  void AskOperator();
  void StoreInfo();

  QMainWindow& window_;
  ChartHost host_;
  QMenu* menu_;  // owned by the menu bar
  FileChooser chooser_;
  HostRule rule_;
  std::string operator_;           // the clerk's name the operation log gives this window's changes
  std::vector<QAction*> actions_;  // by Item, owned by the window
};

}  // namespace kjkm_host
