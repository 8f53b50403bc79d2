// The "新建账套" dialog: the new store's file, its chart template, its code rule and its
// firm (单位名称, 启用期间; either may be left empty). Its
// create button makes the store (apps/chart/new_store.h) under the busy pointer; a refusal
// is shown in the dialog, which stays open; on success the dialog is accepted and Path()
// and Rule() name the store made.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

#include "apps/kjkm-host/file_chooser.h"
#include "apps/kjkm-host/store_info_dialog.h"

namespace kjkm_host {

class NewStoreDialog : public QDialog {
 public:
  NewStoreDialog(QWidget* parent, FileChooser chooser);

  std::string Path() const;
  std::string Rule() const;
  // The chosen template's name (templates.h); the box shows the templates' titles.
  std::string TemplateName() const;
  chart::StoreFirm Firm() const { return firm_->Firm(); }

  // The dialog's fields, for the user and for tests.
  QLineEdit& PathEdit() { return *path_; }
  QComboBox& TemplateBox() { return *template_; }
  QLineEdit& RuleEdit() { return *rule_; }
  FirmFields& FirmEdits() { return *firm_; }
  QPushButton& CreateButton() { return *create_; }
  QLabel& ErrorLabel() { return *error_; }

 private:
  void Browse();
  void Create();

  FileChooser chooser_;
  QLineEdit* path_;
  QComboBox* template_;
  QLineEdit* rule_;
  std::unique_ptr<FirmFields> firm_;
  QPushButton* create_;
  QLabel* error_;
};

}  // namespace kjkm_host
