// Notebook figures: the headless frame cost while the pilot plays the largest notebook map
// (median and 99th percentile), and the wall time of a whole notebook level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/LevelFrames.h"
#include "bots/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Bootstrap.h"

namespace {

// Plays the notebook's map `index` once; frame times (us) go to `frames` when given.
bool PlayNotebookMap(int index, std::vector<double>* frames) {
  engine::World world;
  if (!Brannoc::StartGame(world)) return false;
  engine::PlayerPrefs::Store().SetInt("LEVEL1", 1);
  engine::PlayerPrefs::Store().SetInt("notebook1", index + 1);
  bots::Autoplay play(world, 120);
  bench::RecordFrameTimes(play, frames);
  bots::LevelResult r = play.PlayLevel();
  world.Quit();
  return r.result == "WIN";
}

constexpr int kLargestMap = 4;

void frame_notebook(benchmark::State& state, bool p99) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    if (!PlayNotebookMap(kLargestMap, &frames)) state.SkipWithError("the pilot did not win the map");
  }
  bench::ReportFrameFigure(state, frames, p99);
}
void frame_notebook_us(benchmark::State& s) { frame_notebook(s, false); }
void frame_notebook_p99_us(benchmark::State& s) { frame_notebook(s, true); }

void autoplay_notebook_level_ms(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  for (auto _ : state)
    if (!PlayNotebookMap(kLargestMap, nullptr)) state.SkipWithError("the pilot did not win the map");
}

}  // namespace

BENCHMARK(frame_notebook_us)->Iterations(3);
BENCHMARK(frame_notebook_p99_us)->Iterations(3);
BENCHMARK(autoplay_notebook_level_ms)->Unit(benchmark::kMillisecond)->Iterations(3);
