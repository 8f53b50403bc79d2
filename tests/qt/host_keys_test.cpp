// The account grid in the desktop host by keyboard and by the right mouse button, through
// real Qt events sent to the widget that holds the keyboard focus.
#include <QApplication>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "grid_view.h"
#include "host_fixture.h"
#include "platform/qt/FormDialog.h"
#include "qt_app.h"

namespace qt_test {
namespace {

using kjkm_host::Command;

class HostKeysTest : public HostTest {
 protected:
  // Where the user's keys go: the focus widget of the modal window when one is up, else of
  // the main window (the window itself when it has none).
  QWidget& KeyTarget() {
    QWidget* w = TopWindow() ? TopWindow() : window.get();
    return w->focusWidget() ? *w->focusWidget() : *w;
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&KeyTarget(), key, mods);
  }
  void TypeDigits(const char* digits) { QTest::keyClicks(&KeyTarget(), digits); }
  std::string CurrentCode() {
    platform::VSFlexGrid& g = K().VS(K().XTab.CurrTab());
    return g.TextMatrix(g.Row(), 0);
  }
  // The code of the row the view shows selected.
  std::string SelectedInView() {
    QTableView& g = Grid(K().XTab.CurrTab());
    const QModelIndexList rows = g.selectionModel()->selectedRows(0);
    return rows.size() == 1 ? rows[0].data().toString().toStdString() : std::string();
  }
};

TEST_F(HostKeysTest, TheGridHasTheKeyboardFromTheStart) {
  QTableView& g = Grid(0);
  EXPECT_EQ(QApplication::focusWidget(), &g);
  Press(Qt::Key_Down);  // from the caption row: the first account
  EXPECT_EQ(CurrentCode(), "1001");
  Press(Qt::Key_Down);
  EXPECT_EQ(CurrentCode(), "1002");
  EXPECT_EQ(SelectedInView(), "1002");
}

TEST_F(HostKeysTest, ArrowsPagesAndFoldingMoveTheSelection) {
  ClickRow("1002");
  Press(Qt::Key_Right);  // opens 1002
  EXPECT_GE(ViewRowOf(Grid(0), "100201"), 0);
  Press(Qt::Key_Down);
  EXPECT_EQ(SelectedInView(), "100201");
  Press(Qt::Key_Left);   // a leaf: up to 1002
  Press(Qt::Key_Minus);  // closes it
  EXPECT_LT(ViewRowOf(Grid(0), "100201"), 0);
  EXPECT_EQ(SelectedInView(), "1002");
  Press(Qt::Key_End);
  const std::string last = CurrentCode();
  EXPECT_EQ(SelectedInView(), last);
  Press(Qt::Key_PageUp);
  EXPECT_LT(CurrentCode(), last);
  Press(Qt::Key_Home);
  EXPECT_EQ(SelectedInView(), "1001");
}

TEST_F(HostKeysTest, DigitsJumpToACodeInsideAClosedBranch) {
  ClickRow("1001");
  TypeDigits("100201");
  EXPECT_EQ(CurrentCode(), "100201");
  EXPECT_EQ(SelectedInView(), "100201");
  SaveScreenshot(*window, "grid-keyboard-selection");
}

TEST_F(HostKeysTest, EnterOpensTheEditFormAndDeleteAsksFirst) {
  ClickRow("1122");
  QString caption;
  WhenShown([&](QWidget& w) {
    auto* dialog = dynamic_cast<platform::qt::FormDialog*>(&w);
    if (!dialog) {
      ADD_FAILURE() << "the edit form did not come up";
      CloseModal(w);
      return;
    }
    caption = dialog->windowTitle();
    Press(Qt::Key_Escape);  // closes the form: nothing was changed
  });
  Press(Qt::Key_Return);
  EXPECT_EQ(caption, QString::fromUtf8("修改"));
  EXPECT_EQ(TopWindow(), nullptr);

  QString question;
  AnswerBox(question, QMessageBox::No);
  Press(Qt::Key_Delete);
  EXPECT_EQ(question, QString::fromUtf8("是否删除当前科目：1122 应收账款"));
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='1122'").ToInt(), 1);
}

// Regression: a right click acted on the row selected before it.
TEST_F(HostKeysTest, RightClickSelectsTheRowUnderThePointerFirst) {
  ClickRow("1001");  // a system account: its menu item is disabled
  QString item;
  bool enabled = false;
  WhenShown([&](QWidget& w) {
    auto* menu = qobject_cast<QMenu*>(&w);
    QAction* a = menu ? menu->actions().value(0) : nullptr;
    if (!a) {
      ADD_FAILURE() << "no popup menu";
      CloseModal(w);
      return;
    }
    item = a->text();
    enabled = a->isEnabled();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
  });
  QTableView& g = Grid(0);
  QTest::mouseClick(g.viewport(), Qt::RightButton, {}, CellCentre(g, ViewRowOf(g, "1122"), 1));
  EXPECT_EQ(SelectedInView(), "1122");
  EXPECT_EQ(item, QString::fromUtf8("取消使用"));
  EXPECT_TRUE(enabled);
  EXPECT_EQ(StoreValue("select 是否使用 from qvnkjkm where 科目编码='1122'").ToInt(), 0);
  EXPECT_EQ(StoreValue("select 是否使用 from qvnkjkm where 科目编码='1001'").ToInt(), 1);
}

TEST_F(HostKeysTest, FindThatFindsNothingSaysSo) {
  QString notice;
  WhenShown([&](QWidget& w) {
    auto* input = qobject_cast<QInputDialog*>(&w);
    if (!input) {
      ADD_FAILURE() << "no input dialog";
      CloseModal(w);
      return;
    }
    AnswerBox(notice, QMessageBox::Ok);
    QLineEdit* edit = input->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "XYZ");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  ClickTool(Command::Find);
  EXPECT_EQ(notice, QString::fromUtf8("未找到“XYZ”。"));
}

// Ctrl+F on the code column finds a name; each F3 the next match; after the last, a notice.
TEST_F(HostKeysTest, FindNextByKeysWalksEveryMatch) {
  WhenShown([](QWidget& w) {
    auto* input = qobject_cast<QInputDialog*>(&w);
    if (!input) {
      ADD_FAILURE() << "no input dialog";
      CloseModal(w);
      return;
    }
    QLineEdit* edit = input->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QInputMethodEvent typed;  // Chinese comes from the input method
    typed.setCommitString(QString::fromUtf8("银行"));
    QApplication::sendEvent(edit, &typed);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  ASSERT_EQ(K().VS(0).Col(), 0);
  Press(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(CurrentCode(), "1002");
  // The window manager gives the window back its activation when the box closes.
  window->activateWindow();
  QApplication::processEvents();
  Press(Qt::Key_F3);
  EXPECT_EQ(CurrentCode(), "100201");
  Press(Qt::Key_F3);
  EXPECT_EQ(CurrentCode(), "100202");
  EXPECT_EQ(SelectedInView(), "100202");
  QString notice;
  AnswerBox(notice, QMessageBox::Ok);
  Press(Qt::Key_F3);
  EXPECT_EQ(notice, QString::fromUtf8("未找到“银行”。"));
  EXPECT_EQ(CurrentCode(), "100202");
}

}  // namespace
}  // namespace qt_test
