/*
 * Hosts a user control in a Qt layout: the widget's size is pushed into the control, and the
 * control's colour and children are copied back to the widgets.
 */
#include "platform/qt/UserControlWidget.h"

#include <QResizeEvent>

#include "platform/qt/qt_convert.h"

namespace platform::qt {

// The design size is taken here, before the first resizeEvent overwrites the control's own size.
UserControlWidget::UserControlWidget(UserControl& control, QWidget* parent)
    : QWidget(parent),
      control_(control),
      design_(ToPixels(control.Width()), ToPixels(control.Height())),
      mirror_(control, nullptr, *this) {
  setObjectName(ToQString(control.Name()));
  setAutoFillBackground(true);
  Refresh();
}

UserControlWidget::~UserControlWidget() = default;

QSize UserControlWidget::sizeHint() const { return design_; }

void UserControlWidget::Refresh() {
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(control_.BackColor(), p));
  setPalette(p);
  mirror_.Refresh();
}

void UserControlWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  mirror_.Refresh();
}

void UserControlWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Refresh does not resize this widget, so the size flows one way only, from widget to control.
  control_.Move(control_.Left(), control_.Top(), ToTwips(event->size().width()),
                ToTwips(event->size().height()));
  mirror_.AfterInput();
}

}  // namespace platform::qt
