// The main window's keyboard beyond its menu shortcuts, with the focus shown where it is:
//   - Tab and Shift+Tab move the focus through the control's children in their tab order
//     (the tab control, the grid shown, 显示取消使用科目), the widget taking it with the
//     keyboard's focus mark;
//   - Ctrl+Tab / Ctrl+PgDn show the next tab, Ctrl+Shift+Tab / Ctrl+PgUp the previous
//     one (wrapping round), as a click on it would;
//   - each tab has an access key, Alt+1 to Alt+5 (its caption "资产类(&1)").
//
// Owned by the window (a QObject child); the control and its widget must outlive it.
// Not thread-safe.
#pragma once

#include <QMainWindow>
#include <QObject>

#include "control/QVN_J_RWT.h"
#include "platform/qt/UserControlWidget.h"

namespace kjkm_host {

class WindowKeys : public QObject {
 public:
  WindowKeys(QMainWindow& window, QVN_J_RWT::Kjkm& control,
             platform::qt::UserControlWidget& widget);
  ~WindowKeys() override;

  // Shows the tab step places after the current one (+1 next, -1 previous), wrapping.
  void StepTab(int step);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves the focus on in tab order (backwards: Shift+Tab); true when it moved.
  bool MoveFocus(bool backwards);

  QMainWindow& window_;
  QVN_J_RWT::Kjkm& control_;
  platform::qt::UserControlWidget& widget_;
};

}  // namespace kjkm_host
