// What a user sees of the desktop host beyond the trees: the grid's selection in the
// control's colours, message boxes with Chinese buttons, codes that fit their column at
// every depth, and a main window that opens at a useful size or as it was left.
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "grid_view.h"
#include "host_fixture.h"
#include "platform/qt/grid_mirror.h"
#include "platform/qt/grid_model.h"
#include "platform/qt/mirror_registry.h"
#include "platform/qt/qt_convert.h"
#include "qt_app.h"

namespace qt_test {
namespace {

using kjkm_host::Command;

TEST_F(HostTest, SelectionShowsInTheControlsColours) {
  ClickRow("1122");
  QTableView& g = Grid(0);
  const std::string path = SaveScreenshot(*window, "grid-selection");
  const QImage shot(QString::fromStdString(path));
  const QColor wanted =
      platform::qt::ToQColor(static_cast<long>(K().VS(0).BackColorSel()), QApplication::palette());
  ASSERT_NE(wanted, QApplication::palette().color(QPalette::Highlight));
  // An empty cell of the selected row (助记词) and the outline cell left of the code.
  const int r = ViewRowOf(g, "1122");
  for (const QPoint& in_view :
       {CellCentre(g, r, 2), g.visualRect(g.model()->index(r, 0)).topLeft() + QPoint(3, 3)}) {
    const QPoint p = g.viewport()->mapTo(window.get(), in_view) * window->devicePixelRatio();
    EXPECT_EQ(shot.pixelColor(p), wanted) << in_view.x() << "," << in_view.y();
  }
}

TEST_F(HostTest, MessageBoxButtonsAreChinese) {
  QString yes, no;
  WhenShown([&](QWidget& w) {
    auto* box = qobject_cast<QMessageBox*>(&w);
    if (!box || !box->button(QMessageBox::Yes) || !box->button(QMessageBox::No)) {
      ADD_FAILURE() << "no Yes/No question";
      CloseModal(w);
      return;
    }
    yes = box->button(QMessageBox::Yes)->text();
    no = box->button(QMessageBox::No)->text();
    SaveScreenshot(*box, "question-box");
    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
  });
  ClickRow("1122");
  ClickTool(Command::FileDelete);
  EXPECT_TRUE(yes.startsWith(QString::fromUtf8("是"))) << yes.toStdString();
  EXPECT_TRUE(no.startsWith(QString::fromUtf8("否"))) << no.toStdString();
}

TEST_F(HostTest, DeepCodesFitTheirColumn) {
  // Two more levels below 22210102: the fifth is the deepest the rule 4222 has.
  for (const char* sub : {"01", "0101"}) {
    const std::string sql =
        "insert into qvnkjkm (科目ID, 科目编码, 科目名称, 科目类别ID, 级次) select "
        "(select max(科目ID) + 1 from qvnkjkm), 科目编码 || '" +
        std::string(sub) + "', '第五级明细', 科目类别ID, 级次 + " +
        std::to_string(std::strlen(sub) / 2) + " from qvnkjkm where 科目编码 = '22210102'";
    ASSERT_EQ(store.database->CreateCommand(sql, 1).Execute(), 1) << sql;
  }
  ClickTool(Command::Refresh);
  ClickTab(1);
  K().VS(1).Outline(-1);
  platform::qt::RefreshAllMirrors();
  QTableView& g = Grid(1);
  int deepest = 0;
  for (int r = 0; r < g.model()->rowCount(); ++r) {
    const QModelIndex i = g.model()->index(r, 0);
    const QVariant font = i.data(Qt::FontRole);
    const QFontMetrics fm(font.isValid() ? font.value<QFont>() : g.font());
    const int level = i.data(platform::qt::kOutlineLevelRole).toInt();
    deepest = std::max(deepest, level);
    const int needed =
        (level + 1) * platform::qt::kOutlineIndent + fm.horizontalAdvance(i.data().toString());
    EXPECT_LE(needed, g.columnWidth(0)) << i.data().toString().toStdString();
  }
  EXPECT_EQ(deepest, 4);
  SaveScreenshot(*window, "deep-codes");
}

TEST_F(HostTest, WindowOpensAtAUsefulSizeThenAsItWasLeft) {
  window.reset();  // not closed: nothing was saved
  OpenWindow(true);
  EXPECT_EQ(window->size(), QSize(1024, 720));
  window->resize(800, 600);
  window->close();
  window.reset();
  OpenWindow(true);
  EXPECT_EQ(window->size(), QSize(800, 600));
  window.reset();
  // A stored size that no window can have is outside data: the default size instead.
  const QString status = dir.filePath("selfbb/Kjkm.txt");
  for (const char* bad :
       {"Width=99999999\nHeight=600\n", "Width=800\nHeight=-5\n", "Width=abc\nHeight=600\n"}) {
    QFile f(status);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("[Window]\n") + bad);
    f.close();
    OpenWindow(true);
    EXPECT_EQ(window->size(), QSize(1024, 720)) << bad;
    window.reset();
  }
  OpenWindow();
}

}  // namespace
}  // namespace qt_test
