// Souls figures: the headless frame cost of a souls level with 100 souls in flight (median and
// 99th percentile), and the wall time of a whole souls level played by the pilot from Home to its
// end. The world's game order holds the souls maps only.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <vector>

#include "bench/LevelFrames.h"
#include "bots/Autoplay.h"
#include "bots/OneModeOrder.h"
#include "bots/Pilot.h"
#include "bots/souls/SoulsPilot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulLauncher.h"

namespace {

using Brannoc::BNBehaviour;

constexpr int kLongestMap = 2;
constexpr int kSouls = 100;
// The launcher fires at most one soul a frame (its fastest, with no cooldown), so a steady 100 in
// flight needs each soul to live a little over 100 frames; an older one is taken away and
// another is fired in its place.
constexpr double kSoulLife = 1.75;
// Frames before measuring: the stream fills up to 100 souls and settles.
constexpr int kWarmUp = 150;
constexpr int kFrames = 600;

bool StartSouls(engine::World& world, int index) {
  if (!Brannoc::StartGame(world)) return false;
  auto* config = bots::UseOneModeOrder(world, "souls", "Maps/Souls/");
  BNBehaviour::DATAMANAGER->SetInt("souls", index + 1);
  return index < config->numberMaps;
}

// Frame times (us) of the longest map while 100 souls fly: the level is started by the menus
// with a finger held still, the demons are made to stand and never be fed, and the launcher
// fires one soul a frame while fewer than 100 fly, as the souls of more than kSoulLife seconds
// are taken away. (Firing the hundred in one frame would measure a burst the launcher cannot
// make: a hundred bodies created overlapping at its muzzle.)
bool SoulsInFlight(std::vector<double>& frames) {
  engine::World world;
  if (!StartSouls(world, kLongestMap)) return false;
  bots::Autoplay play(world, 60);
  bots::RegisterPilot("souls", [] { return std::make_unique<bots::SoulsPilot>(bots::SoulsPilot::Style::Idle); });
  if (play.PlayLevel(0.1).result != "RUNNING") return false;
  Brannoc::Game* game = BNBehaviour::GAME.get();
  engine::GameObject* map = game->map->gameObject();
  for (Brannoc::SoulsGame::Demon* d : map->GetComponentsInChildren<Brannoc::SoulsGame::Demon>(true)) {
    d->Deactivate();
    d->nbSoulsRequired = 1e9f;
  }
  auto* launcher = map->GetComponentInChildren<Brannoc::SoulsGame::SoulLauncher>();
  if (!launcher) return false;
  struct Flying {
    engine::Ref<engine::GameObject> soul;
    double firedAt;
  };
  std::deque<Flying> flying;
  double inFlight = 0;
  for (int f = 0; f < kWarmUp + kFrames; ++f) {
    const double now = world.time();
    while (!flying.empty() && (!flying.front().soul || now - flying.front().firedAt > kSoulLife)) {
      if (flying.front().soul) world.Destroy(flying.front().soul.get());
      flying.pop_front();
    }
    if (static_cast<int>(flying.size()) < kSouls) {
      size_t before = map->GetComponentsInChildren<Brannoc::SoulsGame::Soul>().size();
      launcher->_fireCooldown = 0;
      launcher->FireSoul();
      auto souls = map->GetComponentsInChildren<Brannoc::SoulsGame::Soul>();
      if (souls.size() <= before) return false;
      flying.push_back({engine::Ref<engine::GameObject>(souls.back()->gameObject()), now});
    }
    auto t0 = std::chrono::steady_clock::now();
    world.StepFrames(1);
    auto t1 = std::chrono::steady_clock::now();
    if (game->state() != Brannoc::Game::States::Playing) return false;
    if (f >= kWarmUp) {
      frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      inFlight += static_cast<double>(flying.size());
    }
  }
  world.Quit();
  // The figure stands for 100 souls in flight only when the stream held them.
  return inFlight / static_cast<double>(kFrames) >= kSouls - 2;
}

void frame_souls(benchmark::State& state, bool p99) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    if (!SoulsInFlight(frames)) state.SkipWithError("the souls did not fly in a running level");
  }
  bench::ReportFrameFigure(state, frames, p99);
}
void frame_souls_us(benchmark::State& s) { frame_souls(s, false); }
void frame_souls_p99_us(benchmark::State& s) { frame_souls(s, true); }

void autoplay_souls_level_ms(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  for (auto _ : state) {
    engine::World world;
    if (!StartSouls(world, kLongestMap)) state.SkipWithError("no souls map");
    bots::Autoplay play(world, 150);
    bool won = play.PlayLevel().result == "WIN";
    world.Quit();
    if (!won) state.SkipWithError("the pilot did not win the map");
  }
}

}  // namespace

BENCHMARK(frame_souls_us)->Iterations(3);
BENCHMARK(frame_souls_p99_us)->Iterations(3);
BENCHMARK(autoplay_souls_level_ms)->Unit(benchmark::kMillisecond)->Iterations(3);
