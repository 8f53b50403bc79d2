/*
 * Turns the parsed options into an open store, a work folder or a finished report, and failures
 * into messages and exit codes. RunReportCommand goes from the checks that need no store to
 * opening it, reading its rule, checking the target and writing, and stops at the first failure.
 * The other functions serve the start of the program and can be called on their own.
 */
#include "apps/kjkm-host/startup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "apps/kjkm-host/chart_report.h"
#include "apps/kjkm-host/store_rule.h"
#include "apps/kjkm-host/store_target.h"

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

// Only an unnamed store may be created, so a mistyped name gives an error instead of a new demo
// store.
Store OpenStoreFor(const Options& options) {
  return OpenStore(StoreToOpen(options),
                   options.store.empty() ? MissingStore::CreateDemo : MissingStore::Refuse);
}

std::string WorkFolderFor(const std::string& store_path) {
  namespace fs = std::filesystem;
  std::error_code e;
  // The error_code overloads do not throw; a failure is left in e and leads to the home folder
  // below. A store at /data/a.db gives /data.
  const fs::path folder =
      IsFileStore(store_path) ? fs::absolute(store_path, e).parent_path() : fs::current_path(e);
  if (!e && ::access(folder.c_str(), W_OK) == 0) return folder.string();
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and a relative one is made absolute against the working folder.
  return fs::absolute(home && *home ? fs::path(home) : fs::current_path(e), e).string();
}

void ReportStartupError(const std::string& text, std::ostream& err) {
  err << "kjkm-host: " << text << "\n";
}

bool StartedFromDesktop(bool terminal) {
  // A variable that is set but empty counts as not set.
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const std::string_view shown = platform ? platform : "";
  // Comparing the beginning also catches a platform name that is followed by options after a
  // colon.
  const bool draws_nowhere = shown.starts_with("offscreen") || shown.starts_with("minimal");
  return !terminal && (set("DISPLAY") || set("WAYLAND_DISPLAY")) && !draws_nowhere;
}

int RunReportCommand(const Options& options, std::ostream& out, std::ostream& err,
                     const ReportWriter& pdf_writer) {
  const bool pdf = IsPdfFile(options.report);
  // Both PDF checks come before OpenStoreFor because opening may create the demo store, which a
  // refused command must not leave behind.
  if (pdf && options.open_report) {
    err << "kjkm-host: --open opens an RTF report in the word processor, not a PDF one\n";
    return kExitUsage;
  }
  if (pdf && !pdf_writer) {
    err << "kjkm-host: this program cannot write PDF; name an .rtf file\n";
    return kExitFailed;
  }
  const Store store = OpenStoreFor(options);
  // The database pointer is null when error is set, so this test has to precede the dereference
  // below.
  if (!store.error.empty()) {
    ReportStartupError(store.error, err);
    return kExitFailed;
  }
  if (store.created) out << "Created the demo store " << store.name << "\n";
  const HostRule rule = ReadHostRule(*store.database);
  if (!rule.error.empty()) {
    ReportStartupError(rule.error, err);
    return kExitFailed;
  }
  if (!rule.warning.empty()) err << "kjkm-host: " << rule.warning << "\n";
  // Needs the name of the opened store, yet must run before the writer touches the target.
  if (std::string e = StoreTargetProblem(store.name, options.report); !e.empty()) {
    ReportStartupError(e, err);
    return kExitUsage;
  }
  const ReportOutcome r =
      WriteChartReport(*store.database, rule.rule, options.report, options.open_report,
                       pdf ? pdf_writer : ReportWriter(WriteChartReportRtf));
  // An Open failure means that the report was written but could not be shown, so this line appears
  // along with the error message.
  if (r.failure == ReportFailure::None || r.failure == ReportFailure::Open)
    out << "Wrote the chart-of-accounts report " << options.report << "\n";
  if (!r.message.empty()) err << "kjkm-host: " << r.message << "\n";
  return ExitCodeOf(r.failure);
}

}  // namespace kjkm_host
