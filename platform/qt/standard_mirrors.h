// Mirrors of the standard controls: Label (QLabel), Frame (QGroupBox, or a plain QFrame
// when it has no caption), Shape (a painted rectangle), CheckBox (QCheckBox), OptionButton
// (QRadioButton), TextBox (QLineEdit) and ComboBox (QComboBox).
//
// Captions keep their access keys: labels underline the key letter, the other kinds show
// Qt's own mnemonic underline (the keys themselves are routed by the form's mirror to the
// headless focus manager). Option buttons are not exclusive in Qt: the headless group
// decides which one is selected.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/OptionButton.h"
#include "platform/Shape.h"
#include "platform/TextBox.h"
#include "platform/qt/ControlMirror.h"

namespace platform::qt {

class LabelMirror : public MirrorOf<Label, QLabel> {
 public:
  LabelMirror(Label& label, QWidget* parent, MirrorHost& host);

 protected:
  QRect PixelGeometry() const override;
  void SyncKind() override;
};

class FrameMirror : public MirrorOf<Frame, QGroupBox> {
 public:
  FrameMirror(Frame& frame, QWidget* parent, MirrorHost& host);

 protected:
  void SyncKind() override;
};

// The widget of a Shape: a rectangle filled with its fill colour when the fill style is
// solid, framed by a one-pixel line when the border style is solid.
class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent) : QWidget(parent) {}
  void Show(QColor fill, bool filled, bool bordered);
  QColor Fill() const { return fill_; }
  bool Filled() const { return filled_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  bool filled_ = false;
  bool bordered_ = true;
};

class ShapeMirror : public MirrorOf<Shape, ShapeWidget> {
 public:
  ShapeMirror(Shape& shape, QWidget* parent, MirrorHost& host);

 protected:
  void SyncKind() override;
};

class CheckBoxMirror : public MirrorOf<CheckBox, QCheckBox> {
 public:
  CheckBoxMirror(CheckBox& box, QWidget* parent, MirrorHost& host);

 protected:
  void SyncKind() override;
};

class OptionButtonMirror : public MirrorOf<OptionButton, QRadioButton> {
 public:
  OptionButtonMirror(OptionButton& button, QWidget* parent, MirrorHost& host);

 protected:
  void SyncKind() override;
};

// The left button's press (Shift: extending the selection), drag and double click go to
// the box's UserPress, UserDrag and UserDoubleClick at the character under the mouse; the
// widget shows the box's selection with its caret; typing and the editing keys reach the box
// through the form's keyboard routing.
class TextBoxMirror : public MirrorOf<TextBox, QLineEdit> {
 public:
  TextBoxMirror(TextBox& box, QWidget* parent, MirrorHost& host);
  bool OnMouse(QObject& target, QMouseEvent& event) override;

 protected:
  void SyncKind() override;
};

// A press puts the headless focus on the list and lets Qt open its drop-down; the entry
// the user picks there is forwarded as UserSelect.
class ComboBoxMirror : public MirrorOf<ComboBox, QComboBox> {
 public:
  ComboBoxMirror(ComboBox& box, QWidget* parent, MirrorHost& host);
  bool OnMouse(QObject& target, QMouseEvent& event) override;

 protected:
  void SyncKind() override;
};

}  // namespace platform::qt
