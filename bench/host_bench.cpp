// The desktop host's start on a store of 100 000 accounts, offscreen: the time from the
// start of a new host process to its window shown with the first tab loaded (Qt, open,
// rule, Init, status file, Refresh of every tree, show), and that process's peak resident
// size by then. Each start runs in a process of its own (this program, started again with
// --start-host STORE), so the figures hold nothing of the benchmark's own store
// generation. Baseline of the same run: the raw read of the five load queries
// (raw_load.h).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/kjkm-host/HostWindow.h"
#include "apps/kjkm-host/startup.h"
#include "apps/kjkm-host/store.h"
#include "apps/kjkm-host/store_rule.h"
#include "bench/bench_stores.h"
#include "bench/hosted_control.h"
#include "bench/process_memory.h"
#include "bench/raw_load.h"
#include "platform/ServiceSlot.h"
#include "platform/qt/qt_services.h"

extern char** environ;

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
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string self = "/proc/self/exe", flag = kStartHost, store = path;
  char* args[] = {self.data(), flag.data(), store.data(), nullptr};
  const double start = NowMs();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  HostStart result;
  std::FILE* from_child = ::fdopen(out[0], "r");
  double ready = 0;
  const bool read = from_child && std::fscanf(from_child, "%lf %lf", &ready, &result.peak_mb) == 2;
  if (from_child) std::fclose(from_child);
  int status = 0;
  if (rc == 0) ::waitpid(pid, &status, 0);
  if (rc != 0 || !read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the host process did not start");
  result.ready_ms = ready - start;
  return result;
}

// Time to the host ready (manual time: the child's ready moment); counters: the host
// process's peak resident size (peak_MB), the raw read of the same store (raw_ms) and the
// ratio x_raw.
void BM_HostReady(benchmark::State& state) {
  const std::string path = bench::BenchStore(state.range(0));
  double total_ms = 0, peak_mb = 0;
  for (auto _ : state) {
    const HostStart s = RunHostProcess(path);
    state.SetIterationTime(s.ready_ms / 1000);
    total_ms += s.ready_ms;
    peak_mb = std::max(peak_mb, s.peak_mb);
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const double raw_start = NowMs();
  bench::LoadAllCategories(db);
  const double raw_ms = NowMs() - raw_start;
  sqlite3_close(db);
  state.counters["peak_MB"] = peak_mb;
  state.counters["raw_ms"] = raw_ms;
  state.counters["x_raw"] = total_ms / static_cast<double>(state.iterations()) / raw_ms;
}
// Three starts each, so that one start slowed by the machine does not make the figure.
BENCHMARK(BM_HostReady)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kStartHost) == 0) return StartHostOnce(argc, argv, argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
