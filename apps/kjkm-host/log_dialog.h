// The "操作日志" dialog: the store's operation log as a table (time, operator, action, code,
// name, what changed), filtered by operator, a time range, action, code prefix and text, sorted
// by any column; 导出… writes every entry the query shown found to CSV, XLSX or PDF (log_file.h;
// the PDF's title names the store and the filter), 校验 checks the whole chain and says whether
// the log is intact or which entry breaks it. At most `shown` of the newest entries that pass
// the filter are listed; the dialog says so when there are more, and the export then reads them
// all again with the same filter.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/kjkm-host/file_chooser.h"
#include "host/operation_log.h"

namespace host {
class Database;
}

namespace kjkm_host {

class LogDialog : public QDialog {
 public:
  static constexpr std::size_t kShownEntries = 10000;

  // error shows a failure (the log could not be read, the file not written: the old file is
  // kept and the summary says again what it said before). chooser asks for the file to
  // export to; it offers the three formats.
  LogDialog(QWidget* parent, std::shared_ptr<host::Database> db, FileChooser chooser,
            std::function<void(const std::string&)> error, std::size_t shown = kShownEntries);

  QLineEdit& ClerkEdit() { return *clerk_; }
  QLineEdit& CodeEdit() { return *code_; }
  QLineEdit& TextEdit() { return *text_; }
  QComboBox& ActionBox() { return *action_; }
  QDateEdit& FromEdit() { return *from_; }
  QDateEdit& ToEdit() { return *to_; }
  QPushButton& QueryButton() { return *query_; }
  QPushButton& ExportButton() { return *export_; }
  QPushButton& VerifyButton() { return *verify_; }
  QTableWidget& Table() { return *table_; }
  QLabel& Summary() { return *summary_; }

 private:
  void Query();
  void Export();
  void Verify();
  host::LogFilter Filter() const;
  std::string ExportedEntries(std::vector<host::LogEntry>& all) const;

  std::shared_ptr<host::Database> db_;
  FileChooser chooser_;
  std::function<void(const std::string&)> error_;
  std::size_t shown_;
  std::vector<host::LogEntry> entries_;
  host::LogFilter queried_;  // the filter of the query shown
  bool more_ = false;        // it found more than shown_ entries
  QLineEdit* clerk_;
  QLineEdit* code_;
  QLineEdit* text_;
  QComboBox* action_;
  QDateEdit* from_;
  QDateEdit* to_;
  QPushButton* query_;
  QPushButton* export_;
  QPushButton* verify_;
  QTableWidget* table_;
  QLabel* summary_;
};

}  // namespace kjkm_host
