// The edit form in the desktop host: opened by a double click and by the tool bar, worked
// with the mouse and the keyboard in its modal dialog, saved, added to twice with its add
// button and closed with unsaved changes; afterwards the store and the grid say what the
// user did.
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "control/QVN_J_RWT.h"
#include "control/editform/FmBkmAdd.h"
#include "grid_view.h"
#include "host_fixture.h"
#include "platform/qt/FormDialog.h"
#include "qt_app.h"

namespace qt_test {
namespace {

using kjkm_host::Command;
using platform::qt::FormDialog;

class HostEditTest : public HostTest {
 protected:
  // The mirrored widget of a control of the edit form shown in dialog.
  static QWidget& W(FormDialog& dialog, const platform::Control& c) {
    QWidget* w = dialog.Mirror().WidgetOf(c);
    EXPECT_NE(w, nullptr) << c.Name() << c.Index();
    return *w;
  }
  static QVN_J_RWT::FmBkmAdd& Form(FormDialog& dialog) {
    return dynamic_cast<QVN_J_RWT::FmBkmAdd&>(dialog.Source());
  }
  // Runs steps on the edit form once it is shown; whatever happens, the show ends.
  static void WhenFormShown(std::function<void(FormDialog&, QVN_J_RWT::FmBkmAdd&)> steps) {
    WhenShown([steps = std::move(steps)](QWidget& w) {
      auto* dialog = dynamic_cast<FormDialog*>(&w);
      if (!dialog) {
        ADD_FAILURE() << "the edit form did not come up";
        w.close();
        return;
      }
      steps(*dialog, Form(*dialog));
      if (Form(*dialog).Visible()) {
        ADD_FAILURE() << "the edit form is still open after the steps";
        Form(*dialog).Hide();
      }
    });
  }
  static void Click(QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton); }
  // Chinese text as the input method hands it over: one commit to the focused widget.
  static void Commit(FormDialog& d, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(d.focusWidget(), &commit);
  }
  void ClickTool(Command c) {
    QToolBar* bar = window->findChild<QToolBar*>("commands");
    ASSERT_NE(bar, nullptr);
    Click(*bar->widgetForAction(&window->Action(c)));
  }
  void ClickRow(const std::string& code, bool twice = false) {
    QTableView& g = Grid(K().XTab.CurrTab());
    const int r = ViewRowOf(g, code);
    ASSERT_GE(r, 0) << code;
    if (twice) {
      QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, r, 1));
    } else {
      QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, r, 1));
    }
  }
  std::string NameInStore(const std::string& code) {
    return StoreValue("select 科目名称 from qvnkjkm where 科目编码='" + code + "'").ToText();
  }
};

TEST_F(HostEditTest, EditByDoubleClickTypeSaveAndClose) {
  QTableView& g = Grid(0);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, ButtonCentre(g, ViewRowOf(g, "1002")));
  QString caption;
  std::string code_in_form, first_after_home;
  WhenFormShown([&](FormDialog& d, QVN_J_RWT::FmBkmAdd& f) {
    caption = d.windowTitle();
    code_in_form = f.Txt(0).Text();
    EXPECT_FALSE(W(d, f.Cmd(4)).isEnabled());  // no add button while editing
    // A click behind the text puts the caret at its end (the End key would move the form
    // to the last account: its key preview takes it).
    QLineEdit& name = dynamic_cast<QLineEdit&>(W(d, f.Txt(1)));
    QTest::mouseClick(&name, Qt::LeftButton, {}, QPoint(name.width() - 3, name.height() / 2));
    Commit(d, QString::fromUtf8("北京分行"));
    EXPECT_EQ(name.text(), QString::fromUtf8("工商银行北京分行"));
    SaveScreenshot(d, "edit-form");
    Click(W(d, f.Cmd(5)));  // 存盘
    // Home, caught by the key preview, moves the form to the first account.
    QTest::keyClick(d.focusWidget(), Qt::Key_Home);
    first_after_home = f.Txt(0).Text();
    Click(W(d, f.Cmd(6)));  // 关闭: nothing unsaved, no question
  });
  ClickRow("100201", true);
  EXPECT_EQ(caption, QString::fromUtf8("修改"));
  EXPECT_EQ(code_in_form, "100201");
  EXPECT_EQ(first_after_home, "1001");
  EXPECT_EQ(NameInStore("100201"), "工商银行北京分行");
  const int r = ViewRowOf(g, "100201");
  ASSERT_GE(r, 0);
  EXPECT_EQ(g.model()->index(r, 1).data().toString(), QString::fromUtf8("工商银行北京分行"));
}

