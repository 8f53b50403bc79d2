// The "修改编码规则" dialog: the store's rule now, the new rule, a preview of what the change
// does (the count of changed codes and the first of them, or why the chart cannot take the
// rule) kept up to date as the rule is typed, 保存对照表… for the map of old to new codes, and
// 确定, which changes the store under the busy pointer (apps/chart/rule_change.h). A map that
// was saved is written again from the change itself before it commits.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "apps/chart/rule_change.h"
#include "apps/kjkm-host/file_chooser.h"

namespace host {
class Database;
}

namespace kjkm_host {

class RuleDialog : public QDialog {
 public:
  // changed is called with the new rule after the store has taken it; error shows a failure.
  RuleDialog(QWidget* parent, std::shared_ptr<host::Database> db, FileChooser chooser,
             std::function<void(const std::string& rule)> changed,
             std::function<void(const std::string& message)> error);

  QLineEdit& RuleEdit() { return *rule_; }
  QPlainTextEdit& Preview() { return *preview_; }
  QPushButton& SaveMapButton() { return *save_map_; }
  QPushButton& OkButton() { return *ok_; }
  // Works out the preview of the rule typed now at once (it otherwise follows a short pause
  // in the typing).
  void UpdatePreview();

 private:
  void SaveMap();
  void Change();

  std::shared_ptr<host::Database> db_;
  FileChooser chooser_;
  std::function<void(const std::string&)> changed_;
  std::function<void(const std::string&)> error_;
  chart::RuleChangePlan plan_;
  std::string map_file_;
  QLineEdit* rule_;
  QPlainTextEdit* preview_;
  QPushButton* save_map_;
  QPushButton* ok_;
  QTimer pause_;
};

}  // namespace kjkm_host
