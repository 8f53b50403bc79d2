// The form mirror: a headless form shown as a QDialog, its controls at their twips
// positions, and the user's mouse and keys reaching the headless controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/keys.h"
#include "platform/qt/FormDialog.h"
#include "platform/qt/button_mirror.h"
#include "platform/qt/mirror_registry.h"
#include "qt_app.h"
#include "sample_form.h"

namespace platform::qt {
namespace {

// Shows a headless sample form in a FormDialog and checks both directions between them: headless
// state copied to Qt widgets, and Qt input events changing headless controls. After changing the
// form directly, a test must call RefreshAllMirrors() or let the event loop turn before it reads a
// widget. The dialog is declared after the form it is built on, so it is destroyed first.
class FormMirrorTest : public ::testing::Test {
 protected:
  FormMirrorTest() {
    qt_test::Services();
    form.Show();
    // Built in the body, not the initializer list, so that Services() and form.Show() have run
    // before it.
    dialog = std::make_unique<FormDialog>(form);
    dialog->show();
    dialog->activateWindow();
    // Showing and activating take effect through events; the tests of focus and visibility need
    // them handled first.
    QApplication::processEvents();
  }
  template <class W>
  W& WidgetOf(const Control& c) {
    // The cast also checks that the control is mirrored by the expected kind of Qt widget.
    auto* w = dynamic_cast<W*>(dialog->Mirror().WidgetOf(c));
    EXPECT_NE(w, nullptr) << c.Name() << c.Index();
    return *w;
  }

