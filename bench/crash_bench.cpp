// Crash proof of the saved progress (tests/engine/prefs/CrashProof.h):
//   prefs_crash_runs     children killed with SIGKILL while they write and save (goal >= 1000)
//   prefs_corrupt        kills after which the store failed its integrity check or was refused (goal 0)
//   prefs_lost_saved     kills after which a save that had returned was missing or torn (goal 0)
//   autoplay_crash_runs  headless autoplay runs killed with SIGKILL right after a reported Win
//   autoplay_wins_lost   of those, runs whose Win was not stored (goal 0)
// and the cost of the end-of-frame save in a frame that changed one counter, and in one that
// changed nothing (prefs_frame_save_us, prefs_idle_frame_save_us).
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/CrashProof.h"

namespace {

constexpr int kStoreKills = 1000;
constexpr int kAutoplayKills = 30;

const crashproof::StoreFigures& StoreKills() {
  static std::optional<crashproof::StoreFigures> figures;
  if (!figures) figures = crashproof::RunStoreKills(kStoreKills, 20240611u);
  return *figures;
}

const crashproof::AutoplayFigures& AutoplayKills() {
  static std::optional<crashproof::AutoplayFigures> figures;
  if (!figures) figures = crashproof::RunAutoplayKills(DEADLINE_TOOL, kAutoplayKills, 7u);
  return *figures;
}

template <class Figures>
void Report(benchmark::State& state, const Figures& figures, double value, const char* unit) {
  for (auto _ : state) {
  }
  if (!figures.failure.empty()) {
    state.SkipWithError(figures.failure.c_str());
    return;
  }
  state.counters["value"] = value;
  state.SetLabel(unit);
}

void prefs_crash_runs(benchmark::State& state) { Report(state, StoreKills(), StoreKills().runs, "runs"); }
void prefs_corrupt(benchmark::State& state) { Report(state, StoreKills(), StoreKills().corrupt, "runs"); }
void prefs_lost_saved(benchmark::State& state) { Report(state, StoreKills(), StoreKills().lostSaved, "runs"); }
void autoplay_crash_runs(benchmark::State& state) { Report(state, AutoplayKills(), AutoplayKills().runs, "runs"); }
void autoplay_wins_lost(benchmark::State& state) { Report(state, AutoplayKills(), AutoplayKills().winsLost, "runs"); }

BENCHMARK(prefs_crash_runs)->Iterations(1);
BENCHMARK(prefs_corrupt)->Iterations(1);
BENCHMARK(prefs_lost_saved)->Iterations(1);
BENCHMARK(autoplay_crash_runs)->Iterations(1);
BENCHMARK(autoplay_wins_lost)->Iterations(1);

// One world frame on a file store; `changes` writes one counter before the frame.
void FrameSave(benchmark::State& state, bool changes) {
  crashproof::Folder folder("frame-save-bench");
  engine::WorldOptions options;
  options.dataDir = folder.path();
  engine::World world(options);
  engine::PrefStore& store = engine::PlayerPrefs::Store();
  int level = 1;
  for (auto _ : state) {
    if (changes) store.SetInt("LEVEL1", ++level);
    world.StepFrames(1);
  }
  if (store.HasPending()) state.SkipWithError("a change stayed unsaved after its frame");
}
void prefs_frame_save_us(benchmark::State& state) { FrameSave(state, true); }
void prefs_idle_frame_save_us(benchmark::State& state) { FrameSave(state, false); }
BENCHMARK(prefs_frame_save_us)->Unit(benchmark::kMicrosecond);
BENCHMARK(prefs_idle_frame_save_us)->Unit(benchmark::kMicrosecond);

}  // namespace
