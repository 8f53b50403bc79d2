// The window's report commands: the report as RTF opened in the word processor (the
// 科目表报表 command), 账套 → 导出 PDF… and 账套 → 打印… (Qt's print preview, printing
// through the system's printers). The file is asked for each time (the chooser begins in
// the folder chosen last); a read or write failure is one message box, an error.
//
// Owned by the window it is made for (a QObject child). Not thread-safe.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/kjkm-host/chart_report.h"

namespace host {
class Database;
}

namespace kjkm_host {

// What the report commands need of the window.
struct ReportHost {
  std::function<std::shared_ptr<host::Database>()> database;  // the open store
  std::function<std::string()> code_rule;                     // the open store's rule
  // Asks for a file to write ("" when the user cancels).
  std::function<QString(const QString& caption, const QString& filter)> ask_file;
  std::function<void(const QString&)> status;  // a text in the status bar
  // A message box: level 8 an error, 2 a notice.
  std::function<void(const std::string&, int32_t level)> message;
};

class ReportCommands : public QObject {
 public:
  enum class Item { Print, ExportPdf };

  // Adds 打印… and 导出 PDF… to menu.
  ReportCommands(QWidget& window, QMenu& menu, ReportHost host);

  QAction& Action(Item item) const;

  // Asks where to write the report, writes it under the busy pointer and a progress text,
  // and (RTF) opens it in the word processor. True when written (and opened).
  bool Write(bool pdf);
  // Reads the chart and shows the print preview (modal) until it is closed. False when
  // the chart could not be read (the error has been shown).
  bool Print();

 private:
  QWidget& window_;
  ReportHost host_;
  std::vector<QAction*> actions_;  // by Item, owned by the window
};

}  // namespace kjkm_host
