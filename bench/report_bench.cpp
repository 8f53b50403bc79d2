// The chart-of-accounts report of the desktop host on generated stores:
// - ReportWrite/N: reading the store and writing the report file of N accounts, five times;
//   counter KB_per_account is the file's size per account. 1 000 000 accounts as well with
//   KJKM_BENCH_LARGE=1.
// - ReportPeakMemory/N: the peak resident size of a process of its own writing that report
//   (target: 200 MB at 1 000 000 accounts).
// - ReportWritePdf/N (with Qt): the same as a PDF painted by Qt (report_pdf.h), one
//   iteration of it after one of ReportWrite/N in turn, each timed on its own, so the two
//   figures are taken on the same machine load; counter rtf_ratio is PDF time / RTF time.
//   1 000 000 accounts as well with KJKM_BENCH_LARGE=1.
// - ReportPdfPeakMemory/N (with Qt): the peak resident size of a process of its own
//   writing the PDF report (target: 200 MB at 1 000 000 accounts).
// - ReportToPdf/N: LibreOffice (soffice --headless) converting that file to PDF, wall
//   clock of the whole conversion with a start-up of its own, in turns with the conversion
//   of the report of an empty store (the word processor's start-up), five rounds.
//   ReportToPdf/5000 is the longest chart the report shows as a full grid; longer ones
//   take the ruled rows (report_layout.h).
//   A conversion that runs past the limit is stopped and reported as an error.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/kjkm-host/chart_report.h"
#if KJKM_REPORT_PDF
#include "apps/kjkm-host/report_pdf.h"
#endif
#include "apps/kjkm-host/report_layout.h"
#include "bench/bench_stores.h"
#include "bench/child_process.h"
#include "bench/paired.h"
#include "bench/process_memory.h"
#include "control/account/schema.h"
#include "host/Database.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Seconds a conversion may take before it is stopped.
constexpr int kConversionLimitSeconds = 300;

// A private folder for the reports and LibreOffice's profile, removed at exit.
const fs::path& WorkFolder() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / ("kjkm-report-bench-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
  };
  static Folder folder;
  return folder.path;
}

// An empty store: the schema without accounts.
std::string EmptyStore() {
  static const std::string path = [] {
    const std::string p = (WorkFolder() / "empty.db").string();
    host::Database db;
    if (!db.Open(p, {.create = true})) throw std::runtime_error(db.LastError().Description());
    for (const std::string& s : QVN_J_RWT::SchemaStatements()) db.CreateCommand(s, 1).Execute();
    return p;
  }();
  return path;
}

// The report file of a store of `accounts` accounts (0: the empty store), written once.
const std::string& ReportOf(int64_t accounts) {
  static std::map<int64_t, std::string> made;
  auto [it, fresh] = made.try_emplace(accounts);
  if (fresh) {
    it->second = (WorkFolder() / ("report-" + std::to_string(accounts) + ".rtf")).string();
    host::Database db;
    if (!db.Open(accounts == 0 ? EmptyStore() : bench::BenchStore(accounts)))
      throw std::runtime_error(db.LastError().Description());
    const kjkm_host::ReportOutcome r = kjkm_host::WriteChartReport(db, "4222", it->second, false);
    if (r.failure != kjkm_host::ReportFailure::None) throw std::runtime_error(r.message);
  }
  return it->second;
}

void ReportWrite(benchmark::State& state) {
  const int64_t accounts = state.range(0);
  host::Database db;
  if (!db.Open(bench::BenchStore(accounts))) throw std::runtime_error("cannot open the store");
  const std::string file = (WorkFolder() / "written.rtf").string();
  bench::RunRepeated(state, "ms", [&] {
    return bench::TimeMs([&] {
      if (kjkm_host::WriteChartReport(db, "4222", file, false).failure !=
          kjkm_host::ReportFailure::None)
        state.SkipWithError("the report was not written");
    });
  });
  const auto bytes = static_cast<double>(fs::file_size(file));
  state.counters["MB"] = bytes / 1e6;
  state.counters["KB_per_account"] = bytes / 1e3 / static_cast<double>(accounts);
}

constexpr const char* kReportChild = "--report-child";

// The child's part: writes the report of the store to file (a PDF when its name says so),
// then prints the process's peak resident size in MB.
int RunChild(const std::string& store, const std::string& file) {
  host::Database db;
  if (!db.Open(store)) throw std::runtime_error(db.LastError().Description());
  kjkm_host::ReportWriter writer = kjkm_host::WriteChartReportRtf;
#if KJKM_REPORT_PDF
  if (kjkm_host::IsPdfFile(file)) writer = kjkm_host::WriteChartReportPdf;
#endif
  const kjkm_host::ReportOutcome r = kjkm_host::WriteChartReport(db, "4222", file, false, writer);
  if (r.failure != kjkm_host::ReportFailure::None) throw std::runtime_error(r.message);
  std::printf("%.3f\n", bench::StatusMegabytes("VmHWM"));
  return 0;
}

