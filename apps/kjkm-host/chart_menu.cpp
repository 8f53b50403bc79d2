#include "apps/kjkm-host/chart_menu.h"

#include <QMenuBar>

#include "apps/chart/chart_export.h"
#include "apps/kjkm-host/import_dialog.h"
#include "apps/kjkm-host/new_store_dialog.h"
#include "host/Database.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {

ChartMenu::ChartMenu(QMainWindow& window, ChartHost host)
    : QObject(&window), window_(window), host_(std::move(host)), chooser_(DialogFileChooser()) {
  QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8("账套(&Z)"));
  menu->setObjectName("chart-menu");
  const std::pair<const char*, void (ChartMenu::*)()> items[] = {
      {"新建账套(&N)…", &ChartMenu::NewStore},
      {"导出(&E)…", &ChartMenu::Export},
      {"导入(&I)…", &ChartMenu::Import},
  };
  for (const auto& [caption, run] : items) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    connect(a, &QAction::triggered, this, [this, run = run] { (this->*run)(); });
    actions_.push_back(a);
  }
  StoreChanged();
}

QAction& ChartMenu::Action(Item item) const { return *actions_.at(static_cast<std::size_t>(item)); }

void ChartMenu::StoreChanged() { rule_ = ReadStoredRule(*host_.database()); }

bool ChartMenu::BeforeWrite() {
  if (!rule_.legacy) return true;
  if (std::string e = WriteRuleOnFirstWrite(*host_.database(), rule_); !e.empty()) {
    host_.error(e);
    return false;
  }
  host_.status(QString::fromStdString(FirstWriteNote()));
  return true;
}

void ChartMenu::NewStore() {
  auto* dialog = new NewStoreDialog(&window_, chooser_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    auto db = std::make_shared<host::Database>();
    if (!db->Open(dialog->Path())) {
      host_.error(db->LastError().Description());
      return;
    }
    host_.open_store(db, dialog->Rule());
    StoreChanged();
    host_.status(QString::fromUtf8("已建立并打开账套 ") + QString::fromStdString(dialog->Path()));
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

}  // namespace kjkm_host
