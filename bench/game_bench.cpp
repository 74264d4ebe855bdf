// Game-level figures: start-up to the home screen, and one idle frame at Home.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"

namespace {

// Times the game's start until it reaches Home, and single steps once it is there. Both benchmarks
// pass atHome to StepUntil as the condition; it is false while GAME is null. Start-up gets a new
// world in each iteration, while idle frames share one.
bool atHome() {
  auto* g = Brannoc::BNBehaviour::GAME.get();
  return g && g->state() == Brannoc::Game::States::Home;
}

void startup_to_home_ms(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  for (auto _ : state) {
    engine::Resources::ClearCache();  // a cold start: nothing loaded yet
    engine::World world;
    bool ok = Brannoc::StartGame(world) && world.StepUntil(atHome, 5);
    if (!ok) state.SkipWithError("the game did not reach Home");
    // Quit is not timed, but the world's destructor runs after timing resumes.
    state.PauseTiming();
    world.Quit();
    state.ResumeTiming();
  }
}

void frame_home_idle_us(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  engine::World world;
  if (!Brannoc::StartGame(world) || !world.StepUntil(atHome, 5)) {
    state.SkipWithError("the game did not reach Home");
    return;
  }
  // Steps past the arrival first, so those frames stay out of the figure.
  world.StepSeconds(1);
  for (auto _ : state) world.Step(1.0 / 60.0);
}

}  // namespace

BENCHMARK(startup_to_home_ms)->Unit(benchmark::kMillisecond);
BENCHMARK(frame_home_idle_us)->Unit(benchmark::kMicrosecond);
