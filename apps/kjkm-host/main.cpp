// kjkm-host: the desktop host of the chart-of-accounts control (see command_line.h). With
// --report it writes the chart-of-accounts report and needs no display.
#include <QApplication>
#include <iostream>

#include "apps/kjkm-host/HostWindow.h"
#include "apps/kjkm-host/chart_commands.h"
#include "apps/kjkm-host/command_line.h"
#include "apps/kjkm-host/report_pdf.h"
#include "apps/kjkm-host/startup.h"
#include "apps/kjkm-host/store_rule.h"
#include "platform/MessageBox.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/translation.h"

namespace {

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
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
  const bool desktop =
      !parsed.names_command && o.report.empty() && !IsChartCommand(o) && HasDisplay();
  if (!parsed.error.empty() && !desktop) {
    ReportStartupError(parsed.error + "\n" + Usage(), false, std::cerr);
    return kExitUsage;
  }
  if (parsed.error.empty() && !o.report.empty())
    return RunReportCommand(o, std::cout, std::cerr, WriteChartReportPdf);
  if (parsed.error.empty() && IsChartCommand(o)) return RunChartCommand(o, std::cout, std::cerr);
  if (!desktop) {
    ReportStartupError(
        "no display (DISPLAY and WAYLAND_DISPLAY are not set); write the report with --report "
        "FILE instead",
        false, std::cerr);
    return kExitFailed;
  }
  QApplication app(argc, argv);
  platform::qt::InstallChineseTranslation(app);
  platform::qt::QtServices services;
  if (!parsed.error.empty()) {
    ReportStartupError(parsed.error + "\n" + Usage(), true, std::cerr);
    return kExitUsage;
  }
  const Store store = OpenStoreFor(o);
  if (!store.error.empty()) {
    ReportStartupError(store.error, true, std::cerr);
    return kExitFailed;
  }
  if (store.created) std::cout << "Created the demo store " << store.name << "\n";
  const std::string folder = WorkFolderFor(StoreToOpen(o));
  const HostRule rule = ReadHostRule(*store.database);
  if (!rule.error.empty()) {
    ReportStartupError(rule.error, true, std::cerr);
    return kExitFailed;
  }
  // Codes that fit no level of the store's rule: the store opens as it is, with a warning.
  if (!rule.warning.empty())
    platform::MsgBox(rule.warning, platform::vbOKOnly + platform::vbExclamation, "kjkm-host");
  HostWindow window(MakeSystemObject(store.database, rule.rule, folder), rule.rule,
                    folder + "/会计科目表.rtf");
  window.show();
  return app.exec();
}
