// Drawing figures: one offscreen frame of the first notebook level (the café) at 621 x 1344 with
// the sun's shadows on (software GL on a machine without a GPU), drawn and finished without
// read-back.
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
  engine::PlayerPrefs::Store().SetInt("notebook1", 1);  // the café
  std::string why;
  auto target = engine::app::OffscreenTarget::Create(621, 1344, &why);
  if (!target) {
    state.SkipWithError(("no offscreen drawing here: " + why).c_str());
    return;
  }
  bots::Autoplay play(world, 120);
  play.PlayLevel(1);             // a second into the level
  target->Render(world, false);  // uploads meshes and textures once
  if (target->renderer().stats().shadowCasters == 0) {
    state.SkipWithError("the sun casts no shadows in this frame");
    return;
  }
  for (auto _ : state) target->Render(world, false);
  const engine::app::RenderStats& s = target->renderer().stats();
  state.counters["meshes"] = s.opaqueMeshes + s.transparentMeshes;
  state.counters["shadow_casters"] = s.shadowCasters;
}

}  // namespace

BENCHMARK(render_frame_notebook_ms)->Unit(benchmark::kMillisecond);
