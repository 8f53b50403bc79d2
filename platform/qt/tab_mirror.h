// The XTab mirror: a QTabWidget with one empty page per tab, drawn below its siblings (the
// owner places the grids of the tabs over it). A press on a tab is forwarded as
// UserClickTab, and so are a tab's access key (a caption "资产类(&1)": Alt+1) and, while
// the tab control has the focus, Left and Right; Qt's other tab switching (the mouse
// wheel, its own keys) is held back.
#pragma once

#include <QTabWidget>

#include "platform/XTab.h"
#include "platform/qt/ControlMirror.h"

namespace platform::qt {

class TabMirror : public MirrorOf<XTab, QTabWidget> {
 public:
  TabMirror(XTab& tab, QWidget* parent, MirrorHost& host);
  bool OnMouse(QObject& target, QMouseEvent& event) override;
  bool OnKey(QKeyEvent& event) override;
  std::vector<QObject*> InputObjects() const override;
  bool StaysBelow() const override { return true; }

 protected:
  void SyncKind() override;
};

}  // namespace platform::qt
