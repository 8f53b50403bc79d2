// kjkm-host: the desktop host of the chart-of-accounts control (see command_line.h). With
// --report it writes the chart-of-accounts report and needs no display.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "apps/kjkm-host/HostWindow.h"
#include "apps/kjkm-host/chart_commands.h"
#include "apps/kjkm-host/command_line.h"
#include "apps/kjkm-host/log_pdf.h"
#include "apps/kjkm-host/report_pdf.h"
#include "apps/kjkm-host/startup.h"
#include "apps/kjkm-host/store_rule.h"
#include "platform/MessageBox.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/translation.h"

namespace {

// A variable that is set but empty counts as missing. QT_QPA_PLATFORM is enough alone, since it
// can name a Qt platform that needs no display server, such as offscreen.
bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Shows text in an error box from a process of its own, which lives until the box is
// closed: the program's exit status is given at once.
void ShowDetachedErrorBox(const std::string& text, int argc, char** argv) {
  if (::fork() != 0) return;  // this process, or no second one: the text is on stderr
  ::setsid();
  const int null = ::open("/dev/null", O_RDWR);
  for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);  // holds no caller's pipe open
  QApplication app(argc, argv);
  platform::qt::InstallChineseTranslation(app);
  platform::qt::QtServices services;
  platform::MsgBox(text, platform::vbOKOnly + platform::vbCritical, "kjkm-host");
  std::_Exit(0);
}

// Tells a start-up failure on the standard error and, for a start from a desktop, in an
// error box too; answers code.
int StartupFailed(const std::string& text, int code, int argc, char** argv) {
  kjkm_host::ReportStartupError(text, std::cerr);
  std::cerr.flush();
  if (kjkm_host::StartedFromDesktop(::isatty(STDIN_FILENO) || ::isatty(STDERR_FILENO)))
    ShowDetachedErrorBox(text, argc, argv);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kjkm_host;
  const ParsedCommandLine parsed =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const Options& o = parsed.options;
  if (o.help) {
    std::cout << Usage();
    return kExitOk;
  }
  if (!parsed.error.empty())
    return StartupFailed(parsed.error + "\n" + Usage(), kExitUsage, argc, argv);
  if (!o.report.empty()) return RunReportCommand(o, std::cout, std::cerr, WriteChartReportPdf);
  if (IsChartCommand(o)) return RunChartCommand(o, std::cout, std::cerr, WriteLogPdf);
  if (!HasDisplay()) {
    ReportStartupError(
        "no display (DISPLAY and WAYLAND_DISPLAY are not set); write the report with --report "
        "FILE instead",
        std::cerr);
    return kExitFailed;
  }
  const Store store = OpenStoreFor(o);
  if (!store.error.empty()) return StartupFailed(store.error, kExitFailed, argc, argv);
  if (store.created) std::cout << "Created the demo store " << store.name << "\n";
  store.database->OperatorName(o.operator_name);
  const HostRule rule = ReadHostRule(*store.database);
  if (!rule.error.empty()) return StartupFailed(rule.error, kExitFailed, argc, argv);
  QApplication app(argc, argv);
  platform::qt::InstallChineseTranslation(app);
  platform::qt::QtServices services;
  // Codes that fit no level of the store's rule: the store opens as it is, with a warning.
  if (!rule.warning.empty())
    platform::MsgBox(rule.warning, platform::vbOKOnly + platform::vbExclamation, "kjkm-host");
  const std::string folder = WorkFolderFor(StoreToOpen(o));
  HostWindow window(MakeSystemObject(store.database, rule.rule, folder), rule.rule,
                    folder + "/会计科目表.rtf");
  window.show();
  return app.exec();
}
