// The firm's fields of the host's dialogs (单位名称, 启用期间), and the "账套信息" dialog that
// shows and changes the firm the open store keeps (apps/chart/store_firm.h). Its save button
// writes the firm in a transaction of its own under the busy pointer; a refusal (a name or
// period that cannot be kept, a store that cannot be written) is shown in the dialog, which
// stays open; on success the dialog is accepted.
#pragma once

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "apps/chart/store_firm.h"

namespace host {
class Database;
}

namespace kjkm_host {

// The two fields, added as rows of a form: 单位名称 (object name "company") and 启用期间
// ("start", "YYYY-MM").
class FirmFields {
 public:
  FirmFields(QWidget* parent, QFormLayout& form, const chart::StoreFirm& firm = {});

  // The fields' texts, trimmed.
  chart::StoreFirm Firm() const;

  QLineEdit& NameEdit() { return *name_; }
  QLineEdit& StartEdit() { return *start_; }

 private:
  QLineEdit* name_;
  QLineEdit* start_;
};

class StoreInfoDialog : public QDialog {
 public:
  // before_write runs before the firm is written (the code rule of a store that keeps none
  // yet, which also makes its settings table); false stops the save.
  StoreInfoDialog(QWidget* parent, std::shared_ptr<host::Database> db,
                  std::function<bool()> before_write);

  // The firm saved (valid once accepted).
  chart::StoreFirm Firm() const { return fields_.Firm(); }

  FirmFields& FirmEdits() { return fields_; }
  QPushButton& SaveButton() { return *save_; }
  QLabel& ErrorLabel() { return *error_; }

 private:
  void Save();

  std::shared_ptr<host::Database> db_;
  std::function<bool()> before_write_;
  QFormLayout* form_;
  FirmFields fields_;
  QPushButton* save_;
  QLabel* error_;
};

}  // namespace kjkm_host
