// The host's report command when a step fails, and the host on a store it cannot write,
// through real Qt events: each failure is told once, in its own box, and a read-only
// store is said so in the window.
#include <gmock/gmock.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "apps/demostore/demo_store.h"
#include "grid_view.h"
#include "host_fixture.h"
#include "platform/MousePointer.h"
#include "platform/files.h"
#include "qt_app.h"
#include "support/fake_word_processor.h"
#include "support/read_only_folder.h"

namespace qt_test {
namespace {

using kjkm_host::Command;

struct ShownBox {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the next message box with OK and keeps what it said.
void KeepNextBox(ShownBox& shown) {
  WhenShown([&shown](QWidget& w) {
    auto& box = dynamic_cast<QMessageBox&>(w);
    shown = {box.text(), box.icon()};
    QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
  });
}

class HostReport : public HostTest {
 protected:
  HostReport() { AnswerFiles(QString::fromStdString(ReportFile())); }
  std::string ReportFile() const { return dir.filePath("report.rtf").toStdString(); }
  testing_support::FakeWordProcessor word_;
  ScopedModalBound bound_{5000};  // a second box would fail the test within this
};

// Regression: a store whose file is where the window writes its report was written over.
TEST_F(HostReport, AReportOverTheStoreIsRefusedAndTheStoreKept) {
  window.reset();
  store = kjkm_host::OpenStore(ReportFile(), kjkm_host::MissingStore::CreateDemo);
  ASSERT_EQ(store.error, "");
  OpenWindow();
  // The user picks the store's own file, is refused, and then cancels the question.
  int asked = 0;
  window->Chart().SetFileChooser([this, &asked](QWidget*, const QString&, const QString&, bool) {
    return ++asked == 1 ? QString::fromStdString(ReportFile()) : QString();
  });
  const std::string before = platform::ReadWholeFile(ReportFile());
  ShownBox shown;
  KeepNextBox(shown);
  ClickTool(Command::Report);
  QApplication::processEvents();
  EXPECT_EQ(shown.text.toStdString(),
            "不能写入 " + ReportFile() + "：它就是正在读取的账套 " + ReportFile());
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(platform::ReadWholeFile(ReportFile()), before);
  EXPECT_TRUE(word_.starter->calls.empty());
}

TEST_F(HostReport, AWordProcessorThatDoesNotStartIsOneNoticeAfterTheFileIsWritten) {
  word_.Register();
  word_.starter->result = {false, "No such file or directory"};
  ShownBox shown;
  KeepNextBox(shown);
  ClickTool(Command::Report);
  QApplication::processEvents();
  EXPECT_EQ(TopWindow(), nullptr);
  EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8("报表已写入 ") +
                                    QString::fromStdString(ReportFile()) +
                                    QString::fromUtf8("，但无法启动字处理程序：")))
      << shown.text.toStdString();
  EXPECT_EQ(shown.icon, QMessageBox::Information);
  EXPECT_GT(QFileInfo(QString::fromStdString(ReportFile())).size(), 0);
  EXPECT_EQ(window->StatusText(),
            QString::fromUtf8("报表已写入 ") + QString::fromStdString(ReportFile()));
}

TEST_F(HostReport, AFileThatCannotBeWrittenIsOneErrorWithTheReason) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("report.rtf"));  // a folder where the report goes
  platform::RecordingMousePointer pointer;
  platform::ScopedService<platform::MousePointerBackend> use_pointer(pointer);
  ShownBox shown;
  KeepNextBox(shown);
  ClickTool(Command::Report);
  QApplication::processEvents();
  EXPECT_EQ(TopWindow(), nullptr);
  EXPECT_EQ(shown.text, QString::fromUtf8("无法写入报表文件：cannot write file \"") +
                            QString::fromStdString(ReportFile()) +
                            "\": it is a folder, not a regular file, and is left as it is");
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  EXPECT_TRUE(window->StatusText().isEmpty());  // the progress text is gone
  EXPECT_THAT(pointer.History(), testing::ElementsAre(platform::vbHourglass, platform::vbDefault));
  EXPECT_TRUE(word_.starter->calls.empty());
  EXPECT_TRUE(QFileInfo(QString::fromStdString(ReportFile())).isDir());
}

// The store's text follows the name of the routine that failed after a separator.
TEST_F(HostTest, AStoreThatFailsWhileTheTreeLoadsIsToldInOneBox) {
  StoreValue("alter table qvnkmlb rename to qvnkmlb_gone");
  ShownBox shown;
  KeepNextBox(shown);
  ClickTool(Command::Refresh);
  QApplication::processEvents();
  EXPECT_EQ(TopWindow(), nullptr);
  EXPECT_EQ(shown.text, QString::fromUtf8("DoRefresh->no such table: qvnkmlb"));
  EXPECT_EQ(shown.icon, QMessageBox::Critical);
  StoreValue("alter table qvnkmlb_gone rename to qvnkmlb");
}

TEST_F(HostTest, AReadOnlyStoreIsShownReadOnlyReportedAndRefusesAChange) {
  window.reset();
  testing_support::ReadOnlyFolder folder(
      [](const std::string& f) { ASSERT_EQ(demostore::WriteDemoStoreFile(f + "/store.db"), ""); });
  if (!folder.error().empty()) GTEST_SKIP() << folder.error();
  store = kjkm_host::OpenStore(folder.File("store.db"), kjkm_host::MissingStore::Refuse);
  ASSERT_EQ(store.error, "");
  EXPECT_TRUE(store.read_only);
  OpenWindow();
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("会计科目（只读） - store.db"));
  auto* mark = window->statusBar()->findChild<QLabel*>("read-only");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text(), QString::fromUtf8("只读账套：修改不能保存"));
  ASSERT_GE(ViewRowOf(Grid(0), "1001"), 0);

  // Deleting an account: the question is answered Yes, the store's refusal comes as an
  // error box, and the account stays.
  ShownBox refusal;
  WhenShown([&refusal](QWidget& w) {
    KeepNextBox(refusal);
    QTest::mouseClick(dynamic_cast<QMessageBox&>(w).button(QMessageBox::Yes), Qt::LeftButton);
  });
  ExpandBranch("1002");
  ClickRow("100202");
  ClickTool(Command::FileDelete);
  QApplication::processEvents();
  EXPECT_EQ(refusal.text, QString::fromUtf8("attempt to write a readonly database"));
  EXPECT_EQ(refusal.icon, QMessageBox::Critical);
  EXPECT_EQ(StoreValue("select count(*) from qvnkjkm where 科目编码='100202'").ToInt(), 1);

  // The report is written from it (no word processor is registered here: a notice).
  ShownBox notice;
  KeepNextBox(notice);
  AnswerFiles(dir.filePath("report.rtf"));
  ClickTool(Command::Report);
  EXPECT_GT(QFileInfo(dir.filePath("report.rtf")).size(), 0);
  EXPECT_EQ(notice.icon, QMessageBox::Information);
  window.reset();
  store = {};
}

}  // namespace
}  // namespace qt_test
