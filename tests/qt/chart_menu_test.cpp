// The host's 账套 menu through real Qt events: a new store from a template opened in the
// window, export, and import with its result dialog (a screenshot of it is saved), and the
// code rule written into a store made before stores kept it.
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "apps/chart/store_firm.h"
#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/import_dialog.h"
#include "apps/kjkm-host/log_dialog.h"
#include "apps/kjkm-host/new_store_dialog.h"
#include "apps/kjkm-host/rule_dialog.h"
#include "apps/kjkm-host/store_info_dialog.h"
#include "grid_view.h"
#include "host/Database.h"
#include "host_fixture.h"
#include "platform/MousePointer.h"
#include "platform/files.h"
#include "qt_app.h"
#include "rtf/render/rtf_text.h"
#include "support/read_only_folder.h"
#include "xlsx_cells.h"

namespace qt_test {
namespace {

using kjkm_host::ChartMenu;

// Types text of any script into a widget, a key event per character (QTest::keyClicks
// takes ASCII only).
void TypeText(QWidget& w, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&w, &release);
  }
}

class ChartMenuTest : public HostTest {
 protected:
  ChartMenuTest() {
    window->Chart().SetFileChooser([this](QWidget*, const QString&, const QString&, bool save) {
      ++chooser_calls;
      chosen_save = save;
      return chosen;
    });
  }

  // Opens the 账套 menu on the menu bar with the mouse and clicks item in it.
  void ChooseItem(ChartMenu::Item item) {
    ChooseMenuItem("chart-menu", window->Chart().Action(item));
  }

  template <class Dialog>
  Dialog* OpenDialog(ChartMenu::Item item) {
    ChooseItem(item);
    // Looked up after ChooseItem has returned, so this relies on the dialog being opened without
    // blocking the click. The check is an EXPECT because ASSERT needs a void function; callers
    // assert on the returned pointer themselves.
    auto* d = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
    EXPECT_NE(d, nullptr);
    return d;
  }

  std::string File(const std::string& name) { return dir.path().toStdString() + "/" + name; }

  // Imports two good rows, 1999 新科目 and its sub-account 199901 下级, through 账套 → 导入…
  // with the file name typed; the dialog stays open.
  kjkm_host::ImportDialog* ImportGoodFile() {
    const std::string csv = File("good.csv");
    platform::WriteFileReplacing(
        csv, "科目编码,科目名称,科目类别\n1999,新科目,流动资产\n199901,下级,\n");
    auto* d = OpenDialog<kjkm_host::ImportDialog>(ChartMenu::Item::Import);
    if (!d) return nullptr;
    QTest::keyClicks(&d->FileEdit(), QString::fromStdString(csv));
    QTest::mouseClick(&d->ImportButton(), Qt::LeftButton);
    return d;
  }

  QString chosen;
  bool chosen_save = false;
  int chooser_calls = 0;
};

