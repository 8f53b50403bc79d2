// Every command of the main window from the keyboard, through real key events: switching
// tabs, Tab through the control with the focus shown, the popup by the menu key and
// Shift+F10, 取消使用 from the 科目 menu with a question before a bulk disable, and Alt
// letters unique in each menu and dialog.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <set>

#include "apps/kjkm-host/import_dialog.h"
#include "apps/kjkm-host/new_store_dialog.h"
#include "grid_view.h"
#include "host_fixture.h"
#include "platform/files.h"
#include "qt_app.h"

namespace qt_test {
namespace {

class WindowKeysTest : public HostTest {
 protected:
  QWidget& KeyTarget() {
    QWidget* w = TopWindow() ? TopWindow() : window.get();
    return w->focusWidget() ? *w->focusWidget() : *w;
  }
  void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(&KeyTarget(), static_cast<Qt::Key>(key), mods);
  }
  // The window gets its activation back once a modal window has closed.
  void BackToWindow() {
    window->activateWindow();
    QApplication::processEvents();
  }
  int Tab() const { return window->Control().XTab.CurrTab(); }
  std::string CurrentCode() {
    platform::VSFlexGrid& g = K().VS(K().XTab.CurrTab());
    return g.TextMatrix(g.Row(), 0);
  }

  // Chooses the first item of the next popup menu by keys, keeping its caption and where
  // it opened.
  static void ChooseFromPopup(QString& item, QPoint& at) {
    WhenShown([&item, &at](QWidget& w) {
      auto* menu = qobject_cast<QMenu*>(&w);
      if (!menu) {
        ADD_FAILURE() << "no popup menu";
        CloseModal(w);
        return;
      }
      item = menu->actions().value(0)->text();
      at = menu->pos();
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
  }
  int InUse(const std::string& code) {
    return StoreValue("select 是否使用 from qvnkjkm where 科目编码='" + code + "'").ToInt();
  }
};

TEST_F(WindowKeysTest, CtrlTabCtrlPageKeysAndAltDigitsSwitchTabs) {
  struct Step {
    int key;
    Qt::KeyboardModifiers mods;
    int tab;  // shown after the key
  } steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, 1},
      {Qt::Key_PageDown, Qt::ControlModifier, 2},
      {Qt::Key_PageUp, Qt::ControlModifier, 1},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 4},  // round to the last
      {Qt::Key_Tab, Qt::ControlModifier, 0},
      {Qt::Key_3, Qt::AltModifier, 2},
      {Qt::Key_1, Qt::AltModifier, 0},
  };
  for (const Step& s : steps) {
    Press(s.key, s.mods);
    EXPECT_EQ(Tab(), s.tab) << s.key;
    EXPECT_EQ(Tabs().currentIndex(), s.tab) << s.key;
    EXPECT_TRUE(Grid(s.tab).isVisible()) << s.key;
    EXPECT_EQ(QApplication::focusWidget(), &Grid(s.tab)) << s.key;  // keys go on to the grid
  }
}

TEST_F(WindowKeysTest, TabWalksTheControlWithTheFocusShown) {
  QWidget* chk = window->ControlWidget().Mirror().WidgetOf(K().Chk);
  ASSERT_EQ(QApplication::focusWidget(), &Grid(0));
  std::set<QWidget*> visited;
  for (int i = 0; i < 3 && !visited.contains(chk); ++i) {
    Press(Qt::Key_Tab);
    visited.insert(QApplication::focusWidget());
  }
  ASSERT_TRUE(visited.contains(chk));
  EXPECT_EQ(QApplication::focusWidget(), chk);
  EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));  // the style marks it
  Press(Qt::Key_Space);  // unticks: the disabled account goes at once
  EXPECT_EQ(K().Chk.Value(), platform::vbUnchecked);
  EXPECT_LT(ViewRowOf(Grid(0), "1012"), 0);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_NE(QApplication::focusWidget(), chk);
  for (int i = 0; i < 3 && QApplication::focusWidget() != &Grid(0); ++i) Press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &Grid(0));
}

