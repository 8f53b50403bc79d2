// The "导入" dialog: a chart file in CSV, whether stored codes are updated, whether only to
// check. Its import button reads and checks the file under the busy pointer, with a
// progress bar while it reads, checks and writes (apps/chart/chart_import.h), then shows
// the result: a summary and every rejected row (line, column, value, reason). The dialog
// stays open for another try.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "apps/kjkm-host/file_chooser.h"

namespace host {
class Database;
}

namespace kjkm_host {

class ImportDialog : public QDialog {
 public:
  // written is called after an import has changed the store.
  ImportDialog(QWidget* parent, std::shared_ptr<host::Database> db, FileChooser chooser,
               std::function<void()> written);

  QLineEdit& FileEdit() { return *file_; }
  QCheckBox& UpdateBox() { return *update_; }
  QCheckBox& DryRunBox() { return *dry_run_; }
  QPushButton& ImportButton() { return *import_; }
  QProgressBar& Progress() { return *progress_; }
  QLabel& Summary() { return *summary_; }
  QTableWidget& Rejected() { return *rejected_; }

 private:
  void Browse();
  void Import();

  std::shared_ptr<host::Database> db_;
  FileChooser chooser_;
  std::function<void()> written_;
  QLineEdit* file_;
  QCheckBox* update_;
  QCheckBox* dry_run_;
  QPushButton* import_;
  QProgressBar* progress_;
  QLabel* summary_;
  QTableWidget* rejected_;
};

}  // namespace kjkm_host
