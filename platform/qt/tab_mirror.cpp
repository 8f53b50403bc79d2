/*
 * Links an XTab and its QTabWidget in both directions. Tab presses, arrow keys and Qt's own
 * currentChanged signal become UserClickTab calls on the source, while SyncKind copies the
 * source's tabs, captions, selection and font into the widget.
 */
#include "platform/qt/tab_mirror.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "platform/qt/qt_convert.h"

namespace platform::qt {

TabMirror::TabMirror(XTab& tab, QWidget* parent, MirrorHost& host)
    : MirrorOf(tab, new QTabWidget(parent), host) {
  // Signals are blocked while the mirror syncs: a change here is the tab bar's own, by an
  // access key.
  QObject::connect(&Widget(), &QTabWidget::currentChanged, &Widget(), [this](int i) {
    // Qt reports -1 once no tab is left, and an index the source already has needs no forwarding.
    if (i < 0 || i == Source().CurrTab()) return;
    Source().UserClickTab(i);
    Host().AfterInput();
  });
}

bool TabMirror::OnKey(QKeyEvent& event) {
  const int step = event.key() == Qt::Key_Left ? -1 : event.key() == Qt::Key_Right ? 1 : 0;
  if (step == 0 || event.modifiers() != Qt::NoModifier) return false;
  // At either end the step is dropped but the key still counts as handled: Left on tab 0 gives -1
  // and returns true.
  const int i = Source().CurrTab() + step;
  if (i >= 0 && i < Source().Tabs()) Source().UserClickTab(i);
  return true;
}

std::vector<QObject*> TabMirror::InputObjects() const { return {&Widget(), Widget().tabBar()}; }

bool TabMirror::OnMouse(QObject& target, QMouseEvent& event) {
  if (&target == Widget().tabBar() && event.type() == QEvent::MouseButtonPress &&
      event.button() == Qt::LeftButton) {
    const int i = Widget().tabBar()->tabAt(event.position().toPoint());
    if (i >= 0) {
      Source().UserClickTab(i);
      Host().AfterInput();
    }
  }
  return true;
}

void TabMirror::SyncKind() {
  const XTab& x = Source();
  QTabWidget& w = Widget();
  // Deleting pages or setting the index could otherwise emit currentChanged and come back as a
  // user click.
  QSignalBlocker block(&w);
  while (w.count() > x.Tabs()) delete w.widget(w.count() - 1);
  while (w.count() < x.Tabs()) w.addTab(new QWidget, QString());
  for (int i = 0; i < x.Tabs(); ++i) {
    const QString caption = ToQString(x.TabCaption(i));
    if (w.tabText(i) != caption) w.setTabText(i, caption);
  }
  if (x.CurrTab() >= 0) w.setCurrentIndex(x.CurrTab());
  const QFont f = ToQFont(x);
  if (w.font() != f) w.setFont(f);
}

}  // namespace platform::qt
