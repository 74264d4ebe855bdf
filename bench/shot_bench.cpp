// Drawing figures: one offscreen frame of the first notebook level (the café) at 621 x 1344 with
// the sun's shadows on (software GL on a machine without a GPU), drawn and finished without
// read-back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bots/Autoplay.h"
#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Bootstrap.h"

namespace {

// The café a second into the level, its first frame drawn (meshes and textures uploaded);
// nullptr (the state told why) when it cannot be drawn here.
std::unique_ptr<engine::app::OffscreenTarget> CafeAfterASecond(benchmark::State& state, engine::World& world) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  if (!Brannoc::StartGame(world)) {
    state.SkipWithError("the game did not start");
    return nullptr;
  }
  engine::PlayerPrefs::Store().SetInt("LEVEL1", 1);
  engine::PlayerPrefs::Store().SetInt("notebook1", 1);  // the café
  std::string why;
  auto target = engine::app::OffscreenTarget::Create(621, 1344, &why);
  if (!target) {
    state.SkipWithError(("no offscreen drawing here: " + why).c_str());
    return nullptr;
  }
  bots::Autoplay play(world, 120);
  play.PlayLevel(1);             // a second into the level
  target->Render(world, false);  // uploads meshes and textures once
  if (target->renderer().stats().shadowCasters == 0) {
    state.SkipWithError("the sun casts no shadows in this frame");
    return nullptr;
  }
  return target;
}

// The same frame again and again: nothing moved, so the kept shadow map is reused.
void render_frame_notebook_ms(benchmark::State& state) {
  engine::World world;
  auto target = CafeAfterASecond(state, world);
  if (!target) return;
  for (auto _ : state) target->Render(world, false);
  const engine::app::RenderStats& s = target->renderer().stats();
  state.counters["meshes"] = s.opaqueMeshes + s.transparentMeshes;
  state.counters["shadow_casters"] = s.shadowCasters;
}

// The level going on: one game frame stepped (not timed) before each frame drawn, so whatever
// moves redraws the shadow map.
void render_frame_notebook_playing_ms(benchmark::State& state) {
  engine::World world;
  auto target = CafeAfterASecond(state, world);
  if (!target) return;
  int frames = 0, mapsDrawn = 0, castersDrawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world.StepFrames(1);
    state.ResumeTiming();
    target->Render(world, false);
    ++frames;
    mapsDrawn += target->renderer().stats().shadowMapsDrawn;
    castersDrawn += target->renderer().stats().shadowCastersDrawn;
  }
  state.counters["shadow_maps_per_frame"] = frames ? static_cast<double>(mapsDrawn) / frames : 0.0;
  state.counters["shadow_casters_drawn_per_frame"] = frames ? static_cast<double>(castersDrawn) / frames : 0.0;
}

}  // namespace

BENCHMARK(render_frame_notebook_ms)->Unit(benchmark::kMillisecond);
BENCHMARK(render_frame_notebook_playing_ms)->Unit(benchmark::kMillisecond);