TEST_F(HostEditTest, AddSubAccountsTwiceThenCloseWithUnsavedChanges) {
  QString caption, question;
  std::string proposed, second_proposed;
  WhenFormShown([&](FormDialog& d, QVN_J_RWT::FmBkmAdd& f) {
    caption = d.windowTitle();
    proposed = f.Txt(0).Text();
    EXPECT_FALSE(W(d, f.Cmd(0)).isEnabled());  // no record moves while adding
    // The code: the last two digits typed again, with a letter that the box refuses.
    QLineEdit& code = dynamic_cast<QLineEdit&>(W(d, f.Txt(0)));
    QTest::mouseClick(&code, Qt::LeftButton, {}, QPoint(code.width() - 3, code.height() / 2));
    QTest::keyClick(&code, Qt::Key_Backspace);
    QTest::keyClick(&code, Qt::Key_Backspace);
    QTest::keyClicks(&code, "0a7");
    Click(W(d, f.Txt(1)));
    Commit(d, QString::fromUtf8("招商银行"));
    Click(W(d, f.Cmd(5)));  // 存盘
    // 增加: the next new account, below the one just saved.
    Click(W(d, f.Cmd(4)));
    second_proposed = f.Txt(0).Text();
    Click(W(d, f.Txt(1)));
    Commit(d, QString::fromUtf8("一般户"));
    Click(W(d, f.Cmd(4)));  // saves the changes first, then clears for the next one
    // Unsaved changes, then close: the question is answered No.
    Click(W(d, f.Txt(1)));
    Commit(d, QString::fromUtf8("未存"));
    WhenShown([&](QWidget& w) {
      auto& box = dynamic_cast<QMessageBox&>(w);
      question = box.text();
      QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
    });
    Click(W(d, f.Cmd(6)));
  });
  ClickRow("1002");
  ClickTool(Command::FileNewNext);
  EXPECT_EQ(caption, QString::fromUtf8("新增下级"));
  EXPECT_EQ(proposed, "100203");
  EXPECT_EQ(question, QString::fromUtf8("数据在关闭之前未保存，是否保存？"));
  // The store.
  EXPECT_EQ(NameInStore("100207"), "招商银行");
  EXPECT_EQ(second_proposed, "10020701");
  EXPECT_EQ(NameInStore("10020701"), "一般户");
  EXPECT_EQ(StoreValue("select 级次 from qvnkjkm where 科目编码='10020701'").ToInt(), 3);
  EXPECT_EQ(StoreValue("select 是否明细 from qvnkjkm where 科目编码='100207'").ToInt(), 0);
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目名称 like '%未存%'").ToInt(), 0);
  // The grid: the new accounts in the tree, under their parents.
  QTableView& g = Grid(0);
  ASSERT_GE(ViewRowOf(g, "100207"), 0);
  ASSERT_GE(ViewRowOf(g, "10020701"), 0);
  EXPECT_EQ(ViewRowOf(g, "10020701"), ViewRowOf(g, "100207") + 1);
  EXPECT_GT(ViewRowOf(g, "100207"), ViewRowOf(g, "100202"));
}

}  // namespace
}  // namespace qt_test
