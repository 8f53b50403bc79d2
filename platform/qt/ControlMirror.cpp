/*
 * Copies a headless control's position, visibility and enabled state to its widget, and turns a
 * left-button release inside the widget into UserClick.
 */
#include "platform/qt/ControlMirror.h"

#include "platform/qt/qt_convert.h"

namespace platform::qt {

ControlMirror::~ControlMirror() {
  for (auto& d : disconnect_) d();
}

void ControlMirror::Sync() {
  const Control& c = Source();
  QWidget& w = Widget();
  const QRect r = PixelGeometry();
  if (w.geometry() != r) w.setGeometry(r);
  // Qt hides and disables the content of a hidden or disabled parent (a frame) itself.
  if (w.isVisibleTo(w.parentWidget()) != c.Visible()) w.setVisible(c.Visible());
  // WA_ForceDisabled is the widget's own disabled flag, without what it inherits from its parent.
  // Equal values mean a mismatch: true and true is a disabled widget for an enabled control.
  if (w.testAttribute(Qt::WA_ForceDisabled) == c.Enabled()) w.setEnabled(c.Enabled());
  SyncKind();
}

QRect ControlMirror::PixelGeometry() const {
  const Control& c = Source();
  return PixelRect(c.Left(), c.Top(), c.Width(), c.Height());
}

bool ControlMirror::OnMouse(QObject&, QMouseEvent& event) {
  if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton &&
      Widget().rect().contains(event.position().toPoint())) {
    Source().UserClick();
    Host().AfterInput();
  }
  return true;
}

}  // namespace platform::qt
