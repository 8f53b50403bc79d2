// kxRTF benchmarks. Figures are read as ratios within one run:
// - SaveChartReport/N: Save without a file name of the chart-of-accounts report with N
//   rows (model built outside the timing); throughput of RTF text produced, and the peak
//   heap that Save takes on top of the model against the size of that text.
//   Compare N = 100000 with N = 10000 for how the time grows.
// - PeerRtfWriterChartReport/N: the same report written by Perl's RTF::Writer
//   (bench/peers/chart_report.pl), timed by the script itself without its start-up;
//   compare its MB/s with SaveChartReport's.
// - FileToHex of a 32 MB file (GB/s of wall-clock time: a large file is converted on several
//   threads) against a plain read of the same file.
// - TextToRTF of 8 MB of mixed Chinese and ASCII text (MB/s of input).
// At the end it prints the ratios themselves, from the fastest repetition of each run
// (run with --benchmark_repetitions=N on a busy machine).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <random>
#include <stdexcept>
#include <string>

#include "bench/chart_report.h"
#include "platform/files.h"
#include "rtf/kxRTF.h"
#include "rtf/render/hex.h"
#include "rtf/render/rtf_text.h"

// Heap accounting for the whole program, the library included, switched on only while a
// peak is measured so that timed runs pay nothing for it: bytes in use since it was
// switched on and their highest mark. Every block carries the size it was counted with
// (0 when counting was off), so a block counted or not is released correctly.
namespace {
std::atomic<bool> g_counting{false};
std::atomic<std::size_t> g_in_use{0};
std::atomic<std::size_t> g_peak{0};

void* Allocate(std::size_t n) {
  void* p = std::malloc(n + sizeof(std::max_align_t));
  if (p == nullptr) throw std::bad_alloc();
  const bool counted = g_counting.load(std::memory_order_relaxed);
  *static_cast<std::size_t*>(p) = counted ? n : 0;
  if (counted) {
    const std::size_t now = g_in_use.fetch_add(n) + n;
    for (std::size_t peak = g_peak.load();
         now > peak && !g_peak.compare_exchange_weak(peak, now);) {
    }
  }
  return static_cast<char*>(p) + sizeof(std::max_align_t);
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  char* base = static_cast<char*>(p) - sizeof(std::max_align_t);
  if (const std::size_t n = *reinterpret_cast<std::size_t*>(base)) g_in_use.fetch_sub(n);
  std::free(base);
}

// The highest heap in use while `f` runs, over what was in use when it began.
template <class F>
std::size_t PeakHeapOf(F&& f) {
  g_in_use = 0;
  g_peak = 0;
  g_counting = true;
  f();
  g_counting = false;
  return g_peak.load();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr double kMB = 1e6;

// Wall-clock seconds and MB of RTF per row count, kept for the closing summary: the
// fastest of the repetitions, the one least disturbed by other work on the machine.
struct ReportRun {
  double seconds = 0;
  double mb = 0;
};
std::map<int, ReportRun> g_save_runs, g_peer_runs;

void Keep(std::map<int, ReportRun>& runs, int rows, ReportRun run) {
  const auto it = runs.find(rows);
  if (it == runs.end() || run.seconds < it->second.seconds) runs[rows] = run;
}

void SaveChartReport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<kxRTF::cRTFDocument>();
    kjkm_bench::BuildChartReport(*doc, rows);
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(doc->Save());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    state.PauseTiming();
    bytes = doc->TextRTF().size();
    doc.reset();
    state.ResumeTiming();
  }
  // The heap Save takes on top of the model, measured once more outside the timing.
  kxRTF::cRTFDocument measured;
  kjkm_bench::BuildChartReport(measured, rows);
  const double extra_heap = static_cast<double>(PeakHeapOf([&] { measured.Save(); }));
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["rtf_MB"] = static_cast<double>(bytes) / kMB;
  state.counters["peak_heap_over_text"] = extra_heap / static_cast<double>(bytes);
  Keep(g_save_runs, rows,
       {seconds / static_cast<double>(state.iterations()), static_cast<double>(bytes) / kMB});
}
BENCHMARK(SaveChartReport)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Runs the peer script for `rows` rows; returns its own timing and output size. The script
// is found under KJKM_SOURCE_DIR, else under the current folder (tools/run-bench.sh runs
// the benchmarks from the top of the source tree).
std::pair<double, double> RunPeer(int rows) {
  const char* source = std::getenv("KJKM_SOURCE_DIR");
  const std::string command = "perl '" + std::string(source ? source : ".") +
                              "/bench/peers/chart_report.pl' " + std::to_string(rows);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  double seconds = 0, bytes = 0;
  const int got = std::fscanf(pipe, "%lf %lf", &seconds, &bytes);
  if (::pclose(pipe) != 0 || got != 2) throw std::runtime_error(command + " failed");
  return {seconds, bytes};
}

