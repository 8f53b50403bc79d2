/*
 * Stateless translations between the values of the headless controls and those of Qt. Lengths go
 * both ways: ToTwips is exact and ToPixels rounds, so pixels survive a round trip while twips may
 * not. Colours, fonts and captions are turned into Qt's form, keys and modifiers out of it. Input
 * without a counterpart gets a fallback instead of an error, such as the button colour for an
 * unlisted system colour or 0 for an unlisted key.
 */
#include "platform/qt/qt_convert.h"

#include <QStringList>
#include <cmath>

#include "platform/keys.h"

namespace platform::qt {

int ToPixels(int twips) {
  // Halves would round away from zero: 22 twips give 1 pixel, 23 give 2 and -8 give -1.
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int ToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// Position and size are rounded separately, so the right edge can differ from the rounded sum:
// left 8 and width 8 give 1 + 1 = 2, while 16 twips round to 1. Negative sizes become 0; negative
// positions stay.
QRect PixelRect(int left, int top, int width, int height) {
  return {ToPixels(left), ToPixels(top), std::max(0, ToPixels(width)),
          std::max(0, ToPixels(height))};
}

namespace {

// The palette role that stands for a Windows system colour index.
QPalette::ColorRole SystemRole(long index) {
  switch (index) {
    case 0x05:
      return QPalette::Base;  // window background
    case 0x08:
      return QPalette::Text;  // window text
    case 0x0C:
      return QPalette::Dark;  // application workspace
    case 0x0D:
      return QPalette::Highlight;  // highlight
    case 0x0E:
      return QPalette::HighlightedText;  // highlighted text
    case 0x12:
      return QPalette::ButtonText;  // button text
    case 0x18:
      return QPalette::ToolTipBase;  // tool tip background
    default:
      return QPalette::Button;  // button face and the rest
  }
}

}  // namespace

QColor ToQColor(long color, const QPalette& palette) {
  // The mask makes a system colour held as a negative number equal to its unsigned form where long
  // has 64 bits.
  const unsigned long c = static_cast<unsigned long>(color) & 0xFFFFFFFFUL;
  if (c & 0x80000000UL) return palette.color(SystemRole(static_cast<long>(c & 0xFFUL)));
  // Red is the lowest byte, so 0x0000FF is pure red.
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
          static_cast<int>((c >> 16) & 0xFF)};
}

QFont ToQFont(const std::string& name, double points, bool bold) {
  QFont f;
  QStringList families{ToQString(name)};
  if (name == "宋体")
    families << "SimSun"
             << "Noto Serif CJK SC"
             << "Noto Sans CJK SC";
  families << "Noto Sans CJK SC";
  f.setFamilies(families);
  // Qt accepts only positive sizes; otherwise the default font's size stays.
  if (points > 0) f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont ToQFont(const FontProperties& font) {
  return ToQFont(font.FontName(), font.FontSize(), font.FontBold());
}

// "Save && &Exit" shows one ampersand and underlines the E. Only the first access key is
// underlined, and an ampersand at the very end is shown as it is.
QString AccessKeyHtml(const std::string& caption) {
  const QString text = ToQString(caption);
  QString html;
  bool underlined = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == '&' && i + 1 < text.size()) {
      ++i;
      const QString next = QString(text[i]).toHtmlEscaped();
      if (text[i] == '&' || underlined) {
        html += next;
      } else {
        html += "<u>" + next + "</u>";
        underlined = true;
      }
      continue;
    }
    html += QString(ch).toHtmlEscaped();
  }
  return html;
}

int ToKeyCode(int qt_key) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key;  // same codes as ASCII
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return qt_key;
  // F5 lies 4 after F1 in both numberings, so it becomes vbKeyF1 + 4.
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return vbKeyF1 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Backspace:
      return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; the Shift itself comes from ToShiftMask.
    case Qt::Key_Backtab:
      return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vbKeyReturn;
    case Qt::Key_Escape:
      return vbKeyEscape;
    case Qt::Key_Space:
      return vbKeySpace;
    case Qt::Key_PageUp:
      return vbKeyPageUp;
    case Qt::Key_PageDown:
      return vbKeyPageDown;
    case Qt::Key_End:
      return vbKeyEnd;
    case Qt::Key_Home:
      return vbKeyHome;
    case Qt::Key_Left:
      return vbKeyLeft;
    case Qt::Key_Up:
      return vbKeyUp;
    case Qt::Key_Right:
      return vbKeyRight;
    case Qt::Key_Down:
      return vbKeyDown;
    case Qt::Key_Delete:
      return vbKeyDelete;
    case Qt::Key_Insert:
      return vbKeyInsert;
    case Qt::Key_Plus:
      return vbKeyAdd;
    case Qt::Key_Minus:
      return vbKeySubtract;
    default:
      return 0;
  }
}

// The bits add up, so Ctrl+Shift gives both masks. Other modifiers, such as Meta, are dropped.
int ToShiftMask(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= vbShiftMask;
  if (modifiers & Qt::ControlModifier) mask |= vbCtrlMask;
  if (modifiers & Qt::AltModifier) mask |= vbAltMask;
  return mask;
}

}  // namespace platform::qt
