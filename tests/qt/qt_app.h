// The one QApplication of the Qt tests, on Qt's offscreen platform unless QT_QPA_PLATFORM
// names another, with the Qt backends of the headless services installed, and a helper
// that acts on a modal window or popup once it is up.
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>

#include "platform/qt/qt_services.h"

namespace qt_test {

// Creates the application on first use; it lives until the program ends.
QApplication& App();
// The Qt service backends, installed on first use (creates the application).
platform::qt::QtServices& Services();

// Runs act on the next modal widget or popup that is not `below` (the one open now)
// as soon as the event loop shows it. Call before the action that opens it. When no such
// window comes up within a generous number of event-loop turns, the test fails and the
// window that is up (if any) is closed so the test does not hang.
void WhenShown(std::function<void(QWidget&)> act);

// The innermost modal widget or popup, or nullptr.
QWidget* TopWindow();

}  // namespace qt_test
