// The "新建账套" dialog: the new store's file, its chart template and its code rule. Its
// create button makes the store (apps/chart/new_store.h) under the busy pointer; a refusal
// is shown in the dialog, which stays open; on success the dialog is accepted and Path()
// and Rule() name the store made.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "apps/kjkm-host/file_chooser.h"

namespace kjkm_host {

class NewStoreDialog : public QDialog {
 public:
  NewStoreDialog(QWidget* parent, FileChooser chooser);

  std::string Path() const;
  std::string Rule() const;
  // The chosen template's name (templates.h); the box shows the templates' titles.
  std::string TemplateName() const;

  // The dialog's fields, for the user and for tests.
  QLineEdit& PathEdit() { return *path_; }
  QComboBox& TemplateBox() { return *template_; }
  QLineEdit& RuleEdit() { return *rule_; }
  QPushButton& CreateButton() { return *create_; }
  QLabel& ErrorLabel() { return *error_; }

 private:
  void Browse();
  void Create();

  FileChooser chooser_;
  QLineEdit* path_;
  QComboBox* template_;
  QLineEdit* rule_;
  QPushButton* create_;
  QLabel* error_;
};

}  // namespace kjkm_host
