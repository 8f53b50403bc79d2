/*
 * Builds the window's store menu and keeps two things for the store open now: its code rule state
 * and the clerk's name. The commands reach the window through the ChartHost callbacks and ask
 * host_.database() for the store each time, so they follow the window when it opens another one.
 * Whatever opens a store or may change its rule has to call StoreChanged afterwards, which reads
 * the rule again, carries the clerk's name over and sets which commands the session may use.
 * Dialogs are opened without waiting; their results come back through callbacks.
 */
#include "apps/kjkm-host/chart_menu.h"

#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "apps/chart/chart_export.h"
#include "apps/kjkm-host/import_dialog.h"
#include "apps/kjkm-host/log_dialog.h"
#include "apps/kjkm-host/new_store_dialog.h"
#include "apps/kjkm-host/rule_dialog.h"
#include "apps/kjkm-host/store_info_dialog.h"
#include "control/account/store_log.h"
#include "host/Database.h"
#include "host/store_roles.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {

ChartMenu::ChartMenu(QMainWindow& window, ChartHost host)
    : QObject(&window),
      window_(window),
      host_(std::move(host)),
      menu_(window.menuBar()->addMenu(QString::fromUtf8("账套(&Z)"))) {
  // Reads the folder from host_, since the parameter host was moved from in the initializer list.
  SetFileChooser(DialogFileChooser(host_.folder));
  QMenu* menu = menu_;
  menu->setObjectName("chart-menu");
  // The order must match enum Item: Action uses the item's number as the index into actions_, so
  // Item::Import (2) has to be the third entry here.
  const std::pair<const char*, void (ChartMenu::*)()> items[] = {
      {"新建账套(&N)…", &ChartMenu::NewStore},
      {"导出(&E)…", &ChartMenu::Export},
      {"导入(&I)…", &ChartMenu::Import},
      {"账套信息(&F)…", &ChartMenu::StoreInfo},
      {"修改编码规则(&R)…", &ChartMenu::ChangeRule},
      {"操作日志(&L)…", &ChartMenu::ShowLog},
      {"操作员(&O)…", &ChartMenu::AskOperator},
  };
  for (const auto& [caption, run] : items) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    connect(a, &QAction::triggered, this, [this, run = run] { (this->*run)(); });
    actions_.push_back(a);
  }
  // Has to follow the loop: ShowRights looks up actions by index, and at() would throw on a list
  // not yet filled.
  StoreChanged();
}

// The store's name is asked for when a file is chosen, not now, so the check holds for a store
// opened later.
void ChartMenu::SetFileChooser(FileChooser chooser) {
  chooser_ = RefusingStoreTargets(
      std::move(chooser), [this] { return host_.database()->DisplayName(); }, host_.error);
}

QAction& ChartMenu::Action(Item item) const { return *actions_.at(static_cast<std::size_t>(item)); }

QString ChartMenu::AskSaveFile(const QString& caption, const QString& filter) {
  return chooser_(&window_, caption, filter, true);
}

// Call it after the window has switched stores, since it works on whatever host_.database()
// returns. A name already held wins over the new store's; with none held, the store's own is
// taken.
void ChartMenu::StoreChanged() {
  rule_ = ReadStoredRule(*host_.database());
  // The clerk's name goes with the window: a store opened in it takes the name too.
  if (operator_.empty())
    operator_ = host_.database()->OperatorName();
  else
    host_.database()->OperatorName(operator_);
  ShowRights();
}

// What the session's role may not do is disabled; on a server store the status bar names the
// role (on SQLite the file's permissions decide, and a store that cannot be written says so).
void ChartMenu::ShowRights() {
  const host::StoreRights r = host::RightsOf(*host_.database(), QVN_J_RWT::StoreRoleTables());
  Action(Item::Import).setEnabled(r.accounts);
  Action(Item::StoreInfo).setEnabled(r.settings);
  Action(Item::ChangeRule).setEnabled(r.settings);
  // Found by its object name, so repeated calls reuse one label instead of adding another. On a
  // store without server roles it is removed; deleting a null pointer does nothing.
  auto* label = window_.statusBar()->findChild<QLabel*>("store-role");
  if (!r.server) {
    delete label;
    return;
  }
  if (!label) {
    label = new QLabel(&window_);
    label->setObjectName("store-role");
    window_.statusBar()->addPermanentWidget(label);
  }
  label->setText(QString::fromUtf8("角色：") + QString::fromStdString(r.who) + "（" +
                 QString::fromUtf8(std::string(host::StoreRoleTitle(r.role)).c_str()) + "，" +
                 QString::fromUtf8(std::string(host::StoreRoleWord(r.role)).c_str()) + "）");
}