// The peak resident size of a process of its own (this program started again) that writes
// the report of range(0) accounts to `name`, one process per round; beside it the report's
// size.
void PeakMemoryOf(benchmark::State& state, const std::string& name) {
  const std::string store = bench::BenchStore(state.range(0));
  const std::string file = (WorkFolder() / name).string();
  bench::RunRepeated(state, "MB", [&] {
    return std::stod(bench::RunSelf({kReportChild, store, file}));
  });
  state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}

void ReportPeakMemory(benchmark::State& state) { PeakMemoryOf(state, "peak.rtf"); }

// Runs soffice on the report; "" when it wrote the PDF within the limit, else what
// happened.
std::string ConvertToPdf(const std::string& rtf) {
  const fs::path out = WorkFolder() / "pdf";
  fs::remove_all(out);
  const std::string command =
      "timeout " + std::to_string(kConversionLimitSeconds) +
      " soffice -env:UserInstallation=file://" + (WorkFolder() / "profile").string() +
      " --headless --convert-to pdf --outdir '" + out.string() + "' '" + rtf + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (status == -1 || !WIFEXITED(status)) return "LibreOffice could not be run";
  if (WEXITSTATUS(status) == 124)
    return "LibreOffice did not finish within " + std::to_string(kConversionLimitSeconds) + " s";
  if (WEXITSTATUS(status) != 0)
    return "LibreOffice failed with exit status " + std::to_string(WEXITSTATUS(status));
  if (!fs::exists(out / (fs::path(rtf).stem().string() + ".pdf")))
    return "LibreOffice wrote no PDF";
  return {};
}

// The conversion of the report of range(0) accounts against that of the empty report (the
// word processor's start-up), in turns.
void ReportToPdf(benchmark::State& state) {
  const std::string& rtf = ReportOf(state.range(0));
  ConvertToPdf(ReportOf(0));  // the profile is made by the first start, outside the timing
  const auto convert = [&](const std::string& file) {
    const auto start = Clock::now();
    if (const std::string why = ConvertToPdf(file); !why.empty()) state.SkipWithError(why.c_str());
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  bench::RunPaired(
      state, [&] { return convert(rtf); }, [&] { return convert(ReportOf(0)); });
  state.counters["rtf_MB"] = static_cast<double>(fs::file_size(rtf)) / 1e6;
}

#if KJKM_REPORT_PDF
// Seconds one report takes to read and write with writer.
double TimedReport(host::Database& db, const std::string& file,
                   const kjkm_host::ReportWriter& writer) {
  const auto start = Clock::now();
  if (kjkm_host::WriteChartReport(db, "4222", file, false, writer).failure !=
      kjkm_host::ReportFailure::None)
    throw std::runtime_error("the report was not written");
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void ReportWritePdf(benchmark::State& state) {
  const int64_t accounts = state.range(0);
  host::Database db;
  if (!db.Open(bench::BenchStore(accounts))) throw std::runtime_error("cannot open the store");
  const std::string pdf = (WorkFolder() / "written.pdf").string();
  const std::string rtf = (WorkFolder() / "written.rtf").string();
  double pdf_seconds = 0, rtf_seconds = 0;
  for (auto _ : state) {
    rtf_seconds += TimedReport(db, rtf, kjkm_host::WriteChartReportRtf);
    const double s = TimedReport(db, pdf, kjkm_host::WriteChartReportPdf);
    pdf_seconds += s;
    state.SetIterationTime(s);
  }
  state.counters["MB"] = static_cast<double>(fs::file_size(pdf)) / 1e6;
  state.counters["rtf_ms"] = rtf_seconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["rtf_ratio"] = pdf_seconds / rtf_seconds;
}

void ReportPdfPeakMemory(benchmark::State& state) { PeakMemoryOf(state, "peak.pdf"); }
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kReportChild) return RunChild(argv[2], argv[3]);
  std::vector<int64_t> sizes = {10000, 100000};
  if (const char* large = std::getenv("KJKM_BENCH_LARGE"); large && std::string(large) == "1")
    sizes.push_back(1000000);
  for (int64_t n : sizes) {
    benchmark::RegisterBenchmark("ReportPeakMemory", ReportPeakMemory)->Arg(n)->Apply([](auto* b) {
      bench::PairedRounds(b, 5);
    });
    benchmark::RegisterBenchmark("ReportWrite", ReportWrite)->Arg(n)->Apply([](auto* b) {
      bench::PairedRounds(b, 5);
    });
#if KJKM_REPORT_PDF
    benchmark::RegisterBenchmark("ReportPdfPeakMemory", ReportPdfPeakMemory)
        ->Arg(n)
        ->Apply([](auto* b) { bench::PairedRounds(b, 5); });
    benchmark::RegisterBenchmark("ReportWritePdf", ReportWritePdf)
        ->Arg(n)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
#endif
  }
  // The longest grid, the 10 000- and the 100 000-account report.
  for (int64_t n :
       {static_cast<int64_t>(kjkm_host::kReportGridUpTo), int64_t{10000}, int64_t{100000}})
    benchmark::RegisterBenchmark("ReportToPdf", ReportToPdf)->Arg(n)->Apply([](auto* b) {
      bench::PairedRounds(b, 5);
    });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
