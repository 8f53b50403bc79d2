// platform::qt::FormDialog — a QDialog that mirrors a headless Form: caption, inner size
// (twips / 15), back colour and every child control (ContainerMirror).
//
// The user's closing (the close box, Escape reaching the dialog) is forwarded as
// Form::UserClose, so the form's QueryUnload and Unload decide; the dialog only closes
// when the headless form is hidden (QtModalDriver ends the modal show then). A size the
// user gives the window becomes the form's inner size (and so its Resize).
//
// The form must outlive the dialog. Not thread-safe.
#pragma once

#include <QDialog>

#include "platform/Form.h"
#include "platform/qt/ContainerMirror.h"
#include "platform/qt/mirror_registry.h"

namespace platform::qt {

class FormDialog : public QDialog, public Refreshable {
 public:
  explicit FormDialog(Form& form, QWidget* parent = nullptr);
  ~FormDialog() override;

  Form& Source() const { return form_; }
  ContainerMirror& Mirror() { return mirror_; }
  // Caption, size and back colour, then every child control.
  void Refresh() override;

 protected:
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;
  // Brings the mirrors up to date, so the form's focused control gets the Qt focus (and the
  // first keystroke reaches it).
  void showEvent(QShowEvent* event) override;

 private:
  Form& form_;
  ContainerMirror mirror_;
  bool syncing_ = false;
};

}  // namespace platform::qt
