// platform::qt::UserControlWidget — a QWidget that hosts a headless UserControl (the
// account list control in the host's main window): its back colour and every child
// control (ContainerMirror). The size the host's layout gives the widget becomes the
// control's size, so its Resize arranges the children.
//
// The control must outlive the widget. Not thread-safe.
#pragma once

#include <QWidget>

#include "platform/UserControl.h"
#include "platform/qt/ContainerMirror.h"
#include "platform/qt/mirror_registry.h"

namespace platform::qt {

class UserControlWidget : public QWidget, public Refreshable {
 public:
  explicit UserControlWidget(UserControl& control, QWidget* parent = nullptr);
  ~UserControlWidget() override;

  UserControl& Source() const { return control_; }
  ContainerMirror& Mirror() { return mirror_; }
  void Refresh() override;
  // The control's design size in pixels.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Brings the mirrors up to date, so the control's focused child gets the Qt focus.
  void showEvent(QShowEvent* event) override;

 private:
  UserControl& control_;
  QSize design_;
  ContainerMirror mirror_;
};

}  // namespace platform::qt
