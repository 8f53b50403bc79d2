#include "qt_app.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace qt_test {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

platform::qt::QtServices& Services() {
  App();
  static platform::qt::QtServices services;
  return services;
}

QWidget* TopWindow() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

namespace {

void Poll(QWidget* below, std::function<void(QWidget&)> act, int turns_left) {
  QWidget* top = TopWindow();
  if (top && top != below && top->isVisible()) {
    act(*top);
    return;
  }
  if (turns_left == 0) {
    ADD_FAILURE() << "no modal window or popup came up";
    if (top) top->close();
    return;
  }
  QTimer::singleShot(
      5, [below, act = std::move(act), turns_left] { Poll(below, act, turns_left - 1); });
}

}  // namespace

void WhenShown(std::function<void(QWidget&)> act) {
  QWidget* below = TopWindow();
  QTimer::singleShot(0, [below, act = std::move(act)] { Poll(below, act, 400); });
}

}  // namespace qt_test