  qt_test::SampleForm form;
  std::unique_ptr<FormDialog> dialog;
};

TEST_F(FormMirrorTest, ChildrenSitAtTheirTwipsPositionsInsideTheirFrames) {
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("修改"));
  // A pixel is 15 twips: 6000 / 15 = 400, and 2600 / 15 = 173.3 loses its fraction.
  EXPECT_EQ(dialog->size(), QSize(400, 173));  // 6000 x 2600 twips
  struct Case {
    const Control* c;
    QRect r;
  } cases[] = {
      {&form.txtCode, {80, 25, 149, 19}},
      {&form.frame, {245, 49, 141, 40}},
      {&form.optCredit, {81, 19, 30, 12}},  // relative to the frame
      {&form.cmdSave, {254, 135, 61, 23}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dialog->Mirror().WidgetOf(*c.c)->geometry(), c.r) << c.c->Name();
  // The parent decides what geometry() is relative to, hence the small coordinates expected of
  // optCredit above.
  EXPECT_EQ(WidgetOf<QRadioButton>(form.optCredit).parentWidget(),
            &WidgetOf<QGroupBox>(form.frame));
  // isVisible() takes hidden ancestors into account, so the text box itself need not be hidden.
  EXPECT_FALSE(WidgetOf<QLineEdit>(form.txtId).isVisible());  // inside the hidden frame
  EXPECT_TRUE(WidgetOf<QLineEdit>(form.txtCode).isVisible());
}

// A caption one line high in twips is lower than the line of the CJK font standing in for
// 宋体: the label grows to the font's line around the same middle (its caption would be
// clipped otherwise); a label as high as the line or higher keeps its place.
TEST_F(FormMirrorTest, ALabelLowerThanTheFontsLineGrowsToItOnTheSameMiddle) {
  QLabel& label = WidgetOf<QLabel>(form.lblCode);
  // Measured from the label's own font, so the expectations hold whichever font is installed.
  const int line = QFontMetrics(label.font()).height();
  // In pixels the heights are 12, 6, exactly one line, and one line plus 20, which covers both
  // sides of the limit and the limit itself.
  struct Case {
    int top, height;  // twips
  } cases[] = {{450, 180}, {300, 90}, {450, line * 15}, {450, line * 15 + 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " " + std::to_string(c.height));
    form.lblCode.Move(195, c.top, 990, c.height);
    RefreshAllMirrors();
    const QRect twips(13, c.top / 15, 66, c.height / 15);
    const QRect r = label.geometry();
    EXPECT_EQ(r.left(), twips.left());
    EXPECT_EQ(r.width(), twips.width());
    if (twips.height() >= line) {
      EXPECT_EQ(r, twips);
    } else {
      ASSERT_LT(twips.height(), line);
      EXPECT_EQ(r.height(), line);
      // Compares doubled middles to stay in whole numbers. A difference of 1 is allowed because an
      // odd growth cannot be split evenly: top 30 and height 12 give 72, while a line of 17 gives
      // 71 at top 27 or 73 at top 28.
      EXPECT_LE(std::abs(2 * r.top() + r.height() - (2 * twips.top() + twips.height())), 1);
    }
  }
}

TEST_F(FormMirrorTest, CaptionsShowTheirAccessKeysAndButtonsTheirLook) {
  // The label's access key is underlined by rich text markup, while the group box and the button
  // use Qt's own & notation.
  EXPECT_EQ(WidgetOf<QLabel>(form.lblCode).text(), QString::fromUtf8("科目编码<u>B</u>："));
  EXPECT_EQ(WidgetOf<QGroupBox>(form.frame).title(), QString::fromUtf8("余额方向&F"));
  QPushButton& save = WidgetOf<QPushButton>(form.cmdSave);
  EXPECT_EQ(save.text(), QString::fromUtf8("存盘(&S)"));
  EXPECT_EQ(save.palette().color(QPalette::Button), QColor(192, 192, 192));
  QPushButton& first = WidgetOf<QPushButton>(form.cmdFirst);
  EXPECT_TRUE(first.text().isEmpty());
  EXPECT_FALSE(first.icon().isNull());
  EXPECT_EQ(first.iconSize(), QSize(16, 16));
}

TEST_F(FormMirrorTest, TypingReachesTheFocusedTextBoxThroughTheForm) {
  // The click must move the headless focus too, since the keys below are expected in the form's
  // active control.
  QTest::mouseClick(&WidgetOf<QLineEdit>(form.txtCode), Qt::LeftButton);
  EXPECT_EQ(form.ActiveControl(), &form.txtCode);
  QTest::keyClicks(dialog->focusWidget(), "10a2");
  EXPECT_EQ(form.txtCode.Text(), "10a2");
  EXPECT_EQ(WidgetOf<QLineEdit>(form.txtCode).text(), "10a2");
  // From the end of "10a2" the caret steps back to 3, so Backspace removes the "a" and leaves the
  // caret at 2, where the commit below is inserted.
  QTest::keyClick(dialog->focusWidget(), Qt::Key_Left);
  QTest::keyClick(dialog->focusWidget(), Qt::Key_Backspace);
  EXPECT_EQ(form.txtCode.Text(), "102");
  EXPECT_EQ(WidgetOf<QLineEdit>(form.txtCode).cursorPosition(), 2);
  // Characters of the input method arrive as one commit.
  QInputMethodEvent commit;
  commit.setCommitString(QString::fromUtf8("现金"));
  QApplication::sendEvent(dialog->focusWidget(), &commit);
  EXPECT_EQ(form.txtCode.Text(), "10现金2");
}

TEST_F(FormMirrorTest, TabAndAccessKeysMoveTheHeadlessFocusInTabOrder) {
  form.txtCode.SetFocus();
  // Carries the headless focus over to the Qt widget, so that focusWidget() below is the text box.
  RefreshAllMirrors();
  QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(form.ActiveControl(), &form.txtName);
  QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(form.ActiveControl(), &form.txtCode);
  // Focus is back on txtCode here, so reaching txtName proves that the access key moved it.
  QTest::keyClick(dialog->focusWidget(), Qt::Key_K, Qt::AltModifier);  // label → next control
  EXPECT_EQ(form.ActiveControl(), &form.txtName);
  EXPECT_TRUE(WidgetOf<QLineEdit>(form.txtName).hasFocus());
  QTest::keyClick(dialog->focusWidget(), Qt::Key_S, Qt::AltModifier);  // clicks 存盘(&S)
  EXPECT_EQ(form.saves, 1);
}

TEST_F(FormMirrorTest, KeyPreviewSeesKeysTheTextBoxAlsoGets) {
  form.txtCode.Text("1001");
  form.txtCode.SetFocus();
  // Puts the caret at the end, so that Home has a visible effect.
  form.txtCode.SelStart(4);
  RefreshAllMirrors();
  QTest::keyClick(dialog->focusWidget(), Qt::Key_Home);
  // Exactly one entry: the form must see the key once, not once for itself and again for the text
  // box.
  EXPECT_EQ(form.preview_keys, (std::vector<int>{vbKeyHome}));
  EXPECT_EQ(form.txtCode.SelStart(), 0);
  EXPECT_EQ(WidgetOf<QLineEdit>(form.txtCode).cursorPosition(), 0);
}

TEST_F(FormMirrorTest, ClicksSetChecksOptionsListsAndButtons) {
  QTest::mouseClick(&WidgetOf<QCheckBox>(form.chk), Qt::LeftButton);
  EXPECT_EQ(form.chk.Value(), vbChecked);
  EXPECT_EQ(WidgetOf<QCheckBox>(form.chk).checkState(), Qt::Checked);
  QTest::mouseClick(&WidgetOf<QRadioButton>(form.optCredit), Qt::LeftButton);
  // Choosing one option must clear the other in the headless form as well as in the widgets.
  EXPECT_FALSE(form.optDebit.Value());
  EXPECT_TRUE(form.optCredit.Value());
  EXPECT_FALSE(WidgetOf<QRadioButton>(form.optDebit).isChecked());
  QComboBox& combo = WidgetOf<QComboBox>(form.combo);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), -1);
  // Qt emits activated for a user's choice but not for setCurrentIndex(), so emitting it stands
  // for a pick without opening the list.
  emit combo.activated(1);  // the user's pick in the drop-down
  EXPECT_EQ(form.combo.ListIndex(), 1);
  form.cmdFirst.Enabled(false);
  RefreshAllMirrors();
  EXPECT_FALSE(WidgetOf<QPushButton>(form.cmdFirst).isEnabled());
  // The same click is sent while disabled and again once enabled, so the count of 0 is due to the
  // disabled state and not to a click that missed.
  QTest::mouseClick(&WidgetOf<QPushButton>(form.cmdFirst), Qt::LeftButton);
  EXPECT_EQ(form.firsts, 0);
  form.cmdFirst.Enabled(true);
  RefreshAllMirrors();
  QTest::mouseClick(&WidgetOf<QPushButton>(form.cmdFirst), Qt::LeftButton);
  EXPECT_EQ(form.firsts, 1);
}

