/*
 * Shows the firm's name and start period as form fields and saves them to the store. FirmFields
 * adds its rows to a form it is given and hands the texts back as a StoreFirm. The dialog fills
 * the fields from the store, and Save checks them, runs the caller's hook and writes, closing only
 * when no error text is left.
 */
#include "apps/kjkm-host/store_info_dialog.h"

#include <QDialogButtonBox>

#include "host/Database.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {

FirmFields::FirmFields(QWidget* parent, QFormLayout& form, const chart::StoreFirm& firm)
    : name_(new QLineEdit(QString::fromStdString(firm.name), parent)),
      start_(new QLineEdit(QString::fromStdString(firm.start), parent)) {
  name_->setObjectName("company");
  start_->setObjectName("start");
  start_->setPlaceholderText(QString::fromUtf8("年-月，如 2027-01"));
  // QFormLayout makes the field the buddy of its label, so the mnemonic moves the focus there.
  form.addRow(QString::fromUtf8("单位名称(&M)："), name_);
  form.addRow(QString::fromUtf8("启用期间(&Q)："), start_);
}

chart::StoreFirm FirmFields::Firm() const {
  return {name_->text().trimmed().toStdString(), start_->text().trimmed().toStdString()};
}

StoreInfoDialog::StoreInfoDialog(QWidget* parent, std::shared_ptr<host::Database> db,
                                 std::function<bool()> before_write)
    : QDialog(parent),
      db_(std::move(db)),
      before_write_(std::move(before_write)),
      form_(new QFormLayout(this)),
      fields_(this, *form_, chart::ReadStoreFirm(*db_).firm) {
  setWindowTitle(QString::fromUtf8("账套信息"));
  setMinimumWidth(380);
  error_ = new QLabel(this);
  error_->setWordWrap(true);
  error_->setStyleSheet("color: #b00000");
  auto* buttons = new QDialogButtonBox(this);
  save_ = buttons->addButton(QString::fromUtf8("保存(&S)"), QDialogButtonBox::AcceptRole);
  save_->setDefault(true);
  buttons->addButton(QString::fromUtf8("取消"), QDialogButtonBox::RejectRole);
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form_->addRow(error_);
  form_->addRow(buttons);
}

void StoreInfoDialog::Save() {
  const chart::StoreFirm firm = fields_.Firm();
  std::string e = chart::FirmNameProblem(firm.name);
  if (e.empty()) e = chart::StartPeriodProblem(firm.start);
  if (e.empty()) {
    // Runs only once both texts have passed, so a refused name or period does not trigger the
    // hook's own writing. When it answers false the dialog stays open with its error label
    // unchanged.
    if (!before_write_()) return;
    platform::BusyPointer busy;
    e = chart::SaveStoreFirm(*db_, firm);
  }
  // Also clears the message of an earlier attempt when e is empty.
  error_->setText(QString::fromStdString(e));
  if (e.empty()) accept();
}

}  // namespace kjkm_host
