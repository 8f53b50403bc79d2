// The one QApplication of the Qt tests, on Qt's offscreen platform unless QT_QPA_PLATFORM
// names another, with Qt's Chinese texts as the host has them, the Qt backends of the headless
// services installed, a helper that acts on a modal window or popup once it is up, and the bound on
// every modal wait.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <functional>

#include "platform/qt/qt_services.h"

namespace qt_test {

// Creates the application on first use; it lives until the program ends.
QApplication& App();
// The Qt service backends, installed on first use (creates the application). Message boxes
// are Qt's own only while a WhenShown call waits for a window: a box at any other time is
// unexpected and fails the test at once (it answers as a box closed without an answer).
platform::qt::QtServices& Services();

// Runs act on the next modal widget or popup that is not `below` (the one open now)
// as soon as the event loop shows it. Call before the action that opens it. When no such
// window comes up within a generous number of event-loop turns, the test fails and the
// window that is up (if any) is closed so the test does not hang.
void WhenShown(std::function<void(QWidget&)> act);

// The innermost modal widget or popup, or nullptr.
QWidget* TopWindow();

// How long one modal window or popup may stay the innermost one before the wait for it
// counts as hung. The application's watchdog (started with App()) checks it: such a
// window fails the running test, naming its title and text, and is closed (a dialog
// rejected, an edit form hidden, a menu closed), so the call waiting on it returns.
int ModalBoundMs();  // 30 000 unless a ScopedModalBound is alive
// Sets another bound for its lifetime (a test of the bound itself).
class ScopedModalBound {
 public:
  explicit ScopedModalBound(int ms);
  ~ScopedModalBound();
  ScopedModalBound(const ScopedModalBound&) = delete;
  ScopedModalBound& operator=(const ScopedModalBound&) = delete;

 private:
  int before_;
};
// Closes the modal window or popup w the way a user's giving up would end its wait.
void CloseModal(QWidget& w);

// Answers the next message box with button, keeping its text in `text`; a window that is
// no such box fails the test and is closed.
void AnswerBox(QString& text, QMessageBox::StandardButton button);

}  // namespace qt_test
