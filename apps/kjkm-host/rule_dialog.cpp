/*
 * Lets the user type a new code rule, see its effect and apply it. Typing restarts a short timer,
 * whose end makes UpdatePreview compute plan_ and from it the preview text and the state of both
 * buttons. SaveMap writes that plan to a chosen file and remembers the name. Change reads the
 * typed rule again and passes it to ChangeCodeRule with a callback that rewrites the remembered
 * map.
 */
#include "apps/kjkm-host/rule_dialog.h"

#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "apps/chart/store_settings.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {
namespace {

constexpr int kPreviewChanges = 20;
constexpr int kTypingPauseMs = 250;

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// The preview text of a plan: the summary and the first changed codes, or its refusal.
QString PreviewText(const chart::RuleChangePlan& plan) {
  if (!plan.error.empty()) return Utf8(plan.error);
  std::string text = chart::RuleChangeSummary(plan);
  int shown = 0;
  for (const chart::CodeMapping& m : plan.codes) {
    if (m.old_code == m.new_code) continue;
    // With more than twenty changed codes, the twenty-first only adds the ellipsis.
    if (shown++ == kPreviewChanges) {
      text += "\n  …";
      break;
    }
    text += "\n  " + m.old_code + " → " + m.new_code;
  }
  return Utf8(text);
}

}  // namespace

RuleDialog::RuleDialog(QWidget* parent, std::shared_ptr<host::Database> db, FileChooser chooser,
                       std::function<void(const std::string&)> changed,
                       std::function<void(const std::string&)> error)
    : QDialog(parent),
      db_(std::move(db)),
      chooser_(std::move(chooser)),
      changed_(std::move(changed)),
      error_(std::move(error)) {
  setWindowTitle(QString::fromUtf8("修改编码规则"));
  setObjectName("rule-dialog");
  auto* form = new QFormLayout;
  const chart::StoreCodeRule now = chart::ReadStoreCodeRule(*db_);
  form->addRow(QString::fromUtf8("现有编码规则："), new QLabel(Utf8(now.rule)));
  rule_ = new QLineEdit;
  // The pattern also matches an empty text, so the validator does not hold one back and
  // PlanRuleChange has to judge it.
  rule_->setValidator(new QRegularExpressionValidator(QRegularExpression("[1-9]{0,5}"), rule_));
  rule_->setText(Utf8(now.rule));
  rule_->selectAll();
  auto* rule_label = new QLabel(QString::fromUtf8("新编码规则(&N)："));
  rule_label->setBuddy(rule_);
  form->addRow(rule_label, rule_);
  preview_ = new QPlainTextEdit;
  preview_->setReadOnly(true);
  preview_->setMinimumSize(420, 240);
  auto* buttons = new QDialogButtonBox;
  ok_ = buttons->addButton(QString::fromUtf8("确定(&O)"), QDialogButtonBox::AcceptRole);
  save_map_ =
      buttons->addButton(QString::fromUtf8("保存对照表(&S)…"), QDialogButtonBox::ActionRole);
  buttons->addButton(QString::fromUtf8("取消(&C)"), QDialogButtonBox::RejectRole);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &RuleDialog::Change);
  connect(save_map_, &QPushButton::clicked, this, &RuleDialog::SaveMap);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pause_.setSingleShot(true);
  pause_.setInterval(kTypingPauseMs);
  connect(&pause_, &QTimer::timeout, this, &RuleDialog::UpdatePreview);
  // Starting a running timer restarts it, so the plan is computed once typing has rested for 250
  // ms, not at each key. The connection is made after the setText above, which therefore starts no
  // timer.
  connect(rule_, &QLineEdit::textChanged, this, [this] { pause_.start(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(preview_);
  layout->addWidget(buttons);
  // Comes last, as it fills the preview and sets both buttons, which must exist by then.
  UpdatePreview();
}

void RuleDialog::UpdatePreview() {
  // A direct call makes a pending timeout needless; without the stop the same plan would be
  // computed a second time.
  pause_.stop();
  {
    platform::BusyPointer busy;
    try {
      plan_ = chart::PlanRuleChange(*db_, rule_->text().toStdString());
    } catch (const QVN_J_RWT::StoreError& e) {
      // Drops whatever plan an earlier rule left, so that its codes cannot stay beside the new
      // error.
      plan_ = {};
      plan_.error = e.what();
    }
  }
  preview_->setPlainText(PreviewText(plan_));
  const bool can = plan_.error.empty() && !plan_.nothing_to_do;
  ok_->setEnabled(can);
  save_map_->setEnabled(can);
}

void RuleDialog::SaveMap() {
  // The typing pause may still be running, so plan_ could belong to an earlier text. The refresh
  // can also disable the button, which the next line checks.
  UpdatePreview();
  if (!save_map_->isEnabled()) return;
  const QString file =
      chooser_(this, QString::fromUtf8("保存编码对照表"), QString::fromUtf8("CSV (*.csv)"), true);
  if (file.isEmpty()) return;
  if (std::string e = chart::WriteCodeMap(plan_, file.toStdString()); !e.empty()) return error_(e);
  // Kept only after a successful write: a cancelled chooser or a failed write leaves the earlier
  // name, and Change rewrites the file named here.
  map_file_ = file.toStdString();
  preview_->appendPlainText(QString::fromUtf8("已写出编码对照表 ") + file);
}

void RuleDialog::Change() {
  const std::string rule = rule_->text().toStdString();
  chart::RuleChangeResult r;
  {
    platform::BusyPointer busy;
    preview_->appendPlainText(QString::fromUtf8("正在修改编码规则…"));
    // The map is written from the plan handed to the callback, not from plan_, which may be older
    // than the typed rule. An empty answer means no failure, also when no map was ever saved.
    r = chart::ChangeCodeRule(*db_, rule, [this](const chart::RuleChangePlan& plan) {
      return map_file_.empty() ? std::string() : chart::WriteCodeMap(plan, map_file_);
    });
  }
  if (!r.error.empty()) {
    // Shows the plan of the failed attempt and removes the progress line. The block above has
    // ended, so the busy pointer is gone before error_ shows its message.
    plan_ = r.plan;
    preview_->setPlainText(PreviewText(plan_));
    return error_(r.plan.error.empty() ? "编码规则未修改：" + r.error : r.error);
  }
  changed_(rule);
  accept();
}

}  // namespace kjkm_host
