// The desktop host as a user works with it, through real Qt events on the offscreen
// platform; afterwards the store and the grids say what the user did.
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "grid_view.h"
#include "host_fixture.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "qt_app.h"

namespace qt_test {
namespace {

using kjkm_host::Command;

TEST_F(HostTest, StartShowsTheFiveTabsAndTheCollapsedTrees) {
  EXPECT_EQ(Tabs().count(), 5);
  EXPECT_EQ(Tabs().tabText(4), QString::fromUtf8("损益类(&5)"));  // Alt+5
  const auto codes = ShownTexts(Grid(0));
  ASSERT_FALSE(codes.empty());
  for (const auto& c : codes) EXPECT_EQ(c.size(), 4u) << c;  // only level 1 shows
  EXPECT_TRUE(Grid(0).isVisible());
  EXPECT_FALSE(Grid(1).isVisible());
  EXPECT_EQ(Grid(0).model()->headerData(0, Qt::Horizontal).toString(),
            QString::fromUtf8("科目编码"));
  EXPECT_TRUE(Grid(0).isColumnHidden(8));
  EXPECT_EQ(RowColour("1001"), QColor(0xF0, 0xFF, 0xFF));  // system
  EXPECT_EQ(RowColour("1012"), QColor(0xFF, 0xE0, 0xC0));  // disabled
}

TEST_F(HostTest, TabsBranchesPopupMenuDeleteAndClose) {
  // Switch tabs.
  ClickTab(1);
  EXPECT_EQ(K().XTab.CurrTab(), 1);
  EXPECT_EQ(K().SubLb(), "200");
  EXPECT_TRUE(Grid(1).isVisible());
  EXPECT_FALSE(Grid(0).isVisible());
  ClickTab(0);
  QTableView& g = Grid(0);

  // Expand a branch.
  ASSERT_LT(ViewRowOf(g, "100201"), 0);
  ExpandBranch("1002");
  ASSERT_GE(ViewRowOf(g, "100201"), 0);

  // Right-click to disable an account.
  EXPECT_EQ(DisableByRightClick("100201"), QString::fromUtf8("取消使用"));
  EXPECT_EQ(StoreValue("select 是否使用 from qvnkjkm where 科目编码='100201'").ToInt(), 0);
  EXPECT_EQ(RowColour("100201"), QColor(0xFF, 0xE0, 0xC0));

  // A system account cannot be deleted: the notice comes as an information box.
  QString notice;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  WhenShown([&](QWidget& w) {
    auto& box = dynamic_cast<QMessageBox&>(w);
    notice = box.text();
    icon = box.icon();
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
  });
  ClickRow("1001");
  ClickTool(Command::FileDelete);
  EXPECT_EQ(notice, QString::fromUtf8("系统科目不能删除！"));
  EXPECT_EQ(icon, QMessageBox::Information);

  // Delete an account, answering the question with Yes.
  WhenShown([](QWidget& w) {
    auto& box = dynamic_cast<QMessageBox&>(w);
    QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
  });
  ClickRow("100202");
  ClickTool(Command::FileDelete);
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='100202'").ToInt(), 0);
  EXPECT_LT(ViewRowOf(g, "100202"), 0);

  // Hide disabled accounts, reload from the tool bar: the disabled account is gone.
  QTest::mouseClick(window->ControlWidget().Mirror().WidgetOf(K().Chk), Qt::LeftButton);
  ClickTool(Command::Refresh);
  EXPECT_LT(ViewRowOf(Grid(0), "1012"), 0);

  // Closing saves the control's status file.
  window->close();
  EXPECT_TRUE(QFileInfo(dir.filePath("selfbb/Kjkm.txt")).exists());
}

TEST_F(HostTest, MessagesGoToTheStatusBarAndErrorsToMessageBoxesByLevel) {
  K().Message.Raise("正在加载数据");
  EXPECT_EQ(window->StatusText(), QString::fromUtf8("正在加载数据"));
  K().Message.Raise("");
  EXPECT_TRUE(window->StatusText().isEmpty());
  struct Case {
    int level;
    QMessageBox::Icon icon;
  } cases[] = {{2, QMessageBox::Information}, {8, QMessageBox::Critical}};
  for (const auto& c : cases) {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenShown([&](QWidget& w) {
      auto& box = dynamic_cast<QMessageBox&>(w);
      text = box.text();
      title = box.windowTitle();
      icon = box.icon();
      QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    K().ErrMessage.Raise("刷新数据时出错：磁盘已满", c.level, "QVN_RWT");
    EXPECT_EQ(text, QString::fromUtf8("刷新数据时出错：磁盘已满")) << c.level;
    EXPECT_EQ(title, "QVN_RWT") << c.level;
    EXPECT_EQ(icon, c.icon) << c.level;
  }
}

// The check box acts at once: unticked, the disabled account leaves the view; ticked, it
// comes back; the account the user is on stays current and its branch open.
TEST_F(HostTest, TheCheckBoxShowsOrHidesTheDisabledAccountsAtOnce) {
  QTableView& g = Grid(0);
  ExpandBranch("1002");
  ClickRow("100202");
  QWidget* chk = window->ControlWidget().Mirror().WidgetOf(K().Chk);
  ASSERT_GE(ViewRowOf(g, "1012"), 0);
  QTest::mouseClick(chk, Qt::LeftButton);
  EXPECT_LT(ViewRowOf(g, "1012"), 0);
  QTest::mouseClick(chk, Qt::LeftButton);
  EXPECT_GE(ViewRowOf(g, "1012"), 0);
  EXPECT_GE(ViewRowOf(g, "100202"), 0);
  const QModelIndexList selected = g.selectionModel()->selectedRows(0);
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].data().toString(), "100202");
}

TEST_F(HostTest, TheCheckBoxStateOutlivesClosingAndStartingAgain) {
  ASSERT_GE(ViewRowOf(Grid(0), "1012"), 0);  // disabled accounts show at first start
  QTest::mouseClick(window->ControlWidget().Mirror().WidgetOf(K().Chk), Qt::LeftButton);
  window->close();  // DoSaveFormStatus, Clear
  window.reset();
  OpenWindow();  // Init, DoGetFormStatus, Refresh
  EXPECT_EQ(K().Chk.Value(), platform::vbUnchecked);
  EXPECT_LT(ViewRowOf(Grid(0), "1012"), 0);
}

TEST_F(HostTest, ReportCommandWritesTheReportAndOpensIt) {
  auto registry = std::make_shared<platform::MemoryRegistry>();
  registry->Set(platform::kHkeyClassesRoot,
                "CLSID\\{00020906-0000-0000-C000-000000000046}\\LocalServer32", "",
                "/opt/office/writer");
  auto starter = std::make_shared<platform::RecordingStarter>();
  platform::ScopedRegistry use_registry(registry);
  platform::ScopedProgramStarter use_starter(starter);
  const std::string file = dir.filePath("report.rtf").toStdString();
  AnswerFiles(QString::fromStdString(file));
  ClickTool(Command::Report);
  EXPECT_EQ(asked_files, QStringList(QString::fromUtf8("科目表报表|RTF (*.rtf)")));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(file)).size() > 0);
  EXPECT_EQ(window->StatusText(), QString::fromUtf8("报表已写入 ") + QString::fromStdString(file));
  ASSERT_EQ(starter->calls.size(), 1u);
  EXPECT_EQ(starter->calls[0].arguments.back(), file);
}

TEST_F(HostTest, ScreenshotOfTheMainWindow) {
  ExpandBranch("1002");
  const std::string path = SaveScreenshot(*window, "main-window");
  const QImage shot(QString::fromStdString(path));
  EXPECT_EQ(shot.size(), window->size() * window->devicePixelRatio());
  // The legend's disabled swatch is painted in its colour.
  QWidget* swatch = window->ControlWidget().Mirror().WidgetOf(K().Shp(1));
  const QPoint p = swatch->mapTo(window.get(), swatch->rect().center());
  EXPECT_EQ(shot.pixelColor(p), QColor(0xFF, 0xE0, 0xC0));
}

}  // namespace
}  // namespace qt_test
