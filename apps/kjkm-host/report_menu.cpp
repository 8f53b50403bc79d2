/*
 * Turns two menu actions into report output, reaching the window only through the callbacks in
 * ReportHost. Writing asks for a file, then has WriteChartReport read the store and pass the chart
 * to the PDF or RTF writer. Printing instead reads the whole chart into memory first and paints
 * the preview from that copy.
 */
#include "apps/kjkm-host/report_menu.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "apps/kjkm-host/report_pdf.h"
#include "host/Database.h"
#include "platform/BusyPointer.h"

namespace kjkm_host {

namespace {

QString FromUtf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ReportCommands::ReportCommands(QWidget& window, QMenu& menu, ReportHost host)
    : QObject(&window), window_(window), host_(std::move(host)) {
  menu.addSeparator();
  QAction* print = menu.addAction(QString::fromUtf8("打印(&P)…"));
  connect(print, &QAction::triggered, this, [this] { Print(); });
  QAction* pdf = menu.addAction(QString::fromUtf8("导出 PDF(&D)…"));
  connect(pdf, &QAction::triggered, this, [this] { Write(true); });
  // The order must match Item, whose value is the index Action() uses: Print is 0, ExportPdf is 1.
  actions_ = {print, pdf};
}

QAction& ReportCommands::Action(Item item) const {
  return *actions_.at(static_cast<std::size_t>(item));
}

bool ReportCommands::Write(bool pdf) {
  const QString file =
      pdf ? host_.ask_file(QString::fromUtf8("导出 PDF"), QString::fromUtf8("PDF (*.pdf)"))
          : host_.ask_file(QString::fromUtf8("科目表报表"), QString::fromUtf8("RTF (*.rtf)"));
  if (file.isEmpty()) return false;
  ReportOutcome r;
  {
    platform::BusyPointer busy;
    host_.status(QString::fromUtf8("正在写入报表 ") + file + "…");
    r = WriteChartReport(
        *host_.database(), host_.code_rule(), file.toStdString(), !pdf,
        pdf ? ReportWriter(WriteChartReportPdf) : ReportWriter(WriteChartReportRtf));
  }
  // Open counts as written: the status bar keeps the file's name, yet the user gets a notice (2)
  // rather than an error (8) and the result is false.
  const bool written = r.failure == ReportFailure::None || r.failure == ReportFailure::Open;
  host_.status(written ? QString::fromUtf8("报表已写入 ") + file : QString());
  if (r.failure == ReportFailure::None) return true;
  host_.message(r.message, r.failure == ReportFailure::Open ? 2 : 8);
  return false;
}

bool ReportCommands::Print() {
  std::vector<ReportSection> sections;
  ReportFrame frame;
  try {
    platform::BusyPointer busy;
    host_.status(QString::fromUtf8("正在读取科目…"));
    sections = ReadChart(*host_.database(), host_.code_rule());
    frame = ReadReportFrame(*host_.database(), host_.code_rule());
  } catch (const std::runtime_error& e) {
    host_.status(QString());
    host_.message(std::string("读取科目时出错：") + e.what(), 8);
    return false;
  }
  host_.status(QString());
  QPrinter printer(QPrinter::HighResolution);
  printer.setFullPage(true);
  printer.setDocName(QString::fromUtf8(kReportName));
  SetReportPage(printer);
  QPrintPreviewDialog preview(&printer, &window_);
  preview.setObjectName("print-preview");
  preview.setWindowTitle(QString::fromUtf8("打印预览 - ") + FromUtf8(kReportName));
  // Qt emits this when the preview opens and again when a page setting changes or the user prints,
  // so each run paints the whole report anew. Capturing locals by reference works because exec()
  // blocks until the dialog closes.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* p) {
    {
      platform::BusyPointer busy;
      host_.status(QString::fromUtf8("正在排版报表…"));
      PaintChartReport(*p, sections, frame);
    }
    host_.status(QString());
  });
  preview.exec();
  // Closing the preview without printing also gives true.
  return true;
}

}  // namespace kjkm_host
