// The Qt backends of the headless services: message boxes, the input box, the busy
// pointer and modal forms.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/InputBox.h"
#include "platform/MessageBox.h"
#include "platform/MousePointer.h"
#include "platform/Screen.h"
#include "platform/qt/FormDialog.h"
#include "qt_app.h"
#include "sample_form.h"

namespace platform::qt {
namespace {

TEST(QtMessageBoxStyle, ButtonsAndIconsOfTheStyle) {
  struct Case {
    int style;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
  } cases[] = {
      {vbOKOnly, QMessageBox::Ok, QMessageBox::NoIcon},
      {vbYesNo + vbInformation, QMessageBox::Yes | QMessageBox::No, QMessageBox::Information},
      {vbYesNo + vbQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question},
      {vbOKCancel + vbCritical, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical},
      {vbYesNoCancel + vbExclamation, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
       QMessageBox::Warning},
      {vbRetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoIcon},
  };
  // A style is the sum of a button value and an icon value, as in vbYesNo + vbInformation = 4 + 64
  // = 68, so each mapping has to pick out its own part and ignore the other.
  for (const auto& c : cases) {
    EXPECT_EQ(ToQtButtons(c.style), c.buttons) << c.style;
    EXPECT_EQ(ToQtIcon(c.style), c.icon) << c.style;
  }
  EXPECT_EQ(ToAnswer(QMessageBox::Yes), vbYes);
  EXPECT_EQ(ToAnswer(QMessageBox::No), vbNo);
  // NoButton stands for a box that ended without a button being chosen, and it counts as a cancel.
  EXPECT_EQ(ToAnswer(QMessageBox::NoButton), vbCancel);
}

TEST(QtMessageBoxShow, TheUsersButtonIsTheAnswer) {
  qt_test::Services();
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The callback is set up before MsgBox because MsgBox does not return until the box is answered.
  // It copies what the box shows into locals, which are compared after the call, when the box is
  // gone.
  qt_test::WhenShown([&](QWidget& w) {
    auto& box = dynamic_cast<QMessageBox&>(w);
    text = box.text();
    title = box.windowTitle();
    icon = box.icon();
    // This click is what ends the box and lets MsgBox return.
    QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
  });
  EXPECT_EQ(MsgBox("数据在关闭之前未保存，是否保存？", vbYesNo + vbInformation, "QVN_RWT"), vbNo);
  EXPECT_EQ(text, QString::fromUtf8("数据在关闭之前未保存，是否保存？"));
  EXPECT_EQ(title, "QVN_RWT");
  EXPECT_EQ(icon, QMessageBox::Information);

  qt_test::WhenShown([](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
  EXPECT_EQ(MsgBox("请选择欲删除的科目！", vbOKOnly, "QVN_RWT"), vbOK);  // closed: its one button
}

// A box with a short text is still wide enough for its whole title, with and without
// an icon.
TEST(QtMessageBoxShow, TheTitleIsShownWhole) {
  qt_test::Services();
  for (int style : {vbOKOnly, vbOKOnly + vbCritical, vbYesNo + vbInformation}) {
    int width = 0, needed = 0;
    qt_test::WhenShown([&](QWidget& w) {
      width = w.width();
      needed = TitleWidth(w.windowTitle(), w.font());
      qt_test::CloseModal(w);
    });
    MsgBox("好", style, "QVN_RWT");
    EXPECT_GE(width, needed) << style;
    // The needed width must exceed that of the bare title text. Without this check a TitleWidth of
    // 0 would let the comparison above pass for a box of any size.
    EXPECT_GT(needed, QFontMetrics(QApplication::font()).horizontalAdvance("QVN_RWT")) << style;
  }
}

TEST(QtInputBoxAsk, EnteredTextOrEmptyOnCancel) {
  qt_test::Services();
  QString shown_default;
  qt_test::WhenShown([&](QWidget& w) {
    auto& dlg = dynamic_cast<QInputDialog&>(w);
    shown_default = dlg.textValue();
    dlg.setTextValue(QString::fromUtf8("银行"));
    dlg.accept();
  });
  EXPECT_EQ(InputBox("查找内容", "查找", "现金"), "银行");
  EXPECT_EQ(shown_default, QString::fromUtf8("现金"));
  // The default 现金 is still in the field when the dialog is rejected, yet the answer must be
  // empty, so a cancel never returns the default.
  qt_test::WhenShown([](QWidget& w) { dynamic_cast<QDialog&>(w).reject(); });
  EXPECT_EQ(InputBox("查找内容", "查找", "现金"), "");
}

TEST(QtMousePointerBackend, BusyPointerIsTheWaitOverrideCursor) {
  qt_test::Services();
  MousePointer(vbHourglass);
  // An ASSERT, since the next line dereferences the cursor.
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(MousePointer(), vbHourglass);
  MousePointer(vbHourglass);  // setting it twice leaves one override
  // Qt keeps override cursors on a stack. Had the second vbHourglass pushed another one, this
  // single reset would leave it there and overrideCursor() would not be null.
  MousePointer(vbDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(MousePointer(), vbDefault);
}

TEST(QtScreen, ThePrimaryScreenAtFifteenTwipsPerPixel) {
  qt_test::Services();
  const QSize px = QGuiApplication::primaryScreen()->geometry().size();
  // A twip is 1/1440 inch, so at 96 pixels per inch a pixel is 15 twips: a screen 800 pixels wide
  // reports 12000.
  EXPECT_EQ(Screen().Width(), px.width() * 15);
  EXPECT_EQ(Screen().Height(), px.height() * 15);
}

TEST(QtModalDriverRun, ShowModalRunsTheDialogUntilTheFormHides) {
  qt_test::Services();
  qt_test::SampleForm form;
  form.refuse_close = true;
  // Starts as true so that the test fails if the callback never gets to set it.
  bool closed_while_refused = true;
  QString caption;
  qt_test::WhenShown([&](QWidget& w) {
    auto& dlg = dynamic_cast<FormDialog&>(w);
    caption = dlg.windowTitle();
    dlg.close();  // the close box: QueryUnload refuses, the dialog stays
    QApplication::processEvents();
    closed_while_refused = !dlg.isVisible() || !form.Visible();
    // Typing in the modal dialog reaches the form.
    form.txtName.SetFocus();
    // SetFocus acts on the form's control while the keys go to a Qt widget, so the mirrors are
    // refreshed in between to bring the focus across before focusWidget() is asked.
    RefreshAllMirrors();
    QTest::keyClicks(dlg.focusWidget(), "abc");
    // The refusal must be lifted before the second close, or the dialog would stay open and Show
    // would not return.
    form.refuse_close = false;
    dlg.close();
  });
  form.Show(vbModal);
  EXPECT_EQ(caption, QString::fromUtf8("修改"));
  EXPECT_FALSE(closed_while_refused);
  EXPECT_FALSE(form.Visible());
  // Closing through the close box unloads the form as well as hiding it, unlike a plain Hide. The
  // typed text can still be read from the control afterwards.
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(form.txtName.Text(), "abc");
  EXPECT_EQ(qt_test::Services().ModalDriver().Running(), nullptr);
}

TEST(QtModalDriverRun, HidingTheFormFromItsOwnButtonEndsTheShow) {
  qt_test::Services();
  qt_test::SampleForm form;
  form.cmdSave.Click.Connect([&] { form.Hide(); });
  qt_test::WhenShown([&](QWidget& w) {
    auto& dlg = dynamic_cast<FormDialog&>(w);
    QTest::mouseClick(dlg.Mirror().WidgetOf(form.cmdSave), Qt::LeftButton);
  });
  form.Show(vbModal);
  // The handler connected above runs beside the form's own click counting and does not replace it,
  // so one click gives exactly one save.
  EXPECT_EQ(form.saves, 1);
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(form.Loaded());  // hidden, not unloaded
}

}  // namespace
}  // namespace platform::qt
