// God figures: the headless frame cost while the pilot plays the god map with the largest crowd
// (median and 99th percentile). The world's game order holds the god maps only. The pilot wins a
// god level in about a second, so each run plays the map several times and counts only the
// frames stepped in play (from Playing): the map's loading at Home is not a frame of play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/LevelFrames.h"
#include "bots/Autoplay.h"
#include "bots/OneModeOrder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/god/Guy.h"

namespace {

Brannoc::SubgameConfig* UseGodOrder(engine::World& world) {
  auto* config = bots::UseOneModeOrder(world, "god", "Maps/God/");
  return config;
}

// The map with the most walkers (the crowd to step, animate, turn the labels of and cast the
// touches through); -1 when there is none.
int LargestMap() {
  engine::World world;
  if (!Brannoc::StartGame(world)) return -1;
  Brannoc::SubgameConfig* config = UseGodOrder(world);
  int best = -1;
  size_t most = 0;
  for (int i = 0; i < config->numberMaps; ++i) {
    Brannoc::BNBehaviour::DATAMANAGER->SetInt("god", i + 1);
    world.StepFrames(2);  // Home, with this map loaded
    Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
    if (!game || !game->map) continue;
    size_t n = game->map->gameObject()->GetComponentsInChildren<Brannoc::GodGame::Guy>(true).size();
    if (best < 0 || n > most) {
      best = i;
      most = n;
    }
  }
  world.Quit();
  return best;
}

// Plays the god map `index` once; the time of every frame stepped in play (us) goes to `frames`.
bool PlayGodMap(int index, std::vector<double>& frames) {
  engine::World world;
  if (!Brannoc::StartGame(world)) return false;
  UseGodOrder(world);
  Brannoc::BNBehaviour::DATAMANAGER->SetInt("god", index + 1);
  bots::Autoplay play(world, 180);
  auto last = std::chrono::steady_clock::now();
  bool playing = false;  // the state the last frame ended in, so the one the next frame starts in
  play.onFrame = [&] {
    auto now = std::chrono::steady_clock::now();
    if (playing) frames.push_back(std::chrono::duration<double, std::micro>(now - last).count());
    last = now;
    Brannoc::Game* game = Brannoc::BNBehaviour::GAME.get();
    playing = game && game->state() == Brannoc::Game::States::Playing;
  };
  bots::LevelResult r = play.PlayLevel();
  world.Quit();
  return r.result == "WIN";
}

// Plays per run: enough frames of play for a 99th percentile that is not the slowest frame.
constexpr int kPlays = 6;

void frame_god(benchmark::State& state, bool p99) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  static const int map = LargestMap();
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    bool won = map >= 0;
    for (int i = 0; i < kPlays && won; ++i) won = PlayGodMap(map, frames);
    if (!won) state.SkipWithError("the pilot did not win the map");
  }
  bench::ReportFrameFigure(state, frames, p99);
}
void frame_god_us(benchmark::State& s) { frame_god(s, false); }
void frame_god_p99_us(benchmark::State& s) { frame_god(s, true); }

}  // namespace

BENCHMARK(frame_god_us)->Iterations(3);
BENCHMARK(frame_god_p99_us)->Iterations(3);
