// Runner figures: the headless frame cost while the pilot plays the longest runner map (median
// and 99th percentile), and the wall time of a whole runner level from Home to its end. The
// world's game order holds the runner's maps only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/LevelFrames.h"
#include "bots/Autoplay.h"
#include "bots/OneModeOrder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/ResourcesManager.h"

namespace {

// Plays the runner's map `index` once; frame times (us) go to `frames` when given.
bool PlayRunnerMap(int index, std::vector<double>* frames) {
  engine::World world;
  if (!Brannoc::StartGame(world)) return false;
  auto* config = bots::UseOneModeOrder(world, "runner", "Maps/Runner/");
  Brannoc::BNBehaviour::DATAMANAGER->SetInt("runner", index + 1);
  bots::Autoplay play(world, 120);
  bench::RecordFrameTimes(play, frames);
  bots::LevelResult r = play.PlayLevel();
  world.Quit();
  return r.result == "WIN";
}

constexpr int kLongestMap = 2;

void frame_runner(benchmark::State& state, bool p99) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    if (!PlayRunnerMap(kLongestMap, &frames)) state.SkipWithError("the pilot did not win the map");
  }
  bench::ReportFrameFigure(state, frames, p99);
}
void frame_runner_us(benchmark::State& s) { frame_runner(s, false); }
void frame_runner_p99_us(benchmark::State& s) { frame_runner(s, true); }

void autoplay_runner_level_ms(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  for (auto _ : state)
    if (!PlayRunnerMap(kLongestMap, nullptr)) state.SkipWithError("the pilot did not win the map");
}

}  // namespace

BENCHMARK(frame_runner_us)->Iterations(3);
BENCHMARK(frame_runner_p99_us)->Iterations(3);
BENCHMARK(autoplay_runner_level_ms)->Unit(benchmark::kMillisecond)->Iterations(3);
