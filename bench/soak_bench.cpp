// The long soak: `deadline autoplay --levels 10000` (DEADLINE_SOAK_LEVELS levels when set), its
// resident memory sampled every 100 levels. Figures:
//   soak_rss_growth_percent  growth of resident memory from level 1,000 (the warm-up: every
//                            bounded journal is full by then) to the last level, in percent;
//   soak_rss_mb              resident memory after the last level;
//   soak_seconds             wall time of the whole run;
//   soak_levels_won          levels won (all of them, or the run is reported as failed).
// The run happens once, for the first of these benchmarks; the others report its figures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "tests/soak/SoakRun.h"

namespace {

constexpr int kSampleEvery = 100;
constexpr int kWarmUpLevels = 1000;

int SoakLevels() {
  const char* env = std::getenv("DEADLINE_SOAK_LEVELS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 10000;
}

const soak::SoakResult& Soak() {
  static const soak::SoakResult result = [] {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("deadline-soak-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    soak::SoakResult r = soak::RunSoak(DEADLINE_TOOL, SoakLevels(), kSampleEvery, dir.string());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return r;
  }();
  return result;
}

// Runs the soak (once) and reports `figure` of it; a run that did not win every level is an
// error, not a figure.
template <class Figure>
void Report(benchmark::State& state, const char* unit, Figure figure) {
  const soak::SoakResult& r = Soak();
  for (auto _ : state) benchmark::DoNotOptimize(&r);
  const int levels = SoakLevels();
  if (!r.started || r.exitStatus != 0 || r.wins != levels) {
    state.SkipWithError(("the soak did not win every level: exit " + std::to_string(r.exitStatus) + ", " +
                         std::to_string(r.wins) + " of " + std::to_string(levels) + " won; " +
                         (r.firstOther.empty() ? r.summary : r.firstOther))
                            .c_str());
    return;
  }
  state.counters["value"] = figure(r);
  state.SetLabel(unit);
}

void BM_soak_rss_growth_percent(benchmark::State& state) {
  Report(state, "%", [](const soak::SoakResult& r) {
    int from = SoakLevels() > kWarmUpLevels ? kWarmUpLevels : SoakLevels() / 10;
    return r.GrowthPercent(from);
  });
}
void BM_soak_rss_mb(benchmark::State& state) {
  Report(state, "MB", [](const soak::SoakResult& r) {
    return r.samples.empty() ? 0.0 : static_cast<double>(r.samples.back().rssKb) / 1024.0;
  });
}
void BM_soak_seconds(benchmark::State& state) {
  Report(state, "s", [](const soak::SoakResult& r) { return r.seconds; });
}
void BM_soak_levels_won(benchmark::State& state) {
  Report(state, "levels", [](const soak::SoakResult& r) { return static_cast<double>(r.wins); });
}

BENCHMARK(BM_soak_rss_growth_percent)->Iterations(1);
BENCHMARK(BM_soak_rss_mb)->Iterations(1);
BENCHMARK(BM_soak_seconds)->Iterations(1);
BENCHMARK(BM_soak_levels_won)->Iterations(1);

}  // namespace
