/*
 * Keyboard input reaches the control by two routes: window actions call StepTab, and a filter on
 * the whole application hands plain Tab presses to MoveFocus. Both change the control's own state
 * first and then refresh the mirrors, so the Qt widgets follow the control.
 */
#include "apps/kjkm-host/window_keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include "platform/qt/mirror_registry.h"

namespace kjkm_host {

namespace {

// The tab caption with its access key: "资产类" becomes "资产类(&1)" for the first tab.
std::string WithAccessKey(const std::string& caption, int tab) {
  const std::string key = "(&" + std::to_string(tab + 1) + ")";
  // A caption that already ends with its key stays as it is, so keys never pile up.
  if (caption.ends_with(key)) return caption;
  return caption + key;
}

}  // namespace

WindowKeys::WindowKeys(QMainWindow& window, QVN_J_RWT::Kjkm& control,
                       platform::qt::UserControlWidget& widget)
    : QObject(&window), window_(window), control_(control), widget_(widget) {
  platform::XTab& tabs = control_.XTab;
  // Nine tabs at most: a tenth would get "(&10)", whose access key is 1 again, as on the first
  // tab.
  for (int i = 0; i < tabs.Tabs() && i < 9; ++i)
    tabs.TabCaption(i, WithAccessKey(tabs.TabCaption(i), i));
  const std::pair<QList<QKeySequence>, int> steps[] = {
      {{QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1},
      {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
        QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
       -1},
  };
  for (const auto& [keys, step] : steps) {
    auto* a = new QAction(this);
    a->setShortcuts(keys);
    connect(a, &QAction::triggered, this, [this, step = step] { StepTab(step); });
    window_.addAction(a);
  }
  qApp->installEventFilter(this);
}

WindowKeys::~WindowKeys() { qApp->removeEventFilter(this); }

void WindowKeys::StepTab(int step) {
  const int n = control_.XTab.Tabs();
  if (n <= 0) return;
  // C++ % keeps the sign, hence the added n: with 5 tabs, -1 from tab 0 gives -1, then 4, the last
  // tab.
  control_.XTab.UserClickTab(((control_.XTab.CurrTab() + step) % n + n) % n);
  platform::qt::RefreshAllMirrors();
}

bool WindowKeys::MoveFocus(bool backwards) {
  // False travels back through eventFilter, which leaves the key to Qt's usual handling.
  if (!control_.Focus().Cycle(backwards)) return false;
  if (platform::Control* active = control_.ActiveControl()) {
    // The keyboard's focus reason makes the style draw the focus mark.
    if (QWidget* w = widget_.Mirror().WidgetOf(*active)) w->setFocus(Qt::TabFocusReason);
  }
  platform::qt::RefreshAllMirrors();
  return true;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
      (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  // Only the keys meant for the control's children, with no modal window up.
  auto* target = qobject_cast<QWidget*>(watched);
  // isAncestorOf is false for the widget itself, so only its descendants' keys pass.
  if (!target || QApplication::activeModalWidget() || !widget_.isAncestorOf(target)) return false;
  // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift; true consumes the key.
  return MoveFocus(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
}

}  // namespace kjkm_host
