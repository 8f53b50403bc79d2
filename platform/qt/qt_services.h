// The Qt backends of the headless services, and QtServices, which installs them all on
// the GUI thread for its lifetime:
//   - message boxes: QMessageBox with the style's buttons, icon and default button, wide
//     enough for its title;
//   - the input box: QInputDialog (cancel answers "");
//   - the mouse pointer: the busy (hourglass) pointer is QApplication's wait override
//     cursor, the arrow an arrow override, the default no override;
//   - the popup menu: a QMenu of the menu's visible items at the mouse position, or, opened
//     from the keyboard, below the current row of the focused view;
//   - modal forms: QtModalDriver (a FormDialog run with exec);
//   - the screen: the primary screen's size at 15 twips per pixel;
//   - the clipboard: the application's QClipboard.
// Every backend shows its window over the active window. Not thread-safe.
#pragma once

#include <QMessageBox>
#include <memory>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/InputBox.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/ModalDriver.h"
#include "platform/MousePointer.h"
#include "platform/Screen.h"
#include "platform/ServiceSlot.h"

namespace platform::qt {

class FormDialog;

// The Qt buttons of a message-box style (style & 7) and the Qt icon of its icon part.
QMessageBox::StandardButtons ToQtButtons(int style);
QMessageBox::Icon ToQtIcon(int style);
// The answer (vbOK ... vbNo) of a Qt standard button; vbCancel for none.
int ToAnswer(QMessageBox::StandardButton button);

// The width a window needs to show title whole on its title bar, its buttons included,
// for a window whose text is in font.
int TitleWidth(const QString& title, const QFont& font);

// Shows its title whole: the box is at least TitleWidth wide.
class QtMessageBox : public MessageBoxBackend {
 public:
  int Show(const std::string& text, int style, const std::string& title) override;
};

// The application's clipboard (QClipboard), its text.
class QtClipboard : public ClipboardBackend {
 public:
  std::string Text() const override;
  void Text(const std::string& text) override;
};

class QtInputBox : public InputBoxBackend {
 public:
  std::string Ask(const std::string& prompt, const std::string& title,
                  const std::string& default_text) override;
};

class QtMousePointer : public MousePointerBackend {
 public:
  ~QtMousePointer() override;
  int Get() const override { return pointer_; }
  void Set(int pointer) override;

 private:
  int pointer_ = vbDefault;
  bool overriding_ = false;
};

// Where a popup menu opens: at the mouse when a mouse button is down (a right click);
// otherwise below the current cell of the focused item view (the menu key, Shift+F10),
// or at the mouse when no view has the focus.
QPoint PopupPosition();

class QtPopupMenu : public PopupMenuBackend {
 public:
  Menu* Choose(Menu& menu, int x, int y) override;
};

// Runs each modal show as a FormDialog's exec; the form's hiding ends it, and the window
// it was shown over is active again.
class QtModalDriver : public ModalDriver {
 public:
  void RunModal(Form& form) override;
  void EndModal(Form& form) override;
  // The dialog of the innermost modal show, or nullptr.
  FormDialog* Running() const { return running_.empty() ? nullptr : running_.back(); }

 private:
  std::vector<FormDialog*> running_;
};

// The screen of the running application (640 x 480 pixels when there is none).
ScreenInfo PrimaryScreenInfo();

class QtServices {
 public:
  // REQUIRES: a QApplication exists.
  QtServices();
  ~QtServices();
  QtServices(const QtServices&) = delete;
  QtServices& operator=(const QtServices&) = delete;

  QtModalDriver& ModalDriver() { return modal_; }
  QtMousePointer& Pointer() { return pointer_; }

 private:
  QtMessageBox message_box_;
  QtInputBox input_box_;
  QtMousePointer pointer_;
  QtPopupMenu popup_;
  QtModalDriver modal_;
  ScreenInfo screen_;
  QtClipboard clipboard_;
  ScopedService<MessageBoxBackend> g1_;
  ScopedService<InputBoxBackend> g2_;
  ScopedService<MousePointerBackend> g3_;
  ScopedService<PopupMenuBackend> g4_;
  ScopedService<platform::ModalDriver> g5_;
  ScopedService<ScreenInfo> g6_;
  ScopedService<ClipboardBackend> g7_;
};

}  // namespace platform::qt
