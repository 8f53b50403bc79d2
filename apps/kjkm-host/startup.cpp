#include "apps/kjkm-host/startup.h"

#include "apps/kjkm-host/chart_report.h"
#include "platform/MessageBox.h"

namespace kjkm_host {

Store OpenStoreFor(const Options& options) {
  return OpenStore(StoreToOpen(options),
                   options.store.empty() ? MissingStore::CreateDemo : MissingStore::Refuse);
}

void ReportStartupError(const std::string& text, bool desktop, std::ostream& err) {
  err << "kjkm-host: " << text << "\n";
  if (desktop) platform::MsgBox(text, platform::vbOKOnly + platform::vbCritical, "kjkm-host");
}

int RunReportCommand(const Options& options, std::ostream& out, std::ostream& err) {
  const Store store = OpenStoreFor(options);
  if (!store.error.empty()) {
    ReportStartupError(store.error, false, err);
    return kExitFailed;
  }
  if (store.created) out << "Created the demo store " << StoreToOpen(options) << "\n";
  const std::string e = WriteChartReport(*store.database, CodeRuleToUse(options), options.report,
                                         options.open_report);
  if (!e.empty()) {
    err << "kjkm-host: " << e << "\n";
    return kExitNotWritten;
  }
  out << "Wrote the chart-of-accounts report " << options.report << "\n";
  return kExitOk;
}

}  // namespace kjkm_host