void PeerRtfWriterChartReport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  double bytes = 0, total = 0;
  for (auto _ : state) {
    const auto [seconds, size] = RunPeer(rows);
    bytes = size;
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["rtf_MB"] = bytes / kMB;
  Keep(g_peer_runs, rows, {total / static_cast<double>(state.iterations()), bytes / kMB});
}
BENCHMARK(PeerRtfWriterChartReport)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// A file of `size` random bytes in the temporary folder, removed at exit.
const std::string& RandomFile(std::size_t size) {
  static const std::string path = [size] {
    std::string bytes(size, '\0');
    std::mt19937_64 gen(42);
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      const uint64_t r = gen();
      std::memcpy(&bytes[i], &r, 8);
    }
    const std::string p = (std::filesystem::temp_directory_path() /
                           ("kxrtf-bench-" + std::to_string(::getpid()) + ".bin"))
                              .string();
    platform::WriteFileReplacing(p, bytes);
    std::atexit([] { std::filesystem::remove(path); });
    return p;
  }();
  return path;
}

constexpr std::size_t kPictureBytes = 32u << 20;

void FileToHex32MB(benchmark::State& state) {
  const std::string& file = RandomFile(kPictureBytes);
  for (auto _ : state) benchmark::DoNotOptimize(kxRTF::FileToHex(file));
  state.SetBytesProcessed(static_cast<int64_t>(kPictureBytes) * state.iterations());
}
BENCHMARK(FileToHex32MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline of FileToHex: reading the same file whole.
void ReadWholeFile32MB(benchmark::State& state) {
  const std::string& file = RandomFile(kPictureBytes);
  for (auto _ : state) benchmark::DoNotOptimize(platform::ReadWholeFile(file));
  state.SetBytesProcessed(static_cast<int64_t>(kPictureBytes) * state.iterations());
}
BENCHMARK(ReadWholeFile32MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// 8 MB of account names, codes and amounts: about half the characters Chinese.
std::string MixedText(std::size_t size) {
  std::string text;
  text.reserve(size + 64);
  for (int i = 0; text.size() < size; ++i) {
    text += kjkm_bench::ChartReportCell(i, 1) + "\t" + kjkm_bench::ChartReportCell(i, 2) +
            " {amount} 12,345.67\\" + kjkm_bench::ChartReportCell(i, 5) + "\r\n";
  }
  return text;
}

void TextToRTF8MB(benchmark::State& state) {
  const std::string text = MixedText(8u << 20);
  for (auto _ : state) benchmark::DoNotOptimize(kxRTF::TextToRTF(text));
  state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}
BENCHMARK(TextToRTF8MB)->Unit(benchmark::kMillisecond);

// The ratios the figures are judged by, from the runs above.
void PrintSummary() {
  for (const auto& [rows, save] : g_save_runs) {
    std::printf("Save of %d rows: %.1f MB of RTF at %.1f MB/s", rows, save.mb,
                save.mb / save.seconds);
    if (const auto peer = g_peer_runs.find(rows); peer != g_peer_runs.end()) {
      const double peer_rate = peer->second.mb / peer->second.seconds;
      std::printf("; RTF::Writer %.1f MB at %.1f MB/s; throughput ratio %.1f, time ratio %.2f",
                  peer->second.mb, peer_rate, save.mb / save.seconds / peer_rate,
                  save.seconds / peer->second.seconds);
    }
    std::printf("\n");
  }
  if (g_save_runs.count(10000) && g_save_runs.count(100000)) {
    std::printf("Save time of 100000 rows over 10000 rows: %.2f\n",
                g_save_runs[100000].seconds / g_save_runs[10000].seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  return 0;
}