TEST_F(ChartMenuTest, ImportResultDialogListsEveryRejectedRowAndWritesNothing) {
  const std::string csv = File("bad.csv");
  platform::WriteFileReplacing(csv,
                               "科目编码,科目名称,科目类别\n"
                               "1999,新科目,流动资产\n"
                               "100,短编码,流动资产\n"
                               "888801,没有上级,\n"
                               "1998,,流动资产\n"
                               "1997,换标题,流动\x1B]0;title\x07资产\n" +
                                   std::string(5000, '1') + ",长编码,流动资产\n");
  const platform::Value before = StoreValue("select count(*) from qvnkjkm");
  auto* d = OpenDialog<kjkm_host::ImportDialog>(ChartMenu::Item::Import);
  ASSERT_NE(d, nullptr);
  chosen = QString::fromStdString(csv);
  QTest::mouseClick(d->findChildren<QPushButton*>().at(0), Qt::LeftButton);  // 浏览…
  EXPECT_EQ(chooser_calls, 1);
  EXPECT_FALSE(chosen_save);
  EXPECT_EQ(d->FileEdit().text(), chosen);
  QTest::mouseClick(&d->ImportButton(), Qt::LeftButton);
  QTableWidget& t = d->Rejected();
  ASSERT_EQ(t.rowCount(), 5);
  // Values shown shortened, a control character as '?'.
  const std::string long_code = std::string(24, '1') + "…";
  const char* want[5][4] = {{"3", "科目编码", "100", "编码长度不对"},
                            {"4", "科目编码", "888801", "找不到它的上级编码"},
                            {"5", "科目名称", "", "科目名称为空！"},
                            {"6", "科目类别", "流动?]0;title?资产", "含有控制字符"},
                            {"7", "科目编码", long_code.c_str(), "本软件仅支持五级编码"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t.item(r, c)->text(), QString::fromUtf8(want[r][c]));
  EXPECT_TRUE(d->Summary().text().contains(QString::fromUtf8("5 行被拒绝")));
  EXPECT_EQ(d->Progress().value(), 100);
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm"), before);
  SaveScreenshot(*d, "import-result");
  d->reject();
}

TEST_F(ChartMenuTest, AGoodImportIsWrittenAndShownInTheTree) {
  auto* d = ImportGoodFile();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Rejected().rowCount(), 0);
  EXPECT_TRUE(d->Summary().text().contains(QString::fromUtf8("已导入（新增 2")));
  EXPECT_EQ(StoreValue("select 是否明细 from qvnkjkm where 科目编码='1999'").ToNumber(), 0);
  d->reject();
  ClickTab(0);
  ExpandBranch("1999");
  ClickRow("199901");
  EXPECT_EQ(K().VS(0).TextMatrix(K().VS(0).Row(), QVN_J_RWT::SubjectName), "下级");
}

TEST_F(ChartMenuTest, NewStoreFromATemplateIsMadeAndOpened) {
  auto* d = OpenDialog<kjkm_host::NewStoreDialog>(ChartMenu::Item::NewStore);
  ASSERT_NE(d, nullptr);
  const std::string path = File("small.db");
  QTest::keyClicks(&d->PathEdit(), QString::fromStdString(path));
  // The templates are shown by their titles; the one chosen is made by its name.
  QStringList shown;
  for (int i = 0; i < d->TemplateBox().count(); ++i) shown << d->TemplateBox().itemText(i);
  EXPECT_EQ(shown, QStringList({QString::fromUtf8("企业会计准则（2006）"),
                                QString::fromUtf8("小企业会计准则（2013）"),
                                QString::fromUtf8("空白账套")}));
  d->TemplateBox().setCurrentIndex(
      d->TemplateBox().findText(QString::fromUtf8("小企业会计准则（2013）")));
  EXPECT_EQ(d->TemplateName(), "small-enterprise-2013");
  d->RuleEdit().clear();
  QTest::keyClicks(&d->RuleEdit(), "42222");
  TypeText(d->FirmEdits().NameEdit(), QString::fromUtf8("某某有限公司"));
  QTest::keyClicks(&d->FirmEdits().StartEdit(), "2027-01");
  QTest::mouseClick(&d->CreateButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(window->Control().VS(0).Rows() - window->Control().VS(0).FixedRows(),
            32);  // its 资产类 accounts
  EXPECT_TRUE(window->StatusText().contains(QString::fromStdString(path)));
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("会计科目 - 某某有限公司 - small.db"));
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='启用期间'").ToText(), "");
  host::Database made;
  ASSERT_TRUE(made.Open(path));
  EXPECT_EQ(chart::ReadStoreFirm(made).firm.start, "2027-01");
}

