/*
 * Shows a headless button as a QPushButton, with either its caption or an icon painted here from a
 * bar and a triangle. SyncKind compares most properties with the widget's before setting them, so
 * a refresh that changes nothing costs little.
 */
#include "platform/qt/button_mirror.h"

#include <QPainter>
#include <QPolygon>

#include "platform/qt/qt_convert.h"

namespace platform::qt {

namespace {

constexpr int kSize = kxButton::kIconPixels;
// The bar is two pixels wide, the triangle seven wide and eleven high, one pixel apart.
constexpr int kTop = 2, kBottom = 13, kBarWidth = 2, kTriangleWidth = 7;

void DrawBar(QPainter& p, int left) {
  // Both end rows count: 13 - 2 + 1 = 12 rows, y = 2 to 13, matching the triangle's upright side.
  p.fillRect(left, kTop, kBarWidth, kBottom - kTop + 1, Qt::black);
}

void DrawTriangle(QPainter& p, int left, bool points_left) {
  const int right = left + kTriangleWidth - 1;
  // (2 + 13) / 2 rounds down to 7, the row of the triangle's tip.
  const int mid = (kTop + kBottom) / 2;
  QPolygon t;
  if (points_left) {
    t << QPoint(right, kTop) << QPoint(right, kBottom) << QPoint(left, mid);
  } else {
    t << QPoint(left, kTop) << QPoint(left, kBottom) << QPoint(right, mid);
  }
  p.drawPolygon(t);
}

}  // namespace

QPixmap ButtonIconPixmap(ButtonIcon icon) {
  if (icon == ButtonIcon::None) return {};
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(Qt::black);
  // Bar and triangle side by side, centred: 2 + 1 + 7 = 10 pixels from x = 3.
  constexpr int first = 3, second_after_bar = first + kBarWidth + 1;
  // 3 + 7 + 1 = 11, so this bar fills columns 11 and 12. In the other order the triangle starts at
  // 3 + 2 + 1 = 6 and ends at 12. Either way three of the 16 columns stay free on each side.
  constexpr int bar_after_triangle = first + kTriangleWidth + 1;
  switch (icon) {
    case ButtonIcon::First:
      DrawBar(p, first);
      DrawTriangle(p, second_after_bar, true);
      break;
    case ButtonIcon::Previous:
      DrawTriangle(p, first, true);
      DrawBar(p, bar_after_triangle);
      break;
    case ButtonIcon::Next:
      DrawBar(p, first);
      DrawTriangle(p, second_after_bar, false);
      break;
    case ButtonIcon::Last:
      DrawTriangle(p, first, false);
      DrawBar(p, bar_after_triangle);
      break;
    case ButtonIcon::None:
      break;
  }
  return pm;
}

ButtonMirror::ButtonMirror(kxButton& button, QWidget* parent, MirrorHost& host)
    : MirrorOf(button, new QPushButton(parent), host) {
  Widget().setIconSize(QSize(kSize, kSize));
}

void ButtonMirror::SyncKind() {
  const kxButton& b = Source();
  QPushButton& w = Widget();
  // An icon replaces the caption; the two are not shown together.
  const QString caption = b.Icon() == ButtonIcon::None ? ToQString(b.Caption()) : QString();
  if (w.text() != caption) w.setText(caption);
  // The pixmap is painted again only when the icon changes. The initial None matches a new button,
  // which has no icon.
  if (b.Icon() != shown_icon_) {
    shown_icon_ = b.Icon();
    w.setIcon(QIcon(ButtonIconPixmap(shown_icon_)));
  }
  QPalette p = w.palette();
  p.setColor(QPalette::Button, ToQColor(b.BackColor(), p));
  w.setPalette(p);
  const QFont f = ToQFont(b);
  if (w.font() != f) w.setFont(f);
}

}  // namespace platform::qt
