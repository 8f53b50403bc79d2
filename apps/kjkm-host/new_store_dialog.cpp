/*
 * Lays out the form for a new store and makes the store from what is entered. The browse button
 * fills the path field through the chooser handed in; the create button runs the creation and
 * closes the dialog only on success. Creation reads the fields through the same accessors a caller
 * uses after acceptance, so both get the same trimmed values. The error label also serves as the
 * progress line.
 */
#include "apps/kjkm-host/new_store_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>

#include "apps/chart/new_store.h"
#include "apps/chart/templates.h"
#include "apps/demostore/demo_store.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {

NewStoreDialog::NewStoreDialog(QWidget* parent, FileChooser chooser)
    : QDialog(parent), chooser_(std::move(chooser)) {
  setWindowTitle(QString::fromUtf8("新建账套"));
  path_ = new QLineEdit(this);
  path_->setObjectName("path");
  auto* browse = new QPushButton(QString::fromUtf8("浏览(&B)…"), this);
  // Buttons in a dialog are auto-default, so Enter could press this one; switched off, Enter stays
  // with the create button.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  auto* file_row = new QHBoxLayout;
  file_row->addWidget(path_, 1);
  file_row->addWidget(browse);
  template_ = new QComboBox(this);
  template_->setObjectName("template");
  for (const chart::TemplateInfo& t : chart::Templates())
    template_->addItem(QString::fromUtf8(t.title.data(), static_cast<int>(t.title.size())),
                       QString::fromUtf8(t.name.data(), static_cast<int>(t.name.size())));
  rule_ = new QLineEdit(QString::fromUtf8(demostore::kDemoCodeRule), this);
  rule_->setObjectName("rule");
  error_ = new QLabel(this);
  error_->setWordWrap(true);
  error_->setStyleSheet("color: #b00000");
  auto* buttons = new QDialogButtonBox(this);
  create_ = buttons->addButton(QString::fromUtf8("建立(&O)"), QDialogButtonBox::AcceptRole);
  create_->setDefault(true);
  buttons->addButton(QString::fromUtf8("取消(&X)"), QDialogButtonBox::RejectRole)
      ->setAutoDefault(false);
  // Only the click is connected, not the box's accepted signal, so the accept role alone does not
  // close the dialog.
  connect(create_, &QPushButton::clicked, this, [this] { Create(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* form = new QFormLayout(this);
  // Each field's label gives it an Alt letter (the label's buddy).
  form->addRow(QString::fromUtf8("账套文件(&F)："), file_row);
  form->addRow(QString::fromUtf8("科目模板(&T)："), template_);
  form->addRow(QString::fromUtf8("编码规则(&R)："), rule_);
  // The row numbers must follow the addRow calls above. Row 0 needs this most: its field is a
  // layout, for which QFormLayout sets no buddy.
  for (auto [row, field] : {std::pair<int, QWidget*>{0, path_}, {1, template_}, {2, rule_}}) {
    if (auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
      label->setBuddy(field);
  }
  firm_ = std::make_unique<FirmFields>(this, *form);
  form->addRow(error_);
  form->addRow(buttons);
}

std::string NewStoreDialog::Path() const { return path_->text().trimmed().toStdString(); }
std::string NewStoreDialog::Rule() const { return rule_->text().trimmed().toStdString(); }
std::string NewStoreDialog::TemplateName() const {
  return template_->currentData().toString().toStdString();
}

void NewStoreDialog::Browse() {
  const QString file = chooser_(this, QString::fromUtf8("新账套文件"),
                                QString::fromUtf8("账套 (*.db);;所有文件 (*)"), true);
  // An empty answer leaves the path already typed.
  if (!file.isEmpty()) path_->setText(file);
}

void NewStoreDialog::Create() {
  if (Path().empty()) {
    error_->setText(QString::fromUtf8("请指定账套文件"));
    return;
  }
  std::string e;
  {
    platform::BusyPointer busy;
    error_->setText(QString::fromUtf8("正在建立账套…"));
    // Paints at once, because the creation below blocks the event loop and a queued update would
    // come too late.
    error_->repaint();
    e = chart::CreateStoreFromTemplate(Path(), TemplateName(), Rule(), Firm());
  }
  // On success the empty text clears the progress message.
  error_->setText(QString::fromStdString(e));
  if (e.empty()) accept();
}

}  // namespace kjkm_host
