/*
 * Copies a headless form's state onto a dialog and sends the user's closing and resizing back to
 * the form. The syncing_ flag separates the two directions: a resize made by Refresh is not
 * reported to the form as the user's.
 */
#include "platform/qt/FormDialog.h"

#include <QResizeEvent>

#include "platform/qt/qt_convert.h"

namespace platform::qt {

FormDialog::FormDialog(Form& form, QWidget* parent)
    : QDialog(parent), form_(form), mirror_(form, &form, *this) {
  setObjectName(ToQString(form.Name()));
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setSizeGripEnabled(false);
  Refresh();
}

FormDialog::~FormDialog() = default;

void FormDialog::Refresh() {
  syncing_ = true;
  const QString title = ToQString(form_.Caption());
  if (windowTitle() != title) setWindowTitle(title);
  const QSize size(ToPixels(form_.ScaleWidth()), ToPixels(form_.ScaleHeight()));
  if (this->size() != size) resize(size);
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(form_.BackColor(), p));
  setPalette(p);
  const QFont f = ToQFont(form_);
  if (font() != f) setFont(f);
  syncing_ = false;
  mirror_.Refresh();
}

// The base reject is not called, so the dialog stays open until the form has decided.
void FormDialog::reject() {
  form_.UserClose();
  mirror_.AfterInput();
}

void FormDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  mirror_.Refresh();
}

void FormDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (syncing_) return;
  const QSize s = event->size();
  // A size that already matches in pixels is not written back, which would round the form's twips
  // to whole pixels.
  if (s.width() == ToPixels(form_.ScaleWidth()) && s.height() == ToPixels(form_.ScaleHeight()))
    return;
  form_.InnerSize(ToTwips(s.width()), ToTwips(s.height()));
  mirror_.AfterInput();
}

}  // namespace platform::qt
