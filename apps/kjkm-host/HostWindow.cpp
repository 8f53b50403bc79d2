/*
 * Builds the main window around one Kjkm control and keeps the control, its Qt widget and the
 * store in step. Menu, tool bar and shortcuts share one QAction per command, which ends in Run,
 * while a timer drives LookForChanges, which polls the feed. Code that changes the control calls
 * RefreshAllMirrors afterwards so that the widgets follow. Another store or code rule is taken on
 * through OpenStore, which saves and clears the control before starting it again. closeEvent saves
 * and clears for good, and closed_ keeps the later steps off the cleared control.
 */
#include "apps/kjkm-host/HostWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <string_view>

#include "apps/chart/store_firm.h"
#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/fold_state.h"
#include "apps/kjkm-host/store.h"
#include "apps/kjkm-host/store_rule.h"
#include "apps/kjkm-host/window_geometry.h"
#include "host/Database.h"
#include "platform/MessageBox.h"
#include "platform/qt/mirror_registry.h"
#include "platform/qt/qt_convert.h"

namespace kjkm_host {

namespace {

struct CommandEntry {
  Command command;
  const char* caption;
  char access_key;  // the menu entry's Alt letter
  QKeySequence shortcut;
  bool separator_before;
};

// Ctrl+PgUp / Ctrl+PgDn switch tabs (window_keys.h); the record moves take Ctrl+Up / Down.
const std::vector<CommandEntry>& Entries() {
  // Must list the commands in the order of the Command enum: BuildCommands appends one action per
  // row, and Action uses the enum value as the index. Refresh, for example, is value 4 and the
  // fifth row.
  static const std::vector<CommandEntry> entries = {
      {Command::FileNew, "新增同级", 'A', QKeySequence(Qt::CTRL | Qt::Key_N), false},
      {Command::FileNewNext, "新增下级", 'B', QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
       false},
      {Command::FileEdit, "修改", 'E', QKeySequence(Qt::CTRL | Qt::Key_E), false},
      {Command::FileDelete, "删除", 'D', QKeySequence(Qt::CTRL | Qt::Key_D), false},
      {Command::Refresh, "刷新", 'R', QKeySequence(Qt::Key_F5), true},
      {Command::Find, "查找", 'F', QKeySequence(Qt::CTRL | Qt::Key_F), true},
      {Command::FindNext, "查找下一个", 'G', QKeySequence(Qt::Key_F3), false},
      {Command::RecordTop, "首条", 'T', QKeySequence(Qt::CTRL | Qt::Key_Home), true},
      {Command::RecordPrevious, "上一条", 'P', QKeySequence(Qt::CTRL | Qt::Key_Up), false},
      {Command::RecordNext, "下一条", 'N', QKeySequence(Qt::CTRL | Qt::Key_Down), false},
      {Command::RecordBottom, "末条", 'L', QKeySequence(Qt::CTRL | Qt::Key_End), false},
      {Command::Report, "科目表报表", 'O', QKeySequence(Qt::CTRL | Qt::Key_P), true},
  };
  return entries;
}

}  // namespace

using platform::qt::ToQString;

// control_ is declared before feed_ in the class, so it exists when feed_ binds to it and outlives
// it at destruction.
HostWindow::HostWindow(std::shared_ptr<host::SystemObject> system, std::string code_rule,
                       std::string report_file, QWidget* parent)
    : QMainWindow(parent),
      system_(std::move(system)),
      code_rule_(std::move(code_rule)),
      report_file_(std::move(report_file)),
      control_(std::make_unique<QVN_J_RWT::Kjkm>()),
      feed_(*control_) {
  control_->Message.Connect([this](const std::string& msg) {
    status_->setText(ToQString(msg));
    status_->repaint();  // long operations show their text before they end
  });
  control_->ErrMessage.Connect([this](const std::string& msg, int32_t level,
                                      const std::string& title) { ShowError(msg, level, title); });
  control_->Init(system_, 0);
  control_->DoGetFormStatus();
  const WindowPlace place = ReadWindowPlace(control_->StatusFilePath());
  resize(place.size);
  // Without a remembered position the placing is left to the window system.
  if (place.position) move(*place.position);
  control_widget_ = new platform::qt::UserControlWidget(*control_, this);
  setCentralWidget(control_widget_);
  keys_ = new WindowKeys(*this, *control_, *control_widget_);
  status_ = new QLabel(this);
  statusBar()->addWidget(status_, 1);
  ShowReadOnly(system_->Database()->IsReadOnly());
  UpdateTitle();
  BuildCommands();
  // The menus get callbacks instead of the database and the rule themselves, because OpenStore
  // replaces both while the menus live on.
  chart_menu_ = new ChartMenu(
      *this,
      {[this] { return system_->Database(); },
       [this](std::shared_ptr<host::Database> db, const std::string& rule) {
         OpenStore(std::move(db), rule);
       },
       [this] {  // after an import: the user's open branches stay
         const FoldState folds = SaveFoldState(*control_);
         Run(Command::Refresh);
         RestoreFoldState(*control_, folds);
         // Needed again although Run has just done it: the folds were restored after that.
         platform::qt::RefreshAllMirrors();
       },
       [this](const QString& text) { ShowStatus(text); },
       [this](const std::string& msg) { ShowError(msg, 8, std::string(QVN_J_RWT::Kjkm::kTitle)); },
       QFileInfo(ToQString(report_file_)).absolutePath(), [this] { UpdateTitle(); }});
  // Comes after chart_menu_, whose menu it is given and whose file chooser it calls.
  reports_ =
      new ReportCommands(*this, chart_menu_->Menu(),
                         {[this] { return system_->Database(); }, [this] { return code_rule_; },
                          [this](const QString& caption, const QString& filter) {
                            return chart_menu_->AskSaveFile(caption, filter);
                          },
                          [this](const QString& text) { ShowStatus(text); },
                          [this](const std::string& msg, int32_t level) {
                            ShowError(msg, level, std::string(QVN_J_RWT::Kjkm::kTitle));
                          }});
  // Disabling or enabling from the grid's popup menu changes the store without a host
  // command: a store that keeps no code rule yet is given it right after that change, as
  // it is before the first command that writes.
  control_->mnu.Click.Connect([this] { chart_menu_->BeforeWrite(); });
  control_->Refresh();
  // Start takes the newest log entry as already seen, so only later ones are reported.
  feed_.Start(system_->Database());
  auto* feed_timer = new QTimer(this);
  connect(feed_timer, &QTimer::timeout, this, [this] { LookForChanges(); });
  feed_timer->start(kFeedIntervalMs);
  // The keyboard works on the grid from the start.
  control_->VS(control_->XTab.CurrTab()).SetFocus();
  platform::qt::RefreshAllMirrors();
}

HostWindow::~HostWindow() {
  // The keys and the popup's question act on the control and its widget: they go first,
  // then the widget that mirrors the control.
  delete keys_;
  delete use_command_;
  // takeCentralWidget passes ownership to the caller. Left to QMainWindow, the widget would be
  // deleted by the base destructor, after the member control_ it mirrors is gone.
  delete takeCentralWidget();
  // A window that went through closeEvent has cleared the control already; this serves one
  // destroyed without being closed.
  if (!closed_) control_->Clear();
}

void HostWindow::BuildCommands() {
  QMenu* menu = menuBar()->addMenu(QString::fromUtf8("科目(&K)"));
  QToolBar* bar = addToolBar(QString::fromUtf8("科目"));
  bar->setObjectName("commands");
  for (const CommandEntry& e : Entries()) {
    if (e.separator_before) {
      menu->addSeparator();
      bar->addSeparator();
    }
    const QString caption = QString::fromUtf8(e.caption);
    // The caption 刷新 with the letter R becomes "刷新(&R)", which makes Alt+R work inside the open
    // menu.
    QAction* a = new QAction(caption + "(&" + QChar(e.access_key) + ")", this);
    a->setIconText(caption);  // the tool bar shows the plain caption
    a->setShortcut(e.shortcut);
    const Command c = e.command;
    connect(a, &QAction::triggered, this, [this, c] { Run(c); });
    menu->addAction(a);
    bar->addAction(a);
    actions_.push_back(a);
    // Built in mid-loop, while 删除 is the last entry of the menu, so anything it appends stands
    // before the separator and 刷新.
    if (c == Command::FileDelete) {
      use_command_ = new UseCommand(*this, *menu, *control_,
                                    {[this]() -> host::Database& { return *system_->Database(); },
                                     [this] { return code_rule_; }});
    }
  }
  menu->addSeparator();
  QAction* quit = menu->addAction(QString::fromUtf8("退出(&X)"));
  connect(quit, &QAction::triggered, this, &QWidget::close);
}

// at() throws for a command without an action instead of reading past the end.
QAction& HostWindow::Action(Command c) const { return *actions_.at(static_cast<std::size_t>(c)); }

QString HostWindow::StatusText() const { return status_->text(); }

bool HostWindow::Run(Command c) {
  const bool writes = c == Command::FileNew || c == Command::FileNewNext ||
                      c == Command::FileEdit || c == Command::FileDelete;
  // Gives the chart menu its say before a command that writes; when it answers false the control
  // is not called and the command counts as refused.
  if (writes && !chart_menu_->BeforeWrite()) return false;
  QVN_J_RWT::Kjkm& k = *control_;
  bool answer = false;
  switch (c) {
    case Command::FileNew:
      answer = k.FileNew();
      break;
    case Command::FileNewNext:
      answer = k.FileNewNext();
      break;
    case Command::FileEdit:
      answer = k.FileEdit();
      break;
    case Command::FileDelete:
      answer = k.FileDelete();
      break;
    case Command::Refresh:
      answer = k.Refresh();
      break;
    case Command::Find:
      answer = k.Find(platform::Value());
      break;
    case Command::FindNext:
      answer = k.FindNext();
      break;
    case Command::RecordTop:
      answer = k.RecordTop();
      break;
    case Command::RecordPrevious:
      answer = k.RecordPrevious();
      break;
    case Command::RecordNext:
      answer = k.RecordNext();
      break;
    case Command::RecordBottom:
      answer = k.RecordBottom();
      break;
    case Command::Report:
      answer = reports_->Write(false);
      break;
  }
  // Done whatever the answer, since a command that reports false may still have changed what the
  // control shows.
  platform::qt::RefreshAllMirrors();
  return answer;
}

// A store that cannot be written is said so in the status bar (and the title, UpdateTitle)
// for as long as it is shown; a change the user tries then fails with the store's text.
void HostWindow::ShowReadOnly(bool read_only) {
  // The label is looked up by its object name, so repeated calls add no second one and no member
  // has to track it.
  auto* mark = statusBar()->findChild<QLabel*>("read-only");
  if (read_only && !mark) {
    mark = new QLabel(QString::fromUtf8("只读账套：修改不能保存"), this);
    mark->setObjectName("read-only");
    statusBar()->addPermanentWidget(mark);
  } else if (!read_only && mark) {
    // removeWidget only hides the label. Without the delete, findChild would find it again on the
    // next read-only store and no visible mark would be added.
    statusBar()->removeWidget(mark);
    delete mark;
  }
}

void HostWindow::UpdateTitle() {
  host::Database& db = *system_->Database();
  const std::string store = db.DisplayName();
  QString title = QString::fromUtf8(db.IsReadOnly() ? "会计科目（只读）" : "会计科目");
  if (const std::string firm = chart::ReadStoreFirm(db).firm.name; !firm.empty())
    title += " - " + ToQString(firm);
  // A file store /data/a.db is shown as a.db; a server's display name is kept whole, as it is no
  // path.
  title += " - " + (IsFileStore(store) ? QFileInfo(ToQString(store)).fileName() : ToQString(store));
  setWindowTitle(title);
}

void HostWindow::OpenStore(std::shared_ptr<host::Database> db, const std::string& rule) {
  // The status is saved while the control still shows the old store; after Clear there would be
  // nothing left to save.
  control_->DoSaveFormStatus();
  control_->Clear();
  // Has to read db before the next line moves it into the system object.
  ShowReadOnly(db->IsReadOnly());
  system_->Database(std::move(db));
  // The rule is set before Init, so the control starts under the new one; code_rule_ is kept equal
  // to it for the menus' callbacks and for the comparison in FollowStoreSettings.
  system_->GetParameter(12, 15).Value(rule);
  code_rule_ = rule;
  control_->Init(system_, 0);
  control_->Refresh();
  // The last entry id seen belongs to the former store's log, so the feed has to start afresh on
  // this one.
  feed_.Start(system_->Database());
  UpdateTitle();
  platform::qt::RefreshAllMirrors();
}

ChangeFeed::Outcome HostWindow::LookForChanges() {
  // The timer keeps firing in a modal dialog's own event loop; without this test the control could
  // be reloaded beneath the dialog. A change made meanwhile is found by a later look.
  if (closed_ || QApplication::activeModalWidget()) return ChangeFeed::Outcome::Nothing;
  const ChangeFeed::Outcome done = feed_.Poll();
  // Only a full refresh can bring a new rule or firm: the feed answers Repaired when the outside
  // entries all concern accounts, and reloads everything for other kinds.
  if (done == ChangeFeed::Outcome::Refreshed) FollowStoreSettings();
  if (done == ChangeFeed::Outcome::Repaired || done == ChangeFeed::Outcome::Refreshed) {
    // Still valid if FollowStoreSettings reopened the store, because restarting the feed leaves
    // its last description alone.
    ShowStatus(ToQString(feed_.LastOutside()));
    platform::qt::RefreshAllMirrors();
  }
  return done;
}

void HostWindow::FollowStoreSettings() {
  std::shared_ptr<host::Database> db = system_->Database();
  const HostRule stored = ReadStoredRule(*db);
  // With 4222 in use, a stored 4322 restarts the control, while an unreadable or empty rule keeps
  // 4222, so a store without a rule does not wipe out the one in use.
  if (stored.error.empty() && !stored.rule.empty() && stored.rule != code_rule_) {
    // OpenStore clears the control and the open branches with it, so they are put aside here and
    // restored after the reload.
    const FoldState folds = SaveFoldState(*control_);
    OpenStore(std::move(db), stored.rule);
    RestoreFoldState(*control_, folds);
  }
  UpdateTitle();
}

void HostWindow::ShowStatus(const QString& text) {
  status_->setText(text);
  status_->repaint();  // long operations show their text before they end
}

// The control's load error is "DoRefresh" directly followed by the store's text, where its
// other routines put "->" between the two: the box shows it with the separator too.
void HostWindow::ShowError(const std::string& msg, int32_t level, const std::string& title) {
  constexpr std::string_view kLoad = "DoRefresh";
  // "DoRefreshno such table" is shown as "DoRefresh->no such table"; a text that already has the
  // arrow, or starts otherwise, passes unchanged.
  const std::string shown = msg.starts_with(kLoad) && !msg.substr(kLoad.size()).starts_with("->")
                                ? std::string(kLoad) + "->" + msg.substr(kLoad.size())
                                : msg;
  platform::MsgBox(
      shown, platform::vbOKOnly + (level >= 8 ? platform::vbCritical : platform::vbInformation),
      title);
}

void HostWindow::closeEvent(QCloseEvent* event) {
  // A second close event must not save again, as the cleared control would overwrite the good
  // status. Saving therefore comes before Clear, and closed_ also stops LookForChanges and the
  // destructor's own Clear.
  if (!closed_) {
    control_->DoSaveFormStatus();
    WriteWindowPlace(control_->StatusFilePath(), pos(), size());
    control_->Clear();
    closed_ = true;
  }
  event->accept();
}

}  // namespace kjkm_host