TEST_F(WindowKeysTest, MenuKeyAndShiftF10OpenThePopupBelowTheCurrentRow) {
  QTest::keyClicks(&KeyTarget(), "1122");  // digits jump to the code
  const std::string code = CurrentCode();
  ASSERT_EQ(code, "1122");
  ASSERT_EQ(InUse(code), 1);
  QString item;
  QPoint at;
  ChooseFromPopup(item, at);
  Press(Qt::Key_Menu);
  EXPECT_EQ(item, QString::fromUtf8("取消使用"));
  EXPECT_EQ(InUse(code), 0);
  QTableView& g = Grid(0);
  const QRect row = g.visualRect(g.currentIndex());
  EXPECT_EQ(at, g.viewport()->mapToGlobal(row.bottomLeft()));
  BackToWindow();
  ChooseFromPopup(item, at);
  Press(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(item, QString::fromUtf8("允许使用"));
  EXPECT_EQ(InUse(code), 1);
}

// 2211 应付职工薪酬 has two sub-accounts: disabling it asks first, by the popup and by
// the 科目 menu alike; No leaves it in use.
TEST_F(WindowKeysTest, DisablingAnAccountWithSubAccountsAsksFirst) {
  Press(Qt::Key_Tab, Qt::ControlModifier);
  ClickRow("2211");
  QString item, question;
  QPoint at;
  ChooseFromPopup(item, at);
  AnswerBox(question, QMessageBox::No);
  Press(Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(question, QString::fromUtf8("是否取消使用当前及其下级科目：2211 应付职工薪酬（共 2 "
                                        "个下级科目）"));
  EXPECT_EQ(InUse("2211"), 1);
  BackToWindow();
  // Alt+K opens the 科目 menu, U its 取消使用 entry.
  question.clear();
  WhenShown([&question](QWidget& w) {
    if (!qobject_cast<QMenu*>(&w)) return CloseModal(w);
    AnswerBox(question, QMessageBox::Yes);
    QTest::keyClick(&w, Qt::Key_U);
  });
  EXPECT_EQ(window->Use().Action().text(), QString::fromUtf8("取消使用(&U)"));
  Press(Qt::Key_K, Qt::AltModifier);  // the menu bar opens the menu without waiting
  EXPECT_TRUE(QTest::qWaitFor([&] { return !question.isEmpty(); }, 5000));
  EXPECT_EQ(InUse("2211"), 0);
  EXPECT_EQ(InUse("221101"), 0);
  window->Use().Sync();
  EXPECT_EQ(window->Use().Action().text(), QString::fromUtf8("允许使用(&U)"));
}

// After the edit form closes, the window has the keyboard again: its shortcuts work.
TEST_F(WindowKeysTest, ClosingTheEditFormGivesTheKeysBackToTheWindow) {
  QTest::keyClicks(&KeyTarget(), "1122");
  bool shown = false;
  WhenShown([&](QWidget& w) {
    shown = w.windowTitle() == QString::fromUtf8("修改");
    Press(Qt::Key_Escape);  // nothing changed: closes without a question
  });
  Press(Qt::Key_Return);
  ASSERT_TRUE(shown);
  QApplication::processEvents();  // the activation arrives through the event loop
  EXPECT_TRUE(window->isActiveWindow());
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Tab(), 1);
}

// Delete on an account with sub-accounts: the question gives their number.
TEST_F(WindowKeysTest, TheDeleteQuestionCountsTheSubAccounts) {
  Press(Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClicks(&KeyTarget(), "2211");
  QString question;
  AnswerBox(question, QMessageBox::No);
  Press(Qt::Key_Delete);
  EXPECT_EQ(question,
            QString::fromUtf8("是否删除当前及其下级科目：2211 应付职工薪酬（共 2 个下级科目）"));
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码 like '2211%'").ToInt(), 3);
}

// The letters of a set of captions: each has one, none twice.
void ExpectUniqueAltLetters(const QStringList& captions, const std::string& where) {
  std::set<QKeySequence> seen;
  for (const QString& c : captions) {
    const QKeySequence key = QKeySequence::mnemonic(c);
    EXPECT_FALSE(key.isEmpty()) << where << ": " << c.toStdString();
    EXPECT_TRUE(seen.insert(key).second || key.isEmpty()) << where << ": " << c.toStdString();
  }
}

TEST_F(WindowKeysTest, MenusAndDialogsHaveUniqueAltLetters) {
  QStringList titles;
  for (QAction* m : window->menuBar()->actions()) {
    titles << m->text();
    QStringList items;
    for (QAction* a : m->menu()->actions())
      if (!a->isSeparator()) items << a->text();
    ExpectUniqueAltLetters(items, m->text().toStdString());
  }
  ExpectUniqueAltLetters(titles, "menu bar");
  auto dialog_captions = [](QDialog& d) {
    QStringList captions;
    for (QLabel* l : d.findChildren<QLabel*>())
      if (l->buddy()) captions << l->text();
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
      if (!b->text().isEmpty()) captions << b->text();  // not the table's corner button
    return captions;
  };
  kjkm_host::ImportDialog import(window.get(), store.database, {}, {});
  ExpectUniqueAltLetters(dialog_captions(import), "导入");
  kjkm_host::NewStoreDialog new_store(window.get(), {});
  ExpectUniqueAltLetters(dialog_captions(new_store), "新建账套");
}

TEST_F(WindowKeysTest, EnterInTheImportFileFieldImports) {
  const std::string csv = dir.path().toStdString() + "/one.csv";
  platform::WriteFileReplacing(csv, "科目编码,科目名称,科目类别\n1999,新科目,流动资产\n");
  int chooser_calls = 0;
  kjkm_host::ImportDialog d(window.get(), store.database,
                            [&](QWidget*, const QString&, const QString&, bool) {
                              ++chooser_calls;
                              return QString();
                            },
                            {});
  d.show();
  d.activateWindow();
  d.FileEdit().setFocus();
  QApplication::processEvents();
  QTest::keyClicks(&d.FileEdit(), QString::fromStdString(csv));
  QTest::keyClick(&d.FileEdit(), Qt::Key_Return);
  EXPECT_EQ(chooser_calls, 0);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.Summary().text().contains(QString::fromUtf8("已导入")))
      << d.Summary().text().toStdString();
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='1999'").ToInt(), 1);
}

}  // namespace
}  // namespace qt_test
