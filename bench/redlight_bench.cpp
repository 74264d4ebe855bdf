// Red-light figures: the headless frame cost while the pilot plays the largest red-light map
// (median and 99th percentile). The world's game order holds the red-light maps only.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/LevelFrames.h"
#include "bots/Autoplay.h"
#include "bots/OneModeOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/ResourcesManager.h"

namespace {

Brannoc::SubgameConfig* UseRedlightOrder(engine::World& world) {
  auto* config = bots::UseOneModeOrder(world, "redlight", "Maps/Redlight/");
  return config;
}

// The map with the most objects in its template (the most runners, props and obstacles to step
// and to cast the watcher's view through); -1 when there is none.
int LargestMap() {
  engine::World world;
  if (!Brannoc::StartGame(world)) return -1;
  Brannoc::SubgameConfig* config = UseRedlightOrder(world);
  int best = -1;
  size_t most = 0;
  for (int i = 0; i < config->numberMaps; ++i) {
    Brannoc::BNBehaviour::DATAMANAGER->SetInt("redlight", i + 1);
    world.StepFrames(2);  // Home, with this map loaded
    Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
    if (!game || !game->map) continue;
    size_t n = game->map->gameObject()->GetComponentsInChildren<engine::Transform>(true).size();
    if (best < 0 || n > most) {
      best = i;
      most = n;
    }
  }
  world.Quit();
  return best;
}

// Plays the red-light map `index` once; frame times (us) go to `frames` when given.
bool PlayRedlightMap(int index, std::vector<double>* frames) {
  engine::World world;
  if (!Brannoc::StartGame(world)) return false;
  UseRedlightOrder(world);
  Brannoc::BNBehaviour::DATAMANAGER->SetInt("redlight", index + 1);
  bots::Autoplay play(world, 180);
  bench::RecordFrameTimes(play, frames);
  bots::LevelResult r = play.PlayLevel();
  world.Quit();
  return r.result == "WIN";
}

void frame_redlight(benchmark::State& state, bool p99) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  static const int map = LargestMap();
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    if (map < 0 || !PlayRedlightMap(map, &frames)) state.SkipWithError("the pilot did not win the map");
  }
  bench::ReportFrameFigure(state, frames, p99);
}
void frame_redlight_us(benchmark::State& s) { frame_redlight(s, false); }
void frame_redlight_p99_us(benchmark::State& s) { frame_redlight(s, true); }

}  // namespace

BENCHMARK(frame_redlight_us)->Iterations(3);
BENCHMARK(frame_redlight_p99_us)->Iterations(3);
