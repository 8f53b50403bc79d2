#include "qt_app.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/MessageBox.h"
#include "platform/qt/FormDialog.h"
#include "platform/qt/translation.h"

namespace qt_test {

namespace {

int modal_bound_ms = 30000;
int waits_for_windows = 0;  // WhenShown calls whose window has not come up yet

// The tests' message boxes: a box while a WhenShown call waits for a window is shown for
// real (the test answers it there); any other box is unexpected. It fails the test at once,
// naming its title and text, and answers as a box closed without an answer, instead of
// waiting for the watchdog.
class ExpectedMessageBoxes : public platform::MessageBoxBackend {
 public:
  int Show(const std::string& text, int style, const std::string& title) override {
    if (waits_for_windows > 0) return real_.Show(text, style, title);
    ADD_FAILURE() << "unexpected message box (" << title << "): " << text;
    return platform::vbCancel;
  }

 private:
  platform::qt::QtMessageBox real_;
};

// Watches the innermost modal window or popup; one that stays up longer than the bound
// fails the test and is closed.
class ModalWatchdog : public QObject {
 public:
  explicit ModalWatchdog(QObject* parent) : QObject(parent) {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
    timer_.start();
  }

 private:
  void Check() {
    QWidget* top = TopWindow();
    // A change of innermost window restarts the clock: a dialog under a menu gets its full time
    // again once the menu closes.
    if (top != seen_.data() || !top) {
      seen_ = top;
      since_.restart();
      return;
    }
    if (since_.elapsed() < modal_bound_ms) return;
    QString text = top->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(top)) text += ": " + box->text();
    ADD_FAILURE() << "a modal wait did not end within " << modal_bound_ms << " ms ("
                  << top->metaObject()->className() << " " << text.toStdString() << ")";
    // Forgetting the window gives one that survives closing a new full bound, instead of a failure
    // every 50 ms.
    seen_ = nullptr;
    CloseModal(*top);
  }

  QTimer timer_;
  QPointer<QWidget> seen_;
  QElapsedTimer since_;
};

}  // namespace

int ModalBoundMs() { return modal_bound_ms; }

ScopedModalBound::ScopedModalBound(int ms) : before_(modal_bound_ms) { modal_bound_ms = ms; }

ScopedModalBound::~ScopedModalBound() { modal_bound_ms = before_; }

QApplication& App() {
  // QApplication keeps references to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* a = new QApplication(argc, argv);
    platform::qt::InstallChineseTranslation(*a);
    new ModalWatchdog(a);  // owned by the application
    return a;
  }();
  return *app;
}

platform::qt::QtServices& Services() {
  App();
  static platform::qt::QtServices services;
  static ExpectedMessageBoxes boxes;
  static platform::ScopedService<platform::MessageBoxBackend> use_boxes(boxes);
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
    --waits_for_windows;
    act(*top);
    return;
  }
  if (turns_left == 0) {
    --waits_for_windows;
    ADD_FAILURE() << "no modal window or popup came up";
    if (top) CloseModal(*top);
    return;
  }
  QTimer::singleShot(
      5, [below, act = std::move(act), turns_left] { Poll(below, act, turns_left - 1); });
}

}  // namespace

void CloseModal(QWidget& w) {
  if (auto* form = dynamic_cast<platform::qt::FormDialog*>(&w)) {
    form->Source().Hide();  // ends the form's modal show without asking it
  } else if (auto* dialog = qobject_cast<QDialog*>(&w)) {
    dialog->reject();
  } else {
    w.close();
  }
}

void WhenShown(std::function<void(QWidget&)> act) {
  ++waits_for_windows;
  QWidget* below = TopWindow();
  QTimer::singleShot(0, [below, act = std::move(act)] { Poll(below, act, 400); });
}

void AnswerBox(QString& text, QMessageBox::StandardButton button) {
  WhenShown([&text, button](QWidget& w) {
    auto* box = qobject_cast<QMessageBox*>(&w);
    if (!box || !box->button(button)) {
      ADD_FAILURE() << "not the box expected: " << w.metaObject()->className();
      CloseModal(w);
      return;
    }
    text = box->text();
    QTest::mouseClick(box->button(button), Qt::LeftButton);
  });
}

}  // namespace qt_test
