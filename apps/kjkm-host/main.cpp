// kjkm-host: the desktop host of the chart-of-accounts control (see command_line.h). With
// --report it writes the chart-of-accounts report and needs no display.
#include <QApplication>
#include <cstdio>
#include <filesystem>

#include "apps/kjkm-host/HostWindow.h"
#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/command_line.h"
#include "apps/kjkm-host/store.h"
#include "platform/qt/qt_services.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::filesystem::path p = std::filesystem::absolute(path).parent_path();
  return p.string();
}

}  // namespace

int main(int argc, char** argv) {
  const kjkm_host::Options o =
      kjkm_host::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!o.error.empty()) {
    std::fprintf(stderr, "kjkm-host: %s\n%s", o.error.c_str(), kjkm_host::Usage());
    return 2;
  }
  kjkm_host::Store store = kjkm_host::OpenStore(o.store, kjkm_host::MissingStore::CreateDemo);
  if (!store.error.empty()) {
    std::fprintf(stderr, "kjkm-host: %s\n", store.error.c_str());
    return 1;
  }
  if (store.created) std::printf("Created the demo store %s\n", o.store.c_str());
  if (!o.report.empty()) {
    const std::string e =
        kjkm_host::WriteChartReport(*store.database, o.code_rule, o.report, o.open_report);
    if (!e.empty()) {
      std::fprintf(stderr, "kjkm-host: %s\n", e.c_str());
      return 1;
    }
    std::printf("Wrote the chart-of-accounts report %s\n", o.report.c_str());
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "kjkm-host: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
                 "write the report with --report FILE instead\n");
    return 1;
  }
  QApplication app(argc, argv);
  platform::qt::QtServices services;
  const std::string folder = FolderOf(o.store);
  kjkm_host::HostWindow window(kjkm_host::MakeSystemObject(store.database, o.code_rule, folder),
                               o.code_rule, folder + "/会计科目表.rtf");
  window.resize(window.sizeHint().expandedTo(QSize(640, 480)));
  window.show();
  return app.exec();
}
