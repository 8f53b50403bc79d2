// kxRTF benchmarks, each figure against its baseline in turns (bench/paired.h):
// - SaveChartReport/N: Save without a file name of the chart-of-accounts report with N
//   rows against Perl's RTF::Writer (bench/peers/chart_report.pl) writing the same rows,
//   timed by the script itself without its start-up; beside the time ratio the MB/s of
//   each and the peak heap Save takes against the size of its text, without and with the
//   file written.
// - FileToHex of a 32 MB file (GB/s of wall-clock time: a large file is converted on several
//   threads) against a plain read of the same file on as many threads.
// - TextToRTF of 8 MB of mixed Chinese and ASCII text (MB/s of input).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "bench/chart_report.h"
#include "bench/paired.h"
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

// Runs the peer script for `rows` rows; returns its own timing (ms) and output size. The
// script is found under KJKM_SOURCE_DIR, else under the current folder (tools/run-bench.sh
// runs the benchmarks from the top of the source tree).
std::pair<double, double> RunPeer(int rows) {
  const char* source = std::getenv("KJKM_SOURCE_DIR");
  const std::string command = "perl '" + std::string(source ? source : ".") +
                              "/bench/peers/chart_report.pl' " + std::to_string(rows);
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  double seconds = 0, bytes = 0;
  const int got = std::fscanf(pipe, "%lf %lf", &seconds, &bytes);
  if (::pclose(pipe) != 0 || got != 2) throw std::runtime_error(command + " failed");
  return {seconds * 1e3, bytes};
}

// Save without a file name of the chart-of-accounts report with N rows (model built
// outside the timing) against the peer writing the same rows, in turns; beside the time
// ratio, the throughput of RTF text (MB_per_s; a verbose output earns it) and the peak heap
// that Save takes on top of the model against the size of that text.
void SaveChartReport(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  double peer_bytes = 0;
  bench::RunPaired(
      state,
      [&] {
        auto doc = std::make_unique<kxRTF::cRTFDocument>();
        kjkm_bench::BuildChartReport(*doc, rows);
        const double ms = bench::TimeMs([&] { benchmark::DoNotOptimize(doc->Save()); });
        bytes = doc->TextRTF().size();
        return ms;
      },
      [&] {
        const auto [ms, size] = RunPeer(rows);
        peer_bytes = size;
        return ms;
      });
  // The heap Save takes on top of the model, measured once more outside the timing.
  kxRTF::cRTFDocument measured;
  kjkm_bench::BuildChartReport(measured, rows);
  const double extra_heap = static_cast<double>(PeakHeapOf([&] { measured.Save(); }));
  // The same Save writing the file as well: what the file adds is a block, not a converted
  // copy of the text.
  kxRTF::cRTFDocument to_file;
  kjkm_bench::BuildChartReport(to_file, rows);
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("kjkm-rtf-bench-" + std::to_string(::getpid()) + ".rtf"))
                               .string();
  const double file_heap = static_cast<double>(PeakHeapOf([&] { to_file.Save(file); }));
  std::filesystem::remove(file);
  state.counters["rtf_MB"] = static_cast<double>(bytes) / kMB;
  state.counters["peer_rtf_MB"] = peer_bytes / kMB;
  state.counters["MB_per_s"] =
      static_cast<double>(bytes) / kMB / (state.counters["figure_ms"] / 1e3);
  state.counters["peer_MB_per_s"] = peer_bytes / kMB / (state.counters["baseline_ms"] / 1e3);
  state.counters["peak_heap_over_text"] = extra_heap / static_cast<double>(bytes);
  state.counters["file_peak_heap_over_text"] = file_heap / static_cast<double>(bytes);
}
BENCHMARK(SaveChartReport)->Arg(10000)->Arg(100000)->Apply(bench::PairedArgs);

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

// The plain read FileToHex is measured against: the same file read as FileToHex reads it
// (pieces of 64 KB, one slice per 4 MB up to four, each on a thread of its own) into a
// buffer made once, each piece copied to its place.
void PlainRead(const std::string& file, std::string& buffer) {
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  platform::ReadFileInSlices(
      file, std::size_t{64} << 10,
      [&](std::size_t size) {
        if (buffer.size() < size) buffer.resize(size);
        return std::clamp<std::size_t>(size / (std::size_t{4} << 20), 1,
                                       std::min<std::size_t>(4, processors));
      },
      [&](std::size_t offset, const char* piece, std::size_t n) {
        std::memcpy(buffer.data() + offset, piece, n);
      });
  benchmark::DoNotOptimize(buffer.data());
}

// FileToHex of a 32 MB file against the plain read of it, in turns; GB_per_s of the
// figure's median time.
void FileToHex32MB(benchmark::State& state) {
  const std::string& file = RandomFile(kPictureBytes);
  std::string buffer;
  PlainRead(file, buffer);
  bench::RunPaired(
      state,
      [&] { return bench::TimeMs([&] { benchmark::DoNotOptimize(kxRTF::FileToHex(file)); }); },
      [&] { return bench::TimeMs([&] { PlainRead(file, buffer); }); });
  state.counters["GB_per_s"] = kPictureBytes / 1e9 / (state.counters["figure_ms"] / 1e3);
  state.counters["plain_GB_per_s"] = kPictureBytes / 1e9 / (state.counters["baseline_ms"] / 1e3);
}
BENCHMARK(FileToHex32MB)->Apply([](auto* b) { bench::PairedRounds(b, 15); });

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

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
