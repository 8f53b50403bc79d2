#include "platform/qt/qt_services.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QScreen>

#include "platform/qt/FormDialog.h"
#include "platform/qt/mirror_registry.h"
#include "platform/qt/qt_convert.h"

namespace platform::qt {

// The low three bits of the style hold the button set and bits 4 to 6 the icon. vbYesNo +
// vbQuestion is 36: 36 & 7 is 4, Yes/No, and 36 & 0x70 is 32, the question icon.
QMessageBox::StandardButtons ToQtButtons(int style) {
  switch (style & 7) {
    case vbOKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case vbAbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case vbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case vbRetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon ToQtIcon(int style) {
  switch (style & 0x70) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int ToAnswer(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok:
      return vbOK;
    case QMessageBox::Abort:
      return vbAbort;
    case QMessageBox::Retry:
      return vbRetry;
    case QMessageBox::Ignore:
      return vbIgnore;
    case QMessageBox::Yes:
      return vbYes;
    case QMessageBox::No:
      return vbNo;
    default:
      return vbCancel;
  }
}

namespace {

// The reverse of ToAnswer, needed to preselect the default button.
QMessageBox::StandardButton ToQtButton(int answer) {
  switch (answer) {
    case vbOK:
      return QMessageBox::Ok;
    case vbAbort:
      return QMessageBox::Abort;
    case vbRetry:
      return QMessageBox::Retry;
    case vbIgnore:
      return QMessageBox::Ignore;
    case vbYes:
      return QMessageBox::Yes;
    case vbNo:
      return QMessageBox::No;
    default:
      return QMessageBox::Cancel;
  }
}

}  // namespace

int TitleWidth(const QString& title, const QFont& font) {
  // Window managers draw titles in a bold face of about the text's size, beside their
  // buttons (close, maximise, minimise, the window menu) on one bar.
  constexpr int kTitleBarButtons = 4 * 28 + 40;
  QFont bold = font;
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  return QFontMetrics(bold).horizontalAdvance(title) + kTitleBarButtons;
}

int QtMessageBox::Show(const std::string& text, int style, const std::string& title) {
  RefreshAllMirrors();  // the windows behind the box show the state it talks about
  QMessageBox box(ToQtIcon(style), ToQString(title), ToQString(text), ToQtButtons(style),
                  QApplication::activeWindow());
  // A message box is sized by its text alone, so a short text cuts its title to "…":
  // a spacer below everything keeps it as wide as the title needs.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle(), box.font()), 0,
                                  QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  box.setDefaultButton(ToQtButton(DefaultAnswer(style)));
  // A box without a Cancel button answers its only (OK) button when the user closes it;
  // Yes/No and Abort/Retry/Ignore cannot be closed without an answer.
  if (StyleOffers(style, vbCancel)) {
    box.setEscapeButton(QMessageBox::Cancel);
  } else if ((style & 7) == vbOKOnly) {
    box.setEscapeButton(QMessageBox::Ok);
  }
  box.exec();
  return ToAnswer(box.standardButton(box.clickedButton()));
}

std::string QtClipboard::Text() const { return ToUtf8(QApplication::clipboard()->text()); }

void QtClipboard::Text(const std::string& text) {
  QApplication::clipboard()->setText(ToQString(text));
}

std::string QtInputBox::Ask(const std::string& prompt, const std::string& title,
                            const std::string& default_text) {
  RefreshAllMirrors();
  bool ok = false;
  const QString text =
      QInputDialog::getText(QApplication::activeWindow(), ToQString(title), ToQString(prompt),
                            QLineEdit::Normal, ToQString(default_text), &ok);
  // Cancelling and confirming an empty field both give "", so the caller cannot tell them apart.
  return ok ? ToUtf8(text) : std::string();
}

// Override cursors live on an application-wide stack, so one left behind would outlast this
// object.
QtMousePointer::~QtMousePointer() {
  if (overriding_) QApplication::restoreOverrideCursor();
}

void QtMousePointer::Set(int pointer) {
  pointer_ = pointer;
  // The previous override is popped before a new one is pushed. This keeps at most one entry of
  // this object on the stack, however often the pointer is set. Any pointer other than the default
  // and the arrow shows the wait cursor.
  if (overriding_) QApplication::restoreOverrideCursor();
  overriding_ = pointer != vbDefault;
  if (overriding_)
    QApplication::setOverrideCursor(pointer == vbArrow ? Qt::ArrowCursor : Qt::WaitCursor);
}

QPoint PopupPosition() {
  // The grid reports the position in twips of its own; the menu opens where the mouse is
  // when a button opened it. Opened from the keyboard (the menu key, Shift+F10), it opens
  // below the current row of the view that has the focus.
  auto* view = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
  if (QGuiApplication::mouseButtons() != Qt::NoButton || !view || !view->currentIndex().isValid())
    return QCursor::pos();
  const QRect cell = view->visualRect(view->currentIndex());
  return view->viewport()->mapToGlobal(cell.bottomLeft());
}

Menu* QtPopupMenu::Choose(Menu& menu, int, int) {
  RefreshAllMirrors();
  QMenu popup(QApplication::activeWindow());
  popup.setObjectName(ToQString(menu.Name()));
  std::vector<std::pair<QAction*, Menu*>> items;
  for (int i = 0; i < menu.ItemCount(); ++i) {
    Menu& item = menu.Item(i);
    if (!item.Visible()) continue;
    QAction* a = popup.addAction(ToQString(item.Caption()));
    a->setEnabled(item.Enabled());
    a->setCheckable(item.Checked());
    a->setChecked(item.Checked());
    items.emplace_back(a, &item);
  }
  QAction* chosen = popup.exec(PopupPosition());
  for (auto& [action, item] : items)
    if (action == chosen) return item;
  return nullptr;
}

void QtModalDriver::RunModal(Form& form) {
  FormDialog dialog(form, QApplication::activeWindow());
  dialog.setModal(true);
  running_.push_back(&dialog);
  struct Pop {
    std::vector<FormDialog*>& v;
    ~Pop() { v.pop_back(); }
  } pop{running_};
  if (form.Visible()) dialog.exec();
  // The keyboard goes back to the window the form was shown over: window managers may
  // leave no window active once a form that had a message box over it has gone.
  if (QWidget* owner = dialog.parentWidget(); owner && owner->isVisible()) owner->activateWindow();
}

// done() only makes exec return; the entry stays in running_ until RunModal unwinds. A form that
// is not running is ignored.
void QtModalDriver::EndModal(Form& form) {
  for (FormDialog* d : running_)
    if (&d->Source() == &form) d->done(QDialog::Accepted);
}

ScreenInfo PrimaryScreenInfo() {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {640, 480};
  return {s->geometry().width(), s->geometry().height()};
}

QtServices::QtServices()
    : screen_(PrimaryScreenInfo()),
      g1_(message_box_),
      g2_(input_box_),
      g3_(pointer_),
      g4_(popup_),
      g5_(modal_),
      g6_(screen_),
      g7_(clipboard_) {}

// Members are destroyed in reverse order, so the guards go before the backends they refer to.
QtServices::~QtServices() = default;

}  // namespace platform::qt
