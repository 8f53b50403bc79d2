// The kxButton mirror: a QPushButton with the caption (access key underlined by Qt) or
// one of the record-move icons, the back colour, and the click forwarded to the headless
// button (which ignores it while disabled).
#pragma once

#include <QPixmap>
#include <QPushButton>

#include "platform/kxButton.h"
#include "platform/qt/ControlMirror.h"

namespace platform::qt {

// The 16 x 16 icon of a record move, drawn in black on a transparent ground, from left to
// right: First a bar and a left-pointing triangle, Previous a left-pointing triangle and a
// bar, Next a bar and a right-pointing triangle, Last a right-pointing triangle and a bar.
// ButtonIcon::None gives a null pixmap.
QPixmap ButtonIconPixmap(ButtonIcon icon);

class ButtonMirror : public MirrorOf<kxButton, QPushButton> {
 public:
  ButtonMirror(kxButton& button, QWidget* parent, MirrorHost& host);

 protected:
  void SyncKind() override;

 private:
  ButtonIcon shown_icon_ = ButtonIcon::None;
};

}  // namespace platform::qt
