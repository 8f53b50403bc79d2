// The edit form in the desktop host: opened by a double click and by the tool bar, worked
// with the mouse and the keyboard in its modal dialog, saved, added to twice with its add
// button and closed with unsaved changes; afterwards the store and the grid say what the
// user did.
#include <QClipboard>
#include <QFileInfo>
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
  // A click behind the text of a text box puts the caret at its end (the End key would
  // move the form to the last account: its key preview takes it).
  static QLineEdit& ClickBehindText(QWidget& w) {
    auto& box = dynamic_cast<QLineEdit&>(w);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
    return box;
  }
  // Chinese text as the input method hands it over: one commit to the focused widget.
  static void Commit(FormDialog& d, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(d.focusWidget(), &commit);
  }
  // What the edit form showed during the user's steps.
  struct Seen {
    QString caption;
    std::string code;         // the code box when the form came up
    std::string after_home;   // editing: the code box after Home
    std::string second_code;  // adding: the code proposed by the add button
    QString question;         // adding: the question when closing with unsaved changes
  };

  // Double-clicks the row of code, appends `more` to the account's name in the form, saves,
  // takes the screenshot "edit-form", presses Home and closes the form.
  Seen EditNameByDoubleClick(const std::string& code, const QString& more) {
    Seen seen;
    WhenFormShown([&](FormDialog& d, QVN_J_RWT::FmBkmAdd& f) {
      seen.caption = d.windowTitle();
      seen.code = f.Txt(0).Text();
      EXPECT_FALSE(W(d, f.Cmd(4)).isEnabled());  // no add button while editing
      QLineEdit& name = ClickBehindText(W(d, f.Txt(1)));
      const QString before = name.text();
      Commit(d, more);
      EXPECT_EQ(name.text(), before + more);
      SaveScreenshot(d, "edit-form");
      Click(W(d, f.Cmd(5)));  // 存盘
      // Home, caught by the key preview, moves the form to the first account.
      QTest::keyClick(d.focusWidget(), Qt::Key_Home);
      seen.after_home = f.Txt(0).Text();
      Click(W(d, f.Cmd(6)));  // 关闭: nothing unsaved, no question
    });
    ClickRow(code, true);
    return seen;
  }

  // Selects the row of parent and adds a sub-account with 新增下级: the proposed code's last
  // two digits typed again as "0a7" (the box refuses the letter), the name first_name;
  // saves, then with the add button a sub-account of it named second_name (saved by the
  // add button's next click); then types into the name and closes, answering No.
  Seen AddSubAccountsTwice(const std::string& parent, const QString& first_name,
                           const QString& second_name) {
    Seen seen;
    WhenFormShown([&](FormDialog& d, QVN_J_RWT::FmBkmAdd& f) {
      seen.caption = d.windowTitle();
      seen.code = f.Txt(0).Text();
      EXPECT_FALSE(W(d, f.Cmd(0)).isEnabled());  // no record moves while adding
      QLineEdit& code = ClickBehindText(W(d, f.Txt(0)));
      QTest::keyClick(&code, Qt::Key_Backspace);
      QTest::keyClick(&code, Qt::Key_Backspace);
      QTest::keyClicks(&code, "0a7");
      Click(W(d, f.Txt(1)));
      Commit(d, first_name);
      Click(W(d, f.Cmd(5)));  // 存盘
      // 增加: the next new account, below the one just saved.
      Click(W(d, f.Cmd(4)));
      seen.second_code = f.Txt(0).Text();
      Click(W(d, f.Txt(1)));
      Commit(d, second_name);
      Click(W(d, f.Cmd(4)));  // saves the changes first, then clears for the next one
      // Unsaved changes, then close: the question is answered No.
      Click(W(d, f.Txt(1)));
      Commit(d, QString::fromUtf8("未存"));
      WhenShown([&](QWidget& w) {
        auto& box = dynamic_cast<QMessageBox&>(w);
        seen.question = box.text();
        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
      });
      Click(W(d, f.Cmd(6)));
    });
    ClickRow(parent);
    ClickTool(Command::FileNewNext);
    return seen;
  }

  // The store and the grid after AddSubAccountsTwice("1002", "招商银行", "一般户").
  void ExpectTheTwoSubAccounts() {
    EXPECT_EQ(NameInStore("100207"), "招商银行");
    EXPECT_EQ(NameInStore("10020701"), "一般户");
    EXPECT_EQ(StoreValue("select 级次 from qvnkjkm where 科目编码='10020701'").ToInt(), 3);
    EXPECT_EQ(StoreValue("select 是否明细 from qvnkjkm where 科目编码='100207'").ToInt(), 0);
    EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目名称 like '%未存%'").ToInt(), 0);
    QTableView& g = Grid(0);
    ASSERT_GE(ViewRowOf(g, "100207"), 0);
    ASSERT_GE(ViewRowOf(g, "10020701"), 0);
    EXPECT_EQ(ViewRowOf(g, "10020701"), ViewRowOf(g, "100207") + 1);
    EXPECT_GT(ViewRowOf(g, "100207"), ViewRowOf(g, "100202"));
  }
  std::string NameInStore(const std::string& code) {
    return StoreValue("select 科目名称 from qvnkjkm where 科目编码='" + code + "'").ToText();
  }
};

