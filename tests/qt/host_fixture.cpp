/*
 * Drives a real host window with synthetic mouse events and reads the outcome back from the model
 * or the store. Construction opens the store and then the window. Grid helpers take the grid of
 * the current tab and turn an account code into a view row, so the right tab must be showing
 * first. Helpers that end in a popup menu register its handler with WhenShown before making the
 * click that opens it.
 */
#include "host_fixture.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "grid_view.h"
#include "host/Database.h"
#include "platform/qt/mirror_registry.h"
#include "qt_app.h"

namespace qt_test {

HostTest::HostTest() : HostTest(std::string()) {}

HostTest::HostTest(const std::string& store_name) {
  Services();
  const std::string name = store_name.empty() ? dir.path().toStdString() + "/store.db" : store_name;
  store = kjkm_host::OpenStore(name, kjkm_host::MissingStore::CreateDemo);
  EXPECT_EQ(store.error, "");
  OpenWindow();
}

// A second call builds the new window before the assignment destroys the old one, so both exist
// briefly on the same store. Pending events run before returning, so tests start from a window
// that has been shown.
void HostTest::OpenWindow(bool own_size) {
  const std::string folder = dir.path().toStdString();
  window = std::make_unique<kjkm_host::HostWindow>(
      kjkm_host::MakeSystemObject(store.database, "4222", folder), "4222", folder + "/report.rtf");
  if (!own_size) window->resize(900, 640);
  window->show();
  QApplication::processEvents();
}

// The window goes first, while every other member is still alive: asked_files is declared after
// window and would otherwise be destroyed before it, though the chooser from AnswerFiles appends
// to it.
HostTest::~HostTest() { window.reset(); }

void HostTest::ChooseMenuItem(const char* menu_name, QAction& item) {
  // Holds item by reference, so the action must live until the menu has been shown and clicked.
  WhenShown([&item](QWidget& w) {
    auto& menu = dynamic_cast<QMenu&>(w);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&item).center());
  });
  QMenuBar* bar = window->menuBar();
  QMenu* menu = bar->findChild<QMenu*>(menu_name);
  ASSERT_NE(menu, nullptr) << menu_name;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QApplication::processEvents();
}

void HostTest::AnswerFiles(const QString& file) {
  // The answer is captured by value because the chooser runs later, after the caller's string may
  // be gone.
  window->Chart().SetFileChooser(
      [this, file](QWidget*, const QString& caption, const QString& filter, bool) {
        asked_files << caption + "|" + filter;
        return file;
      });
}

QTableView& HostTest::Grid(int i) {
  auto* v = dynamic_cast<QTableView*>(window->ControlWidget().Mirror().WidgetOf(K().VS(i)));
  EXPECT_NE(v, nullptr);
  return *v;
}

QTabWidget& HostTest::Tabs() {
  auto* t = dynamic_cast<QTabWidget*>(window->ControlWidget().Mirror().WidgetOf(K().XTab));
  EXPECT_NE(t, nullptr);
  return *t;
}

void HostTest::ClickTab(int i) {
  QTabBar* bar = Tabs().tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

void HostTest::ClickRow(const std::string& code, bool twice) {
  QTableView& g = Grid(K().XTab.CurrTab());
  const int r = ViewRowOf(g, code);
  // The row is negative when the code is not in view, for instance 100201 while 1002 is closed.
  // The assert leaves only this helper; the test itself runs on.
  ASSERT_GE(r, 0) << code;
  if (twice) {
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, r, 1));
  } else {
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, r, 1));
  }
}

void HostTest::ExpandBranch(const std::string& code) {
  QTableView& g = Grid(K().XTab.CurrTab());
  const int r = ViewRowOf(g, code);
  ASSERT_GE(r, 0) << code;
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, ButtonCentre(g, r));
}

QString HostTest::DisableByRightClick(const std::string& code) {
  QString item;
  // Clicks the menu's first action whatever it says; the caption is returned so that the test can
  // check it, and stays empty if no menu appears.
  WhenShown([&](QWidget& w) {
    auto& menu = dynamic_cast<QMenu&>(w);
    QAction* a = menu.actions().value(0);
    ASSERT_NE(a, nullptr);
    item = a->text();
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(a).center());
  });
  ClickRow(code);
  QTableView& g = Grid(K().XTab.CurrTab());
  QTest::mouseClick(g.viewport(), Qt::RightButton, {}, CellCentre(g, ViewRowOf(g, code), 1));
  return item;
}

void HostTest::ClickTool(kjkm_host::Command c) {
  QToolBar* bar = window->findChild<QToolBar*>("commands");
  ASSERT_NE(bar, nullptr);
  QWidget* button = bar->widgetForAction(&window->Action(c));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

QColor HostTest::RowColour(const std::string& code) {
  QTableView& g = Grid(K().XTab.CurrTab());
  return g.model()->index(ViewRowOf(g, code), 1).data(Qt::BackgroundRole).value<QColor>();
}

platform::Value HostTest::StoreValue(const std::string& sql) {
  return store.database->CreateCommand(sql, 1).ExecuteScalar();
}

std::string HostTest::SaveScreenshot(QWidget& w, const std::string& name) {
  QDir().mkpath(KJKM_BINARY_DIR "/screenshots");
  const std::string path = std::string(KJKM_BINARY_DIR "/screenshots/") + name + ".png";
  // Brings the widgets up to date and runs pending events before the grab.
  platform::qt::RefreshAllMirrors();
  QApplication::processEvents();
  EXPECT_TRUE(w.grab().save(QString::fromStdString(path))) << path;
  return path;
}

}  // namespace qt_test
