// The window's report commands through real Qt events: 导出 PDF… and the RTF report ask where
// the file goes and write it there, 打印… shows Qt's print preview of every page (a
// screenshot of it is saved), and the file chooser begins in the folder chosen last, adds
// the filter's extension and asks before it replaces a file.
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>

#include "apps/kjkm-host/file_chooser.h"
#include "apps/kjkm-host/report_pdf.h"
#include "host_fixture.h"
#include "platform/MousePointer.h"
#include "qt_app.h"
#include "report_support.h"

namespace qt_test {
namespace {

using kjkm_host::ReportCommands;

class HostPrint : public HostTest {
 protected:
  void Choose(ReportCommands::Item item) {
    ChooseMenuItem("chart-menu", window->Reports().Action(item));
  }
  QByteArray Read(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(HostPrint, ExportPdfAsksWhereAndWritesThePdfThereUnderTheBusyPointer) {
  const QString file = dir.filePath("科目表.pdf");
  AnswerFiles(file);
  platform::RecordingMousePointer pointer;
  platform::ScopedService<platform::MousePointerBackend> use_pointer(pointer);
  Choose(ReportCommands::Item::ExportPdf);
  EXPECT_EQ(asked_files, QStringList(QString::fromUtf8("导出 PDF|PDF (*.pdf)")));
  const QByteArray pdf = Read(file);
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  EXPECT_EQ(kjkm_host::PdfPages(pdf), 6);  // the demo store's chart
  EXPECT_EQ(window->StatusText(), QString::fromUtf8("报表已写入 ") + file);
  EXPECT_THAT(pointer.History(), testing::ElementsAre(platform::vbHourglass, platform::vbDefault));
}

TEST_F(HostPrint, ACancelledChoiceWritesNothing) {
  AnswerFiles(QString());
  Choose(ReportCommands::Item::ExportPdf);
  EXPECT_EQ(asked_files.size(), 1);
  EXPECT_FALSE(window->Reports().Write(false));
  EXPECT_EQ(asked_files.size(), 2);
  EXPECT_EQ(QDir(dir.path()).entryList({"*.pdf", "*.rtf"}, QDir::Files), QStringList());
  EXPECT_EQ(window->StatusText(), QString());
  EXPECT_EQ(TopWindow(), nullptr);
}

TEST_F(HostPrint, PrintShowsThePreviewOfEveryPage) {
  int pages = 0;
  WhenShown([this, &pages](QWidget& w) {
    auto& preview = dynamic_cast<QPrintPreviewDialog&>(w);
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(view, nullptr);
    pages = view->pageCount();
    preview.resize(900, 700);
    view->fitInView();
    SaveScreenshot(preview, "print-preview");
    preview.reject();
  });
  window->Reports().Action(ReportCommands::Item::Print).trigger();
  EXPECT_EQ(pages, 6);  // as the PDF of the same chart
  EXPECT_EQ(TopWindow(), nullptr);
}

// The real chooser: in dir it is asked for "old", and dir/old.pdf is there.
TEST(ReportFileChooser, BeginsInTheLastFolderAddsTheExtensionAndAsksBeforeReplacing) {
  App();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  QFile old(dir.filePath("old.pdf"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("before");
  old.close();
  const kjkm_host::FileChooser choose = kjkm_host::DialogFileChooser(dir.path());
  // Types name into the dialog and presses Enter; where a file is to be replaced, the
  // question is answered No and kept in `asked`, and the dialog, still open, is then
  // cancelled. (A step waits for the question only then: a step left waiting would take
  // the next dialog for it.)
  QString asked;
  auto answer = [&asked](const QString& name, const QString& folder, bool replaces = false) {
    WhenShown([&asked, name, folder, replaces](QWidget& w) {
      auto& d = dynamic_cast<QFileDialog&>(w);
      EXPECT_EQ(d.directory().absolutePath(), QDir(folder).absolutePath());
      auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(edit, nullptr);
      // The dialog's completer would open a popup of the folder's files over the dialog,
      // which the question's step below would then take for the question.
      edit->setCompleter(nullptr);
      edit->setText(name);
      if (replaces)
        WhenShown([&asked](QWidget& box) {
          auto& question = dynamic_cast<QMessageBox&>(box);
          asked = question.text();
          QTest::mouseClick(question.button(QMessageBox::No), Qt::LeftButton);
        });
      QTest::keyClick(edit, Qt::Key_Return);
      if (d.isVisible()) d.reject();
    });
  };
  answer("old", dir.path(), true);
  EXPECT_EQ(choose(nullptr, "导出 PDF", "PDF (*.pdf)", true), QString());
  EXPECT_TRUE(asked.contains("old.pdf")) << asked.toStdString();
  answer("sub/new", dir.path());
  EXPECT_EQ(choose(nullptr, "导出 PDF", "PDF (*.pdf)", true), dir.filePath("sub/new.pdf"));
  answer("again", dir.filePath("sub"));
  EXPECT_EQ(choose(nullptr, "科目表报表", "RTF (*.rtf)", true), dir.filePath("sub/again.rtf"));
  QFile after(dir.filePath("old.pdf"));
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), "before");
}

}  // namespace
}  // namespace qt_test