// 账套信息…: the dialog shows what the store keeps; a value that cannot be kept is refused
// in the dialog and nothing is written; a saved firm is in the title and the report.
TEST_F(ChartMenuTest, StoreInfoShowsChangesAndKeepsTheFirm) {
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("会计科目 - store.db"));
  auto* d = OpenDialog<kjkm_host::StoreInfoDialog>(ChartMenu::Item::StoreInfo);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FirmEdits().NameEdit().text(), "");
  TypeText(d->FirmEdits().NameEdit(), QString::fromUtf8("某某有限公司"));
  QTest::keyClicks(&d->FirmEdits().StartEdit(), "2027-13");
  QTest::mouseClick(&d->SaveButton(), Qt::LeftButton);
  EXPECT_EQ(QApplication::activeModalWidget(), d);
  EXPECT_EQ(d->ErrorLabel().text(),
            QString::fromUtf8("启用期间“2027-13”不可用：应为年-月，如 2027-01"));
  EXPECT_EQ(StoreValue("select count(*) from qvnxtsz where 设置项='单位名称'").ToNumber(), 0);
  d->FirmEdits().StartEdit().clear();
  QTest::keyClicks(&d->FirmEdits().StartEdit(), "2027-03");
  QTest::mouseClick(&d->SaveButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("会计科目 - 某某有限公司 - store.db"));
  EXPECT_EQ(window->StatusText(), QString::fromUtf8("已保存账套信息"));
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='启用期间'").ToText(), "2027-03");
  // Opened again, the dialog shows it; the report has it in its header.
  d = OpenDialog<kjkm_host::StoreInfoDialog>(ChartMenu::Item::StoreInfo);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FirmEdits().NameEdit().text(), QString::fromUtf8("某某有限公司"));
  EXPECT_EQ(d->FirmEdits().StartEdit().text(), "2027-03");
  SaveScreenshot(*d, "store-info");
  d->reject();
  const std::string rtf = File("r.rtf");
  ASSERT_EQ(kjkm_host::WriteChartReport(*store.database, "4222", rtf, false).message, "");
  EXPECT_NE(platform::ReadWholeFile(rtf).find(kxRTF::TextToRTF("单位名称：某某有限公司")),
            std::string::npos);
}

// The window shows the store it has now: opened on a read-only store, its status bar
// stops saying so once a new store is made and opened, as its title does.
TEST_F(ChartMenuTest, ANewStoreOpenedAfterAReadOnlyOneIsNotShownReadOnly) {
  window.reset();
  testing_support::ReadOnlyFolder folder(
      [](const std::string& f) { ASSERT_EQ(demostore::WriteDemoStoreFile(f + "/store.db"), ""); });
  if (!folder.error().empty()) GTEST_SKIP() << folder.error();
  store = kjkm_host::OpenStore(folder.File("store.db"), kjkm_host::MissingStore::Refuse);
  ASSERT_TRUE(store.read_only);
  OpenWindow();
  ASSERT_EQ(window->windowTitle(), QString::fromUtf8("会计科目（只读） - store.db"));
  ASSERT_NE(window->statusBar()->findChild<QLabel*>("read-only"), nullptr);
  auto* d = OpenDialog<kjkm_host::NewStoreDialog>(ChartMenu::Item::NewStore);
  ASSERT_NE(d, nullptr);
  QTest::keyClicks(&d->PathEdit(), QString::fromStdString(File("new.db")));
  QTest::mouseClick(&d->CreateButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("会计科目 - new.db"));
  EXPECT_EQ(window->statusBar()->findChild<QLabel*>("read-only"), nullptr);
}

TEST_F(ChartMenuTest, TemplateThatDoesNotFitTheRuleOrAnUnusableRuleIsRefusedInTheDialog) {
  auto* d = OpenDialog<kjkm_host::NewStoreDialog>(ChartMenu::Item::NewStore);
  ASSERT_NE(d, nullptr);
  const std::string path = File("refused.db");
  QTest::keyClicks(&d->PathEdit(), QString::fromStdString(path));
  // A template that does not fit the rule, and rules no new store takes (a level of zero,
  // a sixth level).
  const std::pair<const char*, const char*> refused[] = {
      {"3222", "编码长度不对"},
      {"0422", "编码规则“0422”不可用"},
      {"422222", "编码规则“422222”不可用"},
  };
  for (const auto& [rule, part] : refused) {
    d->RuleEdit().clear();
    QTest::keyClicks(&d->RuleEdit(), rule);
    QTest::mouseClick(&d->CreateButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), d);
    EXPECT_TRUE(d->ErrorLabel().text().contains(QString::fromUtf8(part)))
        << d->ErrorLabel().text().toStdString();
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  d->reject();
}

