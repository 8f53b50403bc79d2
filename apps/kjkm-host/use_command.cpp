/*
 * Offers the control's mnu item in a window menu and through the keyboard popup, with a question
 * before an account with several sub-accounts is disabled. Sync copies the item's caption and
 * state to the menu action. Run asks Confirm itself and then raises the item's click, while popup
 * choices reach Confirm through the Popup backend, so either path asks once.
 */
#include "apps/kjkm-host/use_command.h"

#include "control/account/mEmVswz.h"
#include "control/account/store_query.h"
#include "control/account/sub_accounts.h"
#include "platform/MessageBox.h"
#include "platform/qt/mirror_registry.h"
#include "platform/qt/qt_convert.h"

namespace kjkm_host {

namespace {

constexpr std::string_view kDisable = "取消使用";

// "取消使用" becomes "取消使用(&U)".
QString EntryCaption(const std::string& caption) {
  return platform::qt::ToQString(caption) + QString::fromUtf8("(&U)");
}

}  // namespace

// The popup's choices, through the question.
class UseCommand::Popup : public platform::PopupMenuBackend {
 public:
  Popup(UseCommand& owner, platform::PopupMenuBackend& inner) : owner_(owner), inner_(inner) {}
  platform::Menu* Choose(platform::Menu& menu, int x, int y) override {
    platform::Menu* item = inner_.Choose(menu, x, y);
    // Only mnu is subject to the question; a declined one returns no item, and other choices pass
    // through untouched.
    if (item == &owner_.control_.mnu && !owner_.Confirm()) return nullptr;
    return item;
  }

 private:
  UseCommand& owner_;
  platform::PopupMenuBackend& inner_;
};

UseCommand::UseCommand(QMainWindow& window, QMenu& menu, QVN_J_RWT::Kjkm& control, Store store)
    : QObject(&window), control_(control), store_(std::move(store)) {
  action_ = menu.addAction(EntryCaption(control_.mnu.Caption()));
  action_->setObjectName("use-command");
  connect(action_, &QAction::triggered, this, [this] { Run(); });
  // The caption and the enabled state depend on the control and its current tab, so they are
  // refreshed each time the menu is about to show.
  connect(&menu, &QMenu::aboutToShow, this, [this] { Sync(); });
  auto* keys = new QAction(this);
  keys->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
  connect(keys, &QAction::triggered, this, [this] { OpenPopup(); });
  // The action sits in no menu; adding it to the window is what makes its shortcuts work there.
  window.addAction(keys);
  // The current backend is fetched before popup_ is installed in its place, because Choose
  // forwards to it.
  popup_ =
      std::make_unique<Popup>(*this, platform::ServiceSlot<platform::PopupMenuBackend>::Current());
  use_popup_ = std::make_unique<platform::ScopedService<platform::PopupMenuBackend>>(*popup_);
}

UseCommand::~UseCommand() = default;

void UseCommand::Sync() {
  const platform::VSFlexGrid& grid = control_.VS(control_.XTab.CurrTab());
  action_->setText(EntryCaption(control_.mnu.Caption()));
  // A grid with only its fixed rows has no account to act on: with one fixed row, Rows() must be
  // at least 2.
  action_->setEnabled(control_.mnu.Enabled() && grid.Rows() > grid.FixedRows());
}

bool UseCommand::Confirm() {
  // True means go ahead, so whatever needs no question answers true: another caption, a row
  // outside the data rows, or a count of at most one.
  if (control_.mnu.Caption() != kDisable) return true;
  platform::VSFlexGrid& grid = control_.VS(control_.XTab.CurrTab());
  const int row = grid.Row();
  if (row < grid.FixedRows() || row >= grid.Rows()) return true;
  const std::string code = grid.TextMatrix(row, QVN_J_RWT::SubjectCode);
  int64_t n = 0;
  try {
    // Counted afresh from the store under its rule, not from the rows in the grid.
    n = QVN_J_RWT::CountSubAccounts(store_.database(), code, store_.rule());
  } catch (const QVN_J_RWT::StoreError&) {
    return true;  // the disable itself reports what the store says
  }
  if (n <= 1) return true;
  const std::string question = "是否取消使用当前及其下级科目：" + code + " " +
                               grid.TextMatrix(row, QVN_J_RWT::SubjectName) + "（共 " +
                               QVN_J_RWT::GroupedCount(n) + " 个下级科目）";
  // The second button, No, is the default, so pressing Enter at once does not disable anything.
  return platform::MsgBox(question,
                          platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                          std::string(QVN_J_RWT::Kjkm::kTitle)) == platform::vbYes;
}

void UseCommand::Run() {
  // The state may have changed since the menu last synced, so it is checked again before the click
  // is raised.
  Sync();
  if (!action_->isEnabled() || !Confirm()) return;
  control_.mnu.Click.Raise();
  platform::qt::RefreshAllMirrors();
}

void UseCommand::OpenPopup() {
  const platform::VSFlexGrid& grid = control_.VS(control_.XTab.CurrTab());
  if (grid.Rows() <= grid.FixedRows()) return;
  // Confirm is not called here, since the choice comes back through Popup::Choose, which asks; a
  // call here would ask twice.
  platform::PopupMenu(control_.menu, 0, 0);
  platform::qt::RefreshAllMirrors();
}

}  // namespace kjkm_host