bool ChartMenu::BeforeWrite() {
  if (!rule_.legacy && !rule_.no_log) return true;
  // Copied before WriteRuleOnFirstWrite is given rule_, so the note depends on the state before
  // the write. A store that lacks just the log is written too, but without the note.
  const bool legacy = rule_.legacy;
  if (std::string e = WriteRuleOnFirstWrite(*host_.database(), rule_); !e.empty()) {
    host_.error(e);
    return false;
  }
  if (legacy) host_.status(QString::fromStdString(FirstWriteNote()));
  return true;
}

void ChartMenu::NewStore() {
  auto* dialog = new NewStoreDialog(&window_, chooser_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    auto db = std::make_shared<host::Database>();
    // When the new store cannot be opened, the window stays on its present store and rule.
    if (!db->Open(dialog->Path())) {
      host_.error(db->LastError().Description());
      return;
    }
    host_.open_store(db, dialog->Rule());
    StoreChanged();
    host_.status(QString::fromUtf8("已建立并打开账套 ") +
                 QString::fromStdString(db->DisplayName()));
  });
  dialog->open();
}

void ChartMenu::Export() {
  const QString file = chooser_(&window_, QString::fromUtf8("导出会计科目"),
                                QString::fromUtf8("CSV (*.csv);;Excel (*.xlsx)"), true);
  if (file.isEmpty()) return;
  std::string e;
  {
    platform::BusyPointer busy;
    host_.status(QString::fromUtf8("正在导出会计科目到 ") + file + "…");
    e = chart::ExportChart(*host_.database(), file.toStdString());
  }
  host_.status(e.empty() ? QString::fromUtf8("已导出会计科目到 ") + file : QString());
  if (!e.empty()) host_.error(e);
}

void ChartMenu::Import() {
  // Kept from before the import, because StoreChanged reads rule_ again: the note is shown when
  // the store was legacy at the start and no longer is.
  const bool legacy = rule_.legacy;
  auto* dialog = new ImportDialog(&window_, host_.database(), chooser_, [this, legacy] {
    host_.refresh();
    StoreChanged();
    if (legacy && !rule_.legacy) host_.status(QString::fromStdString(FirstWriteNote()));
  });
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName("import-dialog");
  dialog->open();
}

void ChartMenu::ChangeRule() {
  // The rule state is written before the dialog opens; if that fails, the error has been shown and
  // no dialog appears.
  if (!BeforeWrite()) return;
  auto* dialog = new RuleDialog(
      &window_, host_.database(), chooser_,
      [this](const std::string& rule) {
        // Opens the same database again under the new rule, so that the window stops working with
        // the old one.
        host_.open_store(host_.database(), rule);
        StoreChanged();
        host_.status(QString::fromUtf8("已将编码规则改为 ") + QString::fromStdString(rule));
      },
      host_.error);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void ChartMenu::ShowLog() {
  auto* dialog = new LogDialog(&window_, host_.database(), chooser_, host_.error);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void ChartMenu::AskOperator() {
  bool ok = false;
  const QString name = QInputDialog::getText(
      &window_, QString::fromUtf8("操作员"), QString::fromUtf8("操作员姓名（记入操作日志）："),
      QLineEdit::Normal, QString::fromStdString(operator_), &ok);
  // The flag tells a cancel from an empty answer: cancelling keeps the name, while confirming
  // blanks, trimmed to "", clears it.
  if (ok) SetOperatorName(name.trimmed().toStdString());
}

void ChartMenu::SetOperatorName(const std::string& name) {
  operator_ = name;
  host_.database()->OperatorName(operator_);
  host_.status(operator_.empty()
                   ? QString::fromUtf8("未设操作员")
                   : QString::fromUtf8("操作员：") + QString::fromStdString(operator_));
}

void ChartMenu::StoreInfo() {
  // BeforeWrite is passed on for the dialog to call, so opening it just to look writes nothing by
  // itself.
  auto* dialog = new StoreInfoDialog(&window_, host_.database(), [this] { return BeforeWrite(); });
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName("store-info-dialog");
  connect(dialog, &QDialog::accepted, this, [this] {
    host_.firm_changed();
    host_.status(QString::fromUtf8("已保存账套信息"));
  });
  dialog->open();
}

}  // namespace kjkm_host