TEST_F(ChartMenuTest, ExportWritesTheChosenFile) {
  chosen = QString::fromStdString(File("chart.xlsx"));
  ChooseItem(ChartMenu::Item::Export);
  EXPECT_TRUE(chosen_save);
  EXPECT_TRUE(std::filesystem::exists(File("chart.xlsx")));
  EXPECT_TRUE(window->StatusText().contains(QString::fromUtf8("已导出")));
}

// Regression: an export chosen over the open store wrote over it.
TEST_F(ChartMenuTest, ExportOverTheStoreIsRefusedAndAskedAgain) {
  const std::string store_file = store.database->DisplayName();
  const std::string before = platform::ReadWholeFile(store_file);
  const QString answers[] = {QString::fromStdString(store_file),
                             QString::fromStdString(File("chart.csv"))};
  QString shown;
  window->Chart().SetFileChooser([&](QWidget*, const QString&, const QString&, bool) {
    if (chooser_calls == 0)  // the refusal's box comes up next
      WhenShown([&shown](QWidget& w) {
        auto& box = dynamic_cast<QMessageBox&>(w);
        shown = box.text();
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
      });
    return answers[std::min(chooser_calls++, 1)];
  });
  ChooseItem(ChartMenu::Item::Export);
  EXPECT_EQ(shown.toStdString(), "不能写入 " + store_file + "：它就是正在读取的账套 " + store_file);
  EXPECT_EQ(chooser_calls, 2);
  EXPECT_EQ(platform::ReadWholeFile(store_file), before);
  EXPECT_TRUE(platform::ReadWholeFile(File("chart.csv")).starts_with("\xEF\xBB\xBF"));
}

TEST_F(ChartMenuTest, PreChangeStoreGetsItsRuleBeforeTheFirstWrite) {
  // The window is destroyed before the table is dropped and a new one opened afterwards, so the
  // new window meets a store that has no settings table from its start.
  window.reset();
  store.database->CreateCommand("drop table qvnxtsz").Execute();
  OpenWindow();
  // The chooser set in the fixture's constructor went away with the first window. The new window
  // gets one that returns an empty name.
  window->Chart().SetFileChooser(
      [](QWidget*, const QString&, const QString&, bool) { return QString(); });
  EXPECT_TRUE(StoreValue("select count(*) from qvnkjkm").ToNumber() > 0);
  // BeforeWrite has to create what is missing as well as store the rule, since the table read on
  // the next line was dropped above.
  ASSERT_TRUE(window->Chart().BeforeWrite());
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='编码规则'").ToText(), "4222");
  EXPECT_TRUE(window->StatusText().contains(QString::fromUtf8("已记下编码规则")));
}

// A store made before the settings table shows its file name, and keeps the firm 账套信息…
// gives it, with the rule written first.
TEST_F(ChartMenuTest, PreChangeStoreGetsItsRuleAndThenTheFirmFromStoreInfo) {
  window.reset();
  store.database->CreateCommand("drop table qvnxtsz").Execute();
  OpenWindow();
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("会计科目 - store.db"));
  auto* d = OpenDialog<kjkm_host::StoreInfoDialog>(ChartMenu::Item::StoreInfo);
  ASSERT_NE(d, nullptr);
  TypeText(d->FirmEdits().NameEdit(), QString::fromUtf8("某某有限公司"));
  QTest::mouseClick(&d->SaveButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='编码规则'").ToText(), "4222");
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='单位名称'").ToText(),
            "某某有限公司");
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("会计科目 - 某某有限公司 - store.db"));
}

