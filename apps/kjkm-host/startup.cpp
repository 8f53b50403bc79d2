#include "apps/kjkm-host/startup.h"

#include "apps/kjkm-host/chart_report.h"
#include "platform/MessageBox.h"

namespace kjkm_host {
namespace {

int ExitCodeOf(ReportFailure f) {
  switch (f) {
    case ReportFailure::None:
      return kExitOk;
    case ReportFailure::Read:
      return kExitFailed;
    case ReportFailure::Write:
      return kExitNotWritten;
    case ReportFailure::Open:
      return kExitNotOpened;
  }
  return kExitFailed;
}

}  // namespace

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
  const ReportOutcome r = WriteChartReport(*store.database, CodeRuleToUse(options), options.report,
                                           options.open_report);
  if (r.failure == ReportFailure::None || r.failure == ReportFailure::Open)
    out << "Wrote the chart-of-accounts report " << options.report << "\n";
  if (!r.message.empty()) err << "kjkm-host: " << r.message << "\n";
  return ExitCodeOf(r.failure);
}

}  // namespace kjkm_host
