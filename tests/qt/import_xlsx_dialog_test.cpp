// 账套 → 导入… on a workbook, through real Qt events: the file chooser offers XLSX, and the
// rejected rows of a workbook are listed with their sheet.
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "apps/chart/chart_export.h"
#include "apps/kjkm-host/chart_menu.h"
#include "apps/kjkm-host/import_dialog.h"
#include "host_fixture.h"

namespace qt_test {
namespace {

using kjkm_host::ChartMenu;

class ImportXlsxDialogTest : public HostTest {};

// The store's own export imported back: every row is a duplicate, named by its sheet.
TEST_F(ImportXlsxDialogTest, TheChooserOffersXlsxAndRejectedRowsNameTheirSheet) {
  const std::string xlsx = dir.path().toStdString() + "/chart.xlsx";
  ASSERT_EQ(chart::ExportChart(*store.database, xlsx), "");
  const platform::Value before = StoreValue("select count(*) from qvnkjkm");
  AnswerFiles(QString::fromStdString(xlsx));
  ChooseMenuItem("chart-menu", window->Chart().Action(ChartMenu::Item::Import));
  auto* d = dynamic_cast<kjkm_host::ImportDialog*>(QApplication::activeModalWidget());
  ASSERT_NE(d, nullptr);
  QTest::mouseClick(d->findChildren<QPushButton*>().at(0), Qt::LeftButton);  // 浏览…
  ASSERT_EQ(asked_files.size(), 1);
  EXPECT_TRUE(asked_files[0].contains("*.xlsx")) << asked_files[0].toStdString();
  EXPECT_EQ(d->FileEdit().text(), QString::fromStdString(xlsx));
  QTest::mouseClick(&d->ImportButton(), Qt::LeftButton);
  const QTableWidget& t = d->Rejected();
  ASSERT_GT(t.rowCount(), 1);
  EXPECT_EQ(t.item(0, 0)->text(), QString::fromUtf8("资产类!2"));
  EXPECT_EQ(t.item(0, 1)->text(), QString::fromUtf8("科目编码"));
  EXPECT_EQ(t.item(0, 2)->text(), QString::fromUtf8("1001"));
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm"), before);
  d->reject();
}

}  // namespace
}  // namespace qt_test