TEST_F(ChartMenuTest, PreChangeStoreGetsItsRuleWhenThePopupMenuDisablesAnAccount) {
  window.reset();
  store.database->CreateCommand("drop table qvnxtsz").Execute();
  OpenWindow();
  EXPECT_EQ(DisableByRightClick("1101"), QString::fromUtf8("取消使用"));
  EXPECT_EQ(StoreValue("select 是否使用 from qvnkjkm where 科目编码='1101'").ToInt(), 0);
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='编码规则'").ToText(), "4222");
  EXPECT_TRUE(window->StatusText().contains(QString::fromUtf8("已记下编码规则")));
  // Once kept, the rule is not written again.
  EXPECT_EQ(DisableByRightClick("1101"), QString::fromUtf8("允许使用"));
  EXPECT_EQ(StoreValue("select 是否使用 from qvnkjkm where 科目编码='1101'").ToInt(), 1);
  EXPECT_EQ(StoreValue("select count(*) from qvnxtsz where 设置项='编码规则'").ToInt(), 1);
}

TEST_F(ChartMenuTest, ANewCodeRuleIsPreviewedThenReCodesTheStoreAndTheWindowWithItsMap) {
  auto* d = OpenDialog<kjkm_host::RuleDialog>(ChartMenu::Item::ChangeRule);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->OkButton().isEnabled());   // the rule now: nothing to do
  QTest::keyClicks(&d->RuleEdit(), "4322");  // the rule now is selected: typing replaces it
  d->UpdatePreview();
  const QString preview = d->Preview().toPlainText();
  EXPECT_TRUE(preview.contains(QString::fromUtf8("100201 → 1002001"))) << preview.toStdString();
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='1002001'").ToInt(), 0);
  chosen = QString::fromStdString(File("map.csv"));
  QTest::mouseClick(&d->SaveMapButton(), Qt::LeftButton);
  EXPECT_TRUE(chosen_save);
  EXPECT_TRUE(std::filesystem::exists(File("map.csv")));
  SaveScreenshot(*d, "rule-change");
  QTest::mouseClick(&d->OkButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='编码规则'").ToText(), "4322");
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='1002001'").ToInt(), 1);
  EXPECT_NE(platform::ReadWholeFile(File("map.csv")).find("\r\n100201,1002001\r\n"),
            std::string::npos);
  // The window works under the new rule: the tree shows the new codes.
  ClickTab(0);
  ExpandBranch("1002");
  ClickRow("1002001");
  EXPECT_EQ(K().VS(0).TextMatrix(K().VS(0).Row(), QVN_J_RWT::SubjectCode), "1002001");
  EXPECT_TRUE(window->StatusText().contains(QString::fromUtf8("已将编码规则改为 4322")));
}

TEST_F(ChartMenuTest, ARuleTheChartCannotTakeIsExplainedAndCannotBeChosen) {
  auto* d = OpenDialog<kjkm_host::RuleDialog>(ChartMenu::Item::ChangeRule);
  ASSERT_NE(d, nullptr);
  QTest::keyClicks(&d->RuleEdit(), "42");
  d->UpdatePreview();
  EXPECT_TRUE(d->Preview().toPlainText().contains(QString::fromUtf8("新编码规则只有 2 级")));
  EXPECT_FALSE(d->OkButton().isEnabled());
  EXPECT_FALSE(d->SaveMapButton().isEnabled());
  d->reject();
  EXPECT_EQ(StoreValue("select 设置值 from qvnxtsz where 设置项='编码规则'").ToText(), "4222");
}

