// Conversions between the headless widgets' units and Qt's: twips and pixels, BGR and
// system colours, caption fonts, UTF-8 text, and Qt keys to the key codes and shift masks
// of the headless keyboard routing.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <string>

#include "platform/Color.h"
#include "platform/Font.h"

namespace platform::qt {

// Twips per pixel of the mirror (the suite's screens run at 15).
inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels, rounded to the nearest pixel; pixels to twips.
int ToPixels(int twips);
int ToTwips(int pixels);
// The rectangle of a control at (left, top, width, height) in twips.
QRect PixelRect(int left, int top, int width, int height);

// A BGR value (&HBBGGRR) or a system colour (&H800000nn, read from palette).
QColor ToQColor(long color, const QPalette& palette);

// The caption font: the family (宋体 also names the CJK serif fonts that stand in for it
// on Linux), the size in points and bold.
QFont ToQFont(const FontProperties& font);
QFont ToQFont(const std::string& name, double points, bool bold);

inline QString ToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// The caption as rich text for a QLabel: HTML-escaped, the access key ("&B") underlined,
// "&&" shown as one ampersand.
QString AccessKeyHtml(const std::string& caption);

// The key code of the headless KeyDown for a Qt key (Qt::Key_A -> 65, Qt::Key_Home -> 36),
// 0 for keys it does not name.
int ToKeyCode(int qt_key);
// The Shift argument (vbShiftMask | vbCtrlMask | vbAltMask) of Qt modifiers.
int ToShiftMask(Qt::KeyboardModifiers modifiers);

}  // namespace platform::qt
