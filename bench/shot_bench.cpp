// Drawing figures: one offscreen frame of the largest notebook map at 621 x 1344 (software GL on
// a machine without a GPU), and a whole `deadline shot` command.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bots/Autoplay.h"
#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Bootstrap.h"

namespace {

void render_frame_notebook_ms(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  engine::World world;
  if (!Brannoc::StartGame(world)) {
    state.SkipWithError("the game did not start");
    return;
  }
  engine::PlayerPrefs::Store().SetInt("LEVEL1", 1);
  engine::PlayerPrefs::Store().SetInt("notebook1", 5);  // the arena, the largest map
  std::string why;
  auto target = engine::app::OffscreenTarget::Create(621, 1344, &why);
  if (!target) {
    state.SkipWithError(("no offscreen drawing here: " + why).c_str());
    return;
  }
  bots::Autoplay play(world, 120);
  play.PlayLevel(3);      // three seconds into the level, the notebook open
  target->Render(world);  // uploads meshes and textures once
  for (auto _ : state) target->Render(world);
}

void shot_total_ms(benchmark::State& state) {
  std::string out = (std::filesystem::temp_directory_path() / "deadline-bench-shot.png").string();
  std::string cmd =
      std::string(DEADLINE_TOOL) + " shot --level 1 --at 2 --out " + out + " --log-level none > /dev/null";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("deadline shot failed");
  std::filesystem::remove(out);
}

}  // namespace

BENCHMARK(render_frame_notebook_ms)->Unit(benchmark::kMillisecond);
BENCHMARK(shot_total_ms)->Unit(benchmark::kMillisecond)->Iterations(3);
