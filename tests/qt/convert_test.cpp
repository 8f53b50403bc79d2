// Units, colours, access keys and keys as the mirror converts them.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "platform/qt/qt_convert.h"
#include "qt_app.h"

namespace platform::qt {
namespace {

// Checks the pure conversions between the headless controls' units and Qt's: twips to pixels, BGR
// colours to QColor, captions to HTML, and Qt keys to key codes. They are plain functions with no
// shared state, though the colour test needs the Qt application to exist.
TEST(QtConvert, TwipsToPixelsRoundsToTheNearestPixel) {
  struct Case {
    // At 15 twips per pixel, 7 is 0.47 pixels and rounds to 0, 8 is 0.53 and rounds to 1, and -45
    // gives exactly -3.
    int twips, pixels;
  } cases[] = {{0, 0}, {15, 1}, {7, 0}, {8, 1}, {7815, 521}, {-45, -3}};
  for (const auto& c : cases) EXPECT_EQ(ToPixels(c.twips), c.pixels) << c.twips;
  EXPECT_EQ(PixelRect(1200, 375, 2235, 285), QRect(80, 25, 149, 19));
}

TEST(QtConvert, BgrAndSystemColours) {
  qt_test::App();
  const QPalette p;
  // Red is the lowest byte: 0xC0E0FF splits into blue C0, green E0 and red FF.
  EXPECT_EQ(ToQColor(0xC0E0FF, p), QColor(0xFF, 0xE0, 0xC0));  // disabled-account colour
  EXPECT_EQ(ToQColor(0xFFFFF0, p), QColor(0xF0, 0xFF, 0xFF));  // system-account colour
  // With the top bit set, the low byte is a system colour index and the colour comes from the
  // palette: 5 is Base, 0x18 is ToolTipBase.
  EXPECT_EQ(ToQColor(0x80000005, p), p.color(QPalette::Base));
  EXPECT_EQ(ToQColor(0x80000018, p), p.color(QPalette::ToolTipBase));
}

TEST(QtConvert, AccessKeyIsUnderlinedAndTextEscaped) {
  EXPECT_EQ(AccessKeyHtml("科目编码&B："), QString::fromUtf8("科目编码<u>B</u>："));
  // A doubled ampersand is one literal ampersand and not an access key; it is then escaped for
  // HTML like the angle brackets.
  EXPECT_EQ(AccessKeyHtml("A&&B <c>"), QString("A&amp;B &lt;c&gt;"));
  EXPECT_EQ(AccessKeyHtml("表示系统科目"), QString::fromUtf8("表示系统科目"));
}

TEST(QtConvert, KeysAndShiftMasks) {
  struct Case {
    int qt, code;
  } cases[] = {{Qt::Key_A, 65},
               {Qt::Key_5, 53},
               {Qt::Key_Home, vbKeyHome},
               {Qt::Key_End, vbKeyEnd},
               {Qt::Key_PageUp, vbKeyPageUp},
               {Qt::Key_PageDown, vbKeyPageDown},
               {Qt::Key_Return, vbKeyReturn},
               {Qt::Key_Backspace, vbKeyBack},
               {Qt::Key_F1, vbKeyF1},
               {Qt::Key_Shift, 0}};
  for (const auto& c : cases) EXPECT_EQ(ToKeyCode(c.qt), c.code) << c.qt;
  EXPECT_EQ(ToShiftMask(Qt::ShiftModifier | Qt::AltModifier), vbShiftMask | vbAltMask);
  EXPECT_EQ(ToShiftMask(Qt::NoModifier), 0);
}

}  // namespace
}  // namespace platform::qt