TEST_F(ChartMenuTest, TheLogDialogListsFiltersExportsAndChecksTheWindowsChanges) {
  // A change in the window under a clerk's name: the popup's 取消使用 on 1101.
  window->Chart().SetOperatorName("王会计");
  EXPECT_EQ(DisableByRightClick("1101"), QString::fromUtf8("取消使用"));
  auto* d = OpenDialog<kjkm_host::LogDialog>(ChartMenu::Item::Log);
  ASSERT_NE(d, nullptr);
  QTableWidget& t = d->Table();
  ASSERT_GE(t.rowCount(), 1);
  const int last = t.rowCount() - 1;
  EXPECT_TRUE(t.item(last, 1)->text().startsWith(QString::fromUtf8("王会计（"))) << last;
  EXPECT_EQ(t.item(last, 2)->text(), QString::fromUtf8("停用"));
  EXPECT_EQ(t.item(last, 3)->text(), "1101");
  QTest::keyClicks(&d->CodeEdit(), "1002");
  QTest::mouseClick(&d->QueryButton(), Qt::LeftButton);
  EXPECT_EQ(t.rowCount(), 0);  // the demo store's accounts came before its log
  d->CodeEdit().clear();
  d->ActionBox().setCurrentIndex(d->ActionBox().findText(QString::fromUtf8("停用")));
  QTest::mouseClick(&d->QueryButton(), Qt::LeftButton);
  ASSERT_EQ(t.rowCount(), 1);
  chosen = QString::fromStdString(File("log.csv"));
  QTest::mouseClick(&d->ExportButton(), Qt::LeftButton);
  EXPECT_NE(platform::ReadWholeFile(File("log.csv")).find(",停用,科目,"), std::string::npos);
  QTest::mouseClick(&d->VerifyButton(), Qt::LeftButton);
  EXPECT_TRUE(d->Summary().text().startsWith(QString::fromUtf8("操作日志完整")))
      << d->Summary().text().toStdString();
  SaveScreenshot(*d, "operation-log");
  d->reject();
}

// 导出… of the 操作日志 dialog offers the three formats and writes the one the chosen name
// ends in, the entries shown in it, under the busy pointer; a name of another format is
// refused in a box, nothing written, and the summary says again what it said before.
TEST_F(ChartMenuTest, TheLogDialogExportsEachFormatAndRefusesAnother) {
  window->Chart().SetOperatorName("王会计");
  EXPECT_EQ(DisableByRightClick("1101"), QString::fromUtf8("取消使用"));
  QString filter;
  window->Chart().SetFileChooser([&](QWidget*, const QString&, const QString& f, bool save) {
    EXPECT_TRUE(save);
    filter = f;
    return chosen;
  });
  auto* d = OpenDialog<kjkm_host::LogDialog>(ChartMenu::Item::Log);
  ASSERT_NE(d, nullptr);
  d->ActionBox().setCurrentIndex(d->ActionBox().findText(QString::fromUtf8("停用")));
  QTest::mouseClick(&d->QueryButton(), Qt::LeftButton);
  ASSERT_EQ(d->Table().rowCount(), 1);
  platform::RecordingMousePointer pointer;
  platform::ScopedService<platform::MousePointerBackend> use_pointer(pointer);
  const struct {
    const char* name;
    std::function<void(const std::string& bytes)> check;
  } formats[] = {
      {"log.csv",
       [](const std::string& bytes) {
         EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF日志ID,")) << bytes.substr(0, 20);
         EXPECT_NE(bytes.find(",停用,科目,"), std::string::npos);
       }},
      {"log.xlsx",
       [](const std::string& bytes) {
         const XlsxSheet sheet = ReadFirstSheet(bytes);
         ASSERT_EQ(sheet.error, "");
         ASSERT_EQ(sheet.rows.size(), 2u);
         EXPECT_EQ(sheet.rows[1].at(2), "王会计");
         EXPECT_EQ(sheet.rows[1].at(6), "停用");
         EXPECT_EQ(sheet.rows[1].at(9), "1101");
       }},
      {"log.PDF", [](const std::string& bytes) { EXPECT_TRUE(bytes.starts_with("%PDF-")); }},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.name);
    chosen = QString::fromStdString(File(f.name));
    pointer.ClearHistory();
    QTest::mouseClick(&d->ExportButton(), Qt::LeftButton);
    EXPECT_EQ(filter, "CSV (*.csv);;Excel (*.xlsx);;PDF (*.pdf)");
    EXPECT_EQ(pointer.History(), (std::vector<int>{platform::vbHourglass, platform::vbDefault}));
    EXPECT_EQ(d->Summary().text(), QString::fromUtf8("已导出 1 条操作日志到 ") + chosen);
    f.check(platform::ReadWholeFile(File(f.name)));
  }
  const QString before = d->Summary().text();
  chosen = QString::fromStdString(File("log.txt"));
  pointer.ClearHistory();
  QString shown;
  AnswerBox(shown, QMessageBox::Ok);
  QTest::mouseClick(&d->ExportButton(), Qt::LeftButton);
  EXPECT_EQ(shown.toStdString(),
            "操作日志只能导出为 CSV（.csv）、Excel（.xlsx）或 PDF（.pdf）文件：" + File("log.txt"));
  EXPECT_EQ(pointer.History(), (std::vector<int>{platform::vbHourglass, platform::vbDefault}));
  EXPECT_EQ(d->Summary().text(), before);
  EXPECT_FALSE(std::filesystem::exists(File("log.txt")));
  d->reject();
}