TEST_F(FormMirrorTest, ProgramChangesShowAfterTheEventLoopTurns) {
  form.txtName.Text("库存现金");
  form.optCredit.Value(true);
  form.frame.Enabled(false);
  // No RefreshAllMirrors() here: the changes must reach the widgets through the event loop alone.
  QApplication::processEvents();  // the changes' events asked for a refresh
  EXPECT_EQ(WidgetOf<QLineEdit>(form.txtName).text(), QString::fromUtf8("库存现金"));
  EXPECT_TRUE(WidgetOf<QRadioButton>(form.optCredit).isChecked());
  EXPECT_FALSE(WidgetOf<QRadioButton>(form.optCredit).isEnabled());  // through its frame
}

TEST_F(FormMirrorTest, UserResizeBecomesTheFormsInnerSize) {
  int resizes = 0;
  // Connected after the dialog is shown, so resizes during setup are not counted.
  form.Resize.Connect([&] { ++resizes; });
  dialog->resize(480, 208);
  QApplication::processEvents();
  // Back from pixels to twips: 480 * 15 = 7200 and 208 * 15 = 3120.
  EXPECT_EQ(form.ScaleWidth(), 7200);
  EXPECT_EQ(form.ScaleHeight(), 3120);
  EXPECT_GE(resizes, 1);
}

TEST(ButtonIcons, BarAndTriangleSideBySide) {
  qt_test::App();
  // Tests opacity, not colour: a pixel counts as drawn when its alpha is above half.
  auto dark = [](const QImage& im, int x, int y) { return qAlpha(im.pixel(x, y)) > 128; };
  // The columns to probe: the bar, the triangle's point and its wide side. For First the point at
  // 6 lies left of the base at 12, so the triangle points left.
  struct Case {
    ButtonIcon icon;
    int bar_x;
    int tip_x;
    int base_x;
  } cases[] = {
      {ButtonIcon::First, 3, 6, 12},     // |◀
      {ButtonIcon::Previous, 11, 3, 9},  // ◀|
      {ButtonIcon::Next, 3, 12, 6},      // |▶
      {ButtonIcon::Last, 11, 9, 3},      // ▶|
  };
  for (const auto& c : cases) {
    const QImage im = ButtonIconPixmap(c.icon).toImage();
    ASSERT_EQ(im.size(), QSize(16, 16));
    EXPECT_TRUE(dark(im, c.bar_x, 3) && dark(im, c.bar_x, 12)) << int(c.icon);  // the bar
    EXPECT_TRUE(dark(im, c.tip_x, 7)) << int(c.icon);                           // the tip
    EXPECT_FALSE(dark(im, c.tip_x, 3)) << int(c.icon);  // the tip is narrow at the top
    EXPECT_TRUE(dark(im, c.base_x, 3)) << int(c.icon);  // the base spans the height
    // The outermost columns stay clear at mid-height, where the triangle is widest.
    EXPECT_FALSE(dark(im, 0, 7) || dark(im, 15, 7)) << int(c.icon);
  }
  EXPECT_TRUE(ButtonIconPixmap(ButtonIcon::None).isNull());
}

}  // namespace
}  // namespace platform::qt
