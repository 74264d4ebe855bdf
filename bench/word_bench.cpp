// Word wheel figures: the headless frame cost while the pilot plays the longest word map (the
// most people and the widest wheel; median and 99th percentile). The world's game order holds
// the word maps only.
#include <benchmark/benchmark.h>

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

// Plays the word map `index` once; frame times (us) go to `frames`.
bool PlayWordMap(int index, std::vector<double>* frames) {
  engine::World world;
  if (!Brannoc::StartGame(world)) return false;
  auto* config = bots::UseOneModeOrder(world, "word", "Maps/Word/");
  Brannoc::BNBehaviour::DATAMANAGER->SetInt("word", index + 1);
  bots::Autoplay play(world, 120);
  bench::RecordFrameTimes(play, frames);
  bots::LevelResult r = play.PlayLevel();
  world.Quit();
  return r.result == "WIN";
}

constexpr int kLongestMap = 2;

void frame_word(benchmark::State& state, bool p99) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    if (!PlayWordMap(kLongestMap, &frames)) state.SkipWithError("the pilot did not win the map");
  }
  bench::ReportFrameFigure(state, frames, p99);
}
void frame_word_us(benchmark::State& s) { frame_word(s, false); }
void frame_word_p99_us(benchmark::State& s) { frame_word(s, true); }

}  // namespace

BENCHMARK(frame_word_us)->Iterations(3);
BENCHMARK(frame_word_p99_us)->Iterations(3);
