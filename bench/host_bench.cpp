// The desktop host's start on a store of 100 000 accounts, offscreen: the time from the
// start of a new host process to its window shown with the first tab loaded (Qt, open,
// rule, Init, status file, Refresh of every tree, show), and that process's peak resident
// size by then. Each start runs in a process of its own (this program, started again with
// --start-host STORE), so the figures hold nothing of the benchmark's own store
// generation. Baseline, in turns with each start: the raw read of the five load queries
// (raw_load.h). 1 000 000 accounts as well with KJKM_BENCH_LARGE=1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/kjkm-host/HostWindow.h"
#include "apps/kjkm-host/startup.h"
#include "apps/kjkm-host/store.h"
#include "apps/kjkm-host/store_rule.h"
#include "bench/bench_stores.h"
#include "bench/child_process.h"
#include "bench/hosted_control.h"
#include "bench/paired.h"
#include "bench/process_memory.h"
#include "bench/raw_load.h"
#include "platform/ServiceSlot.h"
#include "platform/qt/qt_services.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kStartHost = "--start-host";

double NowMs() {
  return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// The start as kjkm-host does it after reading its command line, up to the window shown
// and the events of showing it handled; then prints the moment (steady clock, ms) and the
// peak resident size in MB. Returns the exit code.
int StartHostOnce(int argc, char** argv, const std::string& path) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::qt::QtServices services;
  bench::AnswerYes yes;  // a question while starting would otherwise wait for a user
  platform::ScopedService<platform::MessageBoxBackend> use_yes(yes);
  const kjkm_host::Store store = kjkm_host::OpenStore(path, kjkm_host::MissingStore::Refuse);
  if (!store.error.empty()) return std::cerr << store.error << "\n", 1;
  const kjkm_host::HostRule rule = kjkm_host::ReadHostRule(*store.database);
  if (!rule.error.empty()) return std::cerr << rule.error << "\n", 1;
  const std::string folder = kjkm_host::WorkFolderFor(path);
  kjkm_host::HostWindow window(kjkm_host::MakeSystemObject(store.database, rule.rule, folder),
                               rule.rule, folder + "/会计科目表.rtf");
  window.show();
  QCoreApplication::processEvents();
  if (!window.isVisible()) return std::cerr << "the host window is not shown\n", 1;
  const double ready = NowMs();
  std::printf("%.3f %.3f\n", ready, bench::StatusMegabytes("VmHWM"));
  return 0;
}

struct HostStart {
  double ready_ms = 0;  // from before the process was started
  double peak_mb = 0;
};

// Starts this program with --start-host path and reads its two figures. Throws
// std::runtime_error when the start fails.
HostStart RunHostProcess(const std::string& path) {
  const double start = NowMs();
  const std::string printed = bench::RunSelf({kStartHost, path});
  HostStart result;
  double ready = 0;
  if (std::sscanf(printed.c_str(), "%lf %lf", &ready, &result.peak_mb) != 2)
    throw std::runtime_error("the host process did not start");
  result.ready_ms = ready - start;
  return result;
}

// Time to the host ready (the child's ready moment) against the raw read of the same store
// (raw_load.h), in turns; peak_MB is the host process's peak resident size, the median of
// the starts (peak_max_MB the largest).
void BM_HostReady(benchmark::State& state) {
  const std::string path = bench::BenchStore(state.range(0));
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<double> peaks;
  bench::RunPaired(
      state,
      [&] {
        const HostStart s = RunHostProcess(path);
        peaks.push_back(s.peak_mb);
        return s.ready_ms;
      },
      [&] { return bench::TimeMs([&] { bench::LoadAllCategories(db); }); });
  sqlite3_close(db);
  state.counters["peak_MB"] = bench::Median(peaks);
  state.counters["peak_max_MB"] = peaks.empty() ? 0 : *std::max_element(peaks.begin(), peaks.end());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int64_t> sizes = {10000, 100000};
  if (const char* large = std::getenv("KJKM_BENCH_LARGE"); large && std::string(large) == "1")
    sizes.push_back(1000000);
  for (int64_t n : sizes)
    benchmark::RegisterBenchmark("BM_HostReady", BM_HostReady)->Arg(n)->Apply([](auto* b) {
      bench::PairedRounds(b, 5);
    });
  if (argc == 3 && std::strcmp(argv[1], kStartHost) == 0) return StartHostOnce(argc, argv, argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
