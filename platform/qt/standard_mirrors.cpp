#include "platform/qt/standard_mirrors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalBlocker>

#include "platform/qt/qt_convert.h"

namespace platform::qt {

namespace {

// The text colour of a widget's foreground role.
void SetForeground(QWidget& w, long color) {
  QPalette p = w.palette();
  // Works on a copy of the palette and replaces just WindowText, so the other colour roles keep
  // their values.
  p.setColor(QPalette::WindowText, ToQColor(color, p));
  w.setPalette(p);
}

void SetFontOf(QWidget& w, const FontProperties& font) {
  const QFont f = ToQFont(font);
  if (w.font() != f) w.setFont(f);
}

}  // namespace

LabelMirror::LabelMirror(Label& label, QWidget* parent, MirrorHost& host)
    : MirrorOf(label, new QLabel(parent), host) {
  // AccessKeyHtml returns markup; in its default format the label would guess from the text
  // whether to render it.
  Widget().setTextFormat(Qt::RichText);
  Widget().setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LabelMirror::SyncKind() {
  const Label& l = Source();
  const QString html = AccessKeyHtml(l.Caption());
  if (Widget().text() != html) Widget().setText(html);
  SetFontOf(Widget(), l);
  SetForeground(Widget(), l.ForeColor());
}

QRect LabelMirror::PixelGeometry() const {
  // A caption one line high in twips is lower than the line of the CJK fonts that stand
  // in for 宋体: the label grows to one line, around the same middle.
  const QRect r = ControlMirror::PixelGeometry();
  const int line = QFontMetrics(ToQFont(Source())).height();
  // A label of height zero stays that way. Otherwise, with a 20-pixel line and a label 12 high at
  // y 100, the top moves up (20 - 12) / 2 = 4 to 96 and the height becomes 20.
  if (r.height() == 0 || r.height() >= line) return r;
  return {r.x(), r.y() - (line - r.height()) / 2, r.width(), line};
}

FrameMirror::FrameMirror(Frame& frame, QWidget* parent, MirrorHost& host)
    : MirrorOf(frame, new QGroupBox(parent), host) {}

void FrameMirror::SyncKind() {
  const QString caption = ToQString(Source().Caption());
  if (Widget().title() != caption) Widget().setTitle(caption);
  SetFontOf(Widget(), Source());
}

void ShapeWidget::Show(QColor fill, bool filled, bool bordered) {
  // update() does not compare values, so without this test every sync would schedule a repaint.
  if (fill == fill_ && filled == filled_ && bordered == bordered_) return;
  fill_ = fill;
  filled_ = filled;
  bordered_ = bordered;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (filled_) p.fillRect(rect(), fill_);
  if (bordered_) {
    p.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than the given width and height.
    // Shrinking by one keeps the right and bottom lines inside the widget: at 10 wide the
    // rectangle is 9 and covers pixels 0 to 9.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

ShapeMirror::ShapeMirror(Shape& shape, QWidget* parent, MirrorHost& host)
    : MirrorOf(shape, new ShapeWidget(parent), host) {}

void ShapeMirror::SyncKind() {
  const Shape& s = Source();
  Widget().Show(ToQColor(s.FillColor(), Widget().palette()), s.FillStyle() == vbFSSolid,
                s.BorderStyle() == vbBSSolid);
}

CheckBoxMirror::CheckBoxMirror(CheckBox& box, QWidget* parent, MirrorHost& host)
    : MirrorOf(box, new QCheckBox(parent), host) {
  Widget().setTristate(true);
}

void CheckBoxMirror::SyncKind() {
  const CheckBox& c = Source();
  const QString caption = ToQString(c.Caption());
  if (Widget().text() != caption) Widget().setText(caption);
  // Any value other than vbChecked and vbGrayed shows as unchecked.
  const Qt::CheckState state = c.Value() == vbChecked  ? Qt::Checked
                               : c.Value() == vbGrayed ? Qt::PartiallyChecked
                                                       : Qt::Unchecked;
  QSignalBlocker block(&Widget());
  Widget().setCheckState(state);
  SetFontOf(Widget(), c);
}

OptionButtonMirror::OptionButtonMirror(OptionButton& button, QWidget* parent, MirrorHost& host)
    : MirrorOf(button, new QRadioButton(parent), host) {
  // An auto-exclusive button that is the checked one among its siblings ignores setChecked(false),
  // and checking it clears the others, so SyncKind could not copy each Value independently.
  Widget().setAutoExclusive(false);
}

void OptionButtonMirror::SyncKind() {
  const OptionButton& o = Source();
  const QString caption = ToQString(o.Caption());
  if (Widget().text() != caption) Widget().setText(caption);
  QSignalBlocker block(&Widget());
  Widget().setChecked(o.Value());
  SetFontOf(Widget(), o);
}

TextBoxMirror::TextBoxMirror(TextBox& box, QWidget* parent, MirrorHost& host)
    : MirrorOf(box, new QLineEdit(parent), host) {}

bool TextBoxMirror::OnMouse(QObject&, QMouseEvent& event) {
  TextBox& box = Source();
  // QLineEdit counts UTF-16 units, the same as characters in the basic plane.
  const int at = Widget().cursorPositionAt(event.position().toPoint());
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      if (event.button() != Qt::LeftButton) return true;
      box.UserPress(at, event.modifiers() & Qt::ShiftModifier);
      break;
    case QEvent::MouseMove: {
      if (!(event.buttons() & Qt::LeftButton)) return true;
      // Most moves stay over the same character: only a new selection refreshes.
      const int start = box.SelStart(), length = box.SelLength(), caret = box.CaretPosition();
      box.UserDrag(at);
      if (box.SelStart() == start && box.SelLength() == length && box.CaretPosition() == caret)
        return true;
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (event.button() != Qt::LeftButton) return true;
      box.UserDoubleClick(at);
      break;
    default:
      return true;
  }
  Host().AfterInput();
  return true;
}

void TextBoxMirror::SyncKind() {
  const TextBox& b = Source();
  QLineEdit& e = Widget();
  QSignalBlocker block(&e);
  // Setting the maximum length sets the text again (caret at the end): do it first.
  const int max_length = b.MaxLength() > 0 ? b.MaxLength() : 32767;
  if (e.maxLength() != max_length) e.setMaxLength(max_length);
  const QString text = ToQString(b.Text());
  if (e.text() != text) e.setText(text);
  // SelStart and SelLength count characters; QLineEdit counts UTF-16 units, the same for
  // every character of the basic plane (all of GB 2312).
  // A box without the focus keeps its selection but does not show it, as on Windows.
  if (b.SelLength() > 0 && b.HasFocus()) {
    // The selection runs from its anchor to the caret.
    const bool caret_at_start = b.CaretPosition() == b.SelStart();
    e.setSelection(caret_at_start ? b.SelStart() + b.SelLength() : b.SelStart(),
                   caret_at_start ? -b.SelLength() : b.SelLength());
  } else {
    e.setCursorPosition(b.CaretPosition());
  }
  e.setReadOnly(b.Locked());
  QPalette p = e.palette();
  p.setColor(QPalette::Base, ToQColor(b.BackColor(), p));
  p.setColor(QPalette::Text, ToQColor(b.ForeColor(), p));
  e.setPalette(p);
  SetFontOf(e, b);
}

ComboBoxMirror::ComboBoxMirror(ComboBox& box, QWidget* parent, MirrorHost& host)
    : MirrorOf(box, new QComboBox(parent), host) {
  // activated fires on a user's pick, even of the entry already shown, and not on setCurrentIndex,
  // so a sync cannot loop back here. With the widget as context, the connection ends when the
  // widget is destroyed.
  QObject::connect(&Widget(), &QComboBox::activated, &Widget(), [this](int i) {
    Source().UserSelect(i);
    Host().AfterInput();
  });
}

bool ComboBoxMirror::OnMouse(QObject&, QMouseEvent& event) {
  if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton) {
    Source().SetFocus();
    Host().AfterInput();
    return false;  // Qt opens the drop-down; the pick comes back through activated
  }
  // Left-button releases go on to Qt. Moves carry NoButton, so they are held back together with
  // the other buttons.
  return event.button() != Qt::LeftButton;
}

void ComboBoxMirror::SyncKind() {
  const ComboBox& b = Source();
  QComboBox& c = Widget();
  QSignalBlocker block(&c);
  bool same = c.count() == b.ListCount();
  // Stops at the first difference; an unchanged list is not rebuilt.
  for (int i = 0; same && i < b.ListCount(); ++i) same = c.itemText(i) == ToQString(b.List(i));
  if (!same) {
    c.clear();
    for (int i = 0; i < b.ListCount(); ++i) c.addItem(ToQString(b.List(i)));
  }
  // Must follow the rebuild: clear() drops the current index and the first addItem selects entry
  // 0. An index of -1 leaves nothing selected.
  c.setCurrentIndex(b.ListIndex());
  SetFontOf(c, b);
}

}  // namespace platform::qt