TEST_F(HostEditTest, EditByDoubleClickTypeSaveAndClose) {
  ExpandBranch("1002");
  const Seen seen = EditNameByDoubleClick("100201", QString::fromUtf8("北京分行"));
  EXPECT_EQ(seen.caption, QString::fromUtf8("修改"));
  EXPECT_EQ(seen.code, "100201");
  EXPECT_EQ(seen.after_home, "1001");
  EXPECT_EQ(NameInStore("100201"), "工商银行北京分行");
  QTableView& g = Grid(0);
  const int r = ViewRowOf(g, "100201");
  ASSERT_GE(r, 0);
  EXPECT_EQ(g.model()->index(r, 1).data().toString(), QString::fromUtf8("工商银行北京分行"));
}

TEST_F(HostEditTest, AddSubAccountsTwiceThenCloseWithUnsavedChanges) {
  const Seen seen =
      AddSubAccountsTwice("1002", QString::fromUtf8("招商银行"), QString::fromUtf8("一般户"));
  EXPECT_EQ(seen.caption, QString::fromUtf8("新增下级"));
  EXPECT_EQ(seen.code, "100203");
  EXPECT_EQ(seen.second_code, "10020701");
  EXPECT_EQ(seen.question, QString::fromUtf8("数据在关闭之前未保存，是否保存？"));
  ExpectTheTwoSubAccounts();
}

// Regression: a refused code in the code box held the form open, since 关闭, Alt+X and
// Esc moved the focus and so ran the code check again. Each way now asks only about the
// unsaved changes.
TEST_F(HostEditTest, RefusedCodeDoesNotHoldTheFormOpen) {
  using CloseWay = std::function<void(FormDialog&, QVN_J_RWT::FmBkmAdd&)>;
  const std::pair<const char*, CloseWay> ways[] = {
      {"关闭", [](FormDialog& d, QVN_J_RWT::FmBkmAdd& f) { Click(W(d, f.Cmd(6))); }},
      {"Alt+X",
       [](FormDialog& d, QVN_J_RWT::FmBkmAdd&) {
         QTest::keyClick(d.focusWidget(), Qt::Key_X, Qt::AltModifier);
       }},
      {"Esc", [](FormDialog& d,
                 QVN_J_RWT::FmBkmAdd&) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }},
      // close() sends the close event the title bar's close button sends.
      {"the window's close button", [](FormDialog& d, QVN_J_RWT::FmBkmAdd&) { d.close(); }},
  };
  ClickRow("1002");
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    std::vector<QString> boxes;
    bool closed = false;
    const auto answer = [&boxes](QMessageBox::StandardButton button) {
      WhenShown([&boxes, button](QWidget& w) {
        auto& box = dynamic_cast<QMessageBox&>(w);
        boxes.push_back(box.text());
        QAbstractButton* b = box.button(button);
        if (!b) {
          ADD_FAILURE() << "unexpected box: " << box.text().toStdString();
          b = box.buttons().value(0);
        }
        QTest::mouseClick(b, Qt::LeftButton);
      });
    };
    WhenFormShown([&](FormDialog& d, QVN_J_RWT::FmBkmAdd& f) {
      QLineEdit& code = ClickBehindText(W(d, f.Txt(0)));
      QTest::keyClick(&code, Qt::Key_Backspace);
      QTest::keyClicks(&code, "1");  // 100201 is taken
      answer(QMessageBox::Ok);
      Click(W(d, f.Txt(1)));
      EXPECT_TRUE(f.Txt(0).HasFocus());
      answer(QMessageBox::No);
      close(d, f);
      closed = !f.Visible();
    });
    ClickTool(Command::FileNewNext);
    EXPECT_TRUE(closed);
    EXPECT_EQ(boxes,
              (std::vector<QString>{QString::fromUtf8("编码重复（已有科目：100201 工商银行）"),
                                    QString::fromUtf8("数据在关闭之前未保存，是否保存？")}));
  }
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='100203'").ToInt(), 0);
}

