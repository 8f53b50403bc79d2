// A figure measured against its baseline in turns: each round runs the baseline and the
// figure once, one after the other (which goes first alternates round by round), so that a
// busy machine slows both alike, and keeps the ratio of the pair. The benchmark's time is
// the figure's; its counters say
//   figure_ms, baseline_ms   the medians of the two times,
//   figure_min_ms, figure_max_ms  the fastest and slowest figure,
//   x_median, x_min, x_max   the median, smallest and largest ratio figure / baseline of a
//                            round (tools/bench-summary.py takes x_median for "holds").
// Rounds: the benchmark's iterations (PairedArgs sets kRounds, or as many as asked; at
// least 5 for a figure of the table).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRounds = 7;

// Milliseconds f takes.
inline double TimeMs(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One side of a pair: runs once and answers the milliseconds its timed part took (set-up
// such as making a fresh store stays outside them).
using Timed = std::function<double()>;

// Runs the rounds of state with figure and baseline in turns and sets the counters above.
inline void RunPaired(benchmark::State& state, const Timed& figure, const Timed& baseline) {
  std::vector<double> figures, baselines, ratios;
  for (auto _ : state) {
    const bool baseline_first = figures.size() % 2 == 0;
    const double b1 = baseline_first ? baseline() : 0;
    const double f = figure();
    const double b = baseline_first ? b1 : baseline();
    state.SetIterationTime(f / 1e3);
    figures.push_back(f);
    baselines.push_back(b);
    ratios.push_back(b > 0 ? f / b : 0);
  }
  state.counters["figure_ms"] = Median(figures);
  state.counters["baseline_ms"] = Median(baselines);
  if (!figures.empty()) {
    state.counters["figure_min_ms"] = *std::min_element(figures.begin(), figures.end());
    state.counters["figure_max_ms"] = *std::max_element(figures.begin(), figures.end());
  }
  state.counters["x_median"] = Median(ratios);
  state.counters["x_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
  state.counters["x_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
}

// The settings of a paired benchmark: so many rounds, the figure's own times.
inline void PairedRounds(benchmark::internal::Benchmark* b, int rounds) {
  b->Iterations(rounds)->UseManualTime()->Unit(benchmark::kMillisecond);
}
inline void PairedArgs(benchmark::internal::Benchmark* b) { PairedRounds(b, kRounds); }

// A benchmark that measures one thing once per round without a baseline (a peak in MB, a
// time): counters figure_UNIT, figure_min_UNIT, figure_max_UNIT hold the median and the
// range of what the rounds answer.
inline void RunRepeated(benchmark::State& state, const std::string& unit,
                        const std::function<double()>& figure) {
  std::vector<double> figures;
  for (auto _ : state) {
    figures.push_back(figure());
    state.SetIterationTime(unit == "ms" ? figures.back() / 1e3 : 1e-3);
  }
  state.counters["figure_" + unit] = Median(figures);
  if (!figures.empty()) {
    state.counters["figure_min_" + unit] = *std::min_element(figures.begin(), figures.end());
    state.counters["figure_max_" + unit] = *std::max_element(figures.begin(), figures.end());
  }
}

}  // namespace bench