// A query that finds more entries than the dialog lists shows the newest and says so; 导出…
// still writes every entry the query found, not only those listed.
TEST_F(ChartMenuTest, TheLogDialogExportsEveryEntryItsQueryFoundNotOnlyThoseListed) {
  for (const char* caption : {"取消使用", "允许使用", "取消使用", "允许使用"})
    EXPECT_EQ(DisableByRightClick("1101"), QString::fromUtf8(caption));
  std::string shown_error;
  kjkm_host::LogDialog d(
      window.get(), store.database,
      [&](QWidget*, const QString&, const QString&, bool) { return chosen; },
      [&](const std::string& e) { shown_error = e; }, 2);
  QTest::keyClicks(&d.CodeEdit(), "1101");
  QTest::mouseClick(&d.QueryButton(), Qt::LeftButton);
  ASSERT_EQ(d.Table().rowCount(), 2);
  EXPECT_EQ(d.Summary().text(), QString::fromUtf8("只列出最新的 2 条，请缩小查询条件"));
  chosen = QString::fromStdString(File("all.xlsx"));
  QTest::mouseClick(&d.ExportButton(), Qt::LeftButton);
  EXPECT_EQ(shown_error, "");
  EXPECT_EQ(d.Summary().text(), QString::fromUtf8("已导出 4 条操作日志到 ") + chosen);
  const XlsxSheet sheet = ReadFirstSheet(platform::ReadWholeFile(File("all.xlsx")));
  ASSERT_EQ(sheet.error, "");
  ASSERT_EQ(sheet.rows.size(), 5u);
  std::vector<std::string> actions;
  for (std::size_t r = 1; r < sheet.rows.size(); ++r) actions.push_back(sheet.rows[r].at(6));
  EXPECT_EQ(actions, (std::vector<std::string>{"停用", "启用", "停用", "启用"}));
}

// Regression: an import folded every branch of every tab and lost the current account.
TEST_F(ChartMenuTest, AnImportKeepsTheOpenBranchesAndTheCurrentAccount) {
  ClickTab(1);
  ExpandBranch("2221");
  ClickTab(0);
  ExpandBranch("1002");
  ClickRow("100202");
  auto* d = ImportGoodFile();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Rejected().rowCount(), 0);
  d->reject();
  QApplication::processEvents();
  const std::vector<std::string> shown = ShownTexts(Grid(0));
  const auto has = [&shown](const char* code) {
    return std::find(shown.begin(), shown.end(), code) != shown.end();
  };
  EXPECT_TRUE(has("100201"));
  EXPECT_TRUE(has("1999"));
  EXPECT_FALSE(has("199901"));  // a new branch comes folded
  const platform::VSFlexGrid& g = K().VS(0);
  EXPECT_EQ(g.TextMatrix(g.Row(), QVN_J_RWT::SubjectCode), "100202");
  EXPECT_GE(ViewRowOf(Grid(1), "222101"), 0);  // the other tab's branch too
  SaveScreenshot(*window, "import-keeps-branches");
}

}  // namespace
}  // namespace qt_test