// The user's whole sequence of work in one session: switch tabs, expand a branch,
// right-click to disable an account, double-click to edit, type, save, add a sub-account
// twice with the add button (a letter in the code refused), close with unsaved changes
// answering the message box; then the store and the grids say what the user did.
TEST_F(HostEditTest, UsersWholeSequenceOfWork) {
  ClickTab(2);
  EXPECT_EQ(K().SubLb(), "300");
  EXPECT_TRUE(Grid(2).isVisible());
  ClickTab(0);
  ExpandBranch("1002");
  EXPECT_EQ(DisableByRightClick("100202"), QString::fromUtf8("取消使用"));
  const Seen edit = EditNameByDoubleClick("100201", QString::fromUtf8("北京分行"));
  EXPECT_EQ(edit.caption, QString::fromUtf8("修改"));
  const Seen add =
      AddSubAccountsTwice("1002", QString::fromUtf8("招商银行"), QString::fromUtf8("一般户"));
  EXPECT_EQ(add.question, QString::fromUtf8("数据在关闭之前未保存，是否保存？"));
  window->close();

  EXPECT_EQ(StoreValue("select 是否使用 from qvnkjkm where 科目编码='100202'").ToInt(), 0);
  EXPECT_EQ(NameInStore("100201"), "工商银行北京分行");
  ExpectTheTwoSubAccounts();
  EXPECT_EQ(RowColour("100202"), QColor(0xFF, 0xE0, 0xC0));
  EXPECT_EQ(RowColour("100207"), QColor(0xFF, 0xFF, 0xFF));
  QTableView& g = Grid(0);
  EXPECT_EQ(g.model()->index(ViewRowOf(g, "100201"), 1).data().toString(),
            QString::fromUtf8("工商银行北京分行"));
  EXPECT_TRUE(QFileInfo(dir.filePath("selfbb/Kjkm.txt")).exists());
}

// The x inside a text box at which a click puts the caret before character i.
int XOfCharacter(QLineEdit& box, int i) {
  for (int x = 0; x < box.width(); ++x)
    if (box.cursorPositionAt(QPoint(x, box.height() / 2)) >= i) return x;
  return box.width() - 3;
}

void DragInBox(QLineEdit& box, int from, int to) {
  const int y = box.height() / 2;
  QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(XOfCharacter(box, from), y));
  const QPointF end(XOfCharacter(box, to), y);
  QMouseEvent move(QEvent::MouseMove, end, box.mapToGlobal(end), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&box, &move);
  QTest::mouseRelease(&box, Qt::LeftButton, {}, end.toPoint());
}

// Regression: no box had the focus when the form opened (the first keystroke was lost), Tab
// put the caret before the proposed code (typing a code prepended it), and neither keys nor
// the mouse selected any text.
TEST_F(HostEditTest, TextBoxesSelectCopyAndPasteAndTheFormOpensOnTheCode) {
  ClickRow("1002");
  std::string proposed;
  WhenFormShown([&](FormDialog& d, QVN_J_RWT::FmBkmAdd& f) {
    auto& code = dynamic_cast<QLineEdit&>(W(d, f.Txt(0)));
    auto& name = dynamic_cast<QLineEdit&>(W(d, f.Txt(1)));
    proposed = f.Txt(0).Text();
    EXPECT_EQ(d.focusWidget(), &code);
    EXPECT_EQ(code.selectedText().toStdString(), proposed);
    QTest::keyClicks(d.focusWidget(), "100299");  // replaces the proposed code
    EXPECT_EQ(f.Txt(0).Text(), "100299");
    QTest::keyClick(&code, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(code.selectedText(), "100299");
    QTest::keyClick(&code, Qt::Key_End);
    QTest::keyClick(&code, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&code, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(code.selectedText(), "99");
    EXPECT_EQ(code.cursorPosition(), 4);
    QTest::keyClick(&code, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "99");
    QTest::keyClick(&code, Qt::Key_Tab);
    EXPECT_EQ(d.focusWidget(), &name);
    Commit(d, QString::fromUtf8("招商银行 一般户"));
    QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Txt(1).Text(), "招商银行 一般户99");
    QTest::keyClick(&name, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(code.selectedText(), "100299");  // Tab into a box selects its text
    QTest::keyClick(&code, Qt::Key_Tab);
    EXPECT_EQ(name.selectedText(), QString::fromUtf8("招商银行 一般户99"));
    EXPECT_FALSE(code.hasSelectedText());  // shown in the focused box only
    QTest::mouseDClick(&name, Qt::LeftButton, {}, QPoint(XOfCharacter(name, 1), name.height() / 2));
    EXPECT_EQ(name.selectedText(), QString::fromUtf8("招商银行"));
    DragInBox(name, 5, 8);
    EXPECT_EQ(name.selectedText(), QString::fromUtf8("一般户"));
    EXPECT_EQ(f.Txt(1).SelText(), "一般户");
    SaveScreenshot(d, "edit-form-selection");
    QTest::keyClick(&name, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.Txt(1).Text(), "招商银行 99");
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("一般户"));
    WhenShown([](QWidget& w) {
      QTest::mouseClick(dynamic_cast<QMessageBox&>(w).button(QMessageBox::No), Qt::LeftButton);
    });
    QTest::keyClick(d.focusWidget(), Qt::Key_Escape);
  });
  ClickTool(Command::FileNewNext);
  EXPECT_FALSE(proposed.empty());
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='100299'").ToInt(), 0);
}

}  // namespace
}  // namespace qt_test
