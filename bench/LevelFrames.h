#pragma once
// What the per-mode level benchmarks share: the wall time of each frame a pilot plays, and the
// median or p99 of those times as the benchmark's figure (in microseconds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bots/Autoplay.h"

namespace bench {

// Appends the time of every frame `play` steps to `frames` (nothing when it is null).
inline void RecordFrameTimes(bots::Autoplay& play, std::vector<double>* frames) {
  if (!frames) return;
  auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
  play.onFrame = [frames, last] {
    auto now = std::chrono::steady_clock::now();
    frames->push_back(std::chrono::duration<double, std::micro>(now - *last).count());
    *last = now;
  };
}

// The median (or the 99th percentile) of `frames` as the figure "value" in "us".
inline void ReportFrameFigure(benchmark::State& state, std::vector<double> frames, bool p99) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  size_t i = p99 ? std::min(frames.size() - 1, frames.size() * 99 / 100) : frames.size() / 2;
  state.counters["value"] = frames[i];
  state.SetLabel("us");
}

}  // namespace bench
