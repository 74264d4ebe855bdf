// Costs of the notebook's people: building the arena map (five people with their ragdolls,
// effects and labels, the player and the notebook) and one frame of a level in which ten
// ragdolls have just gone limp and fall together. Goals in a release build: the map in at most
// 50 ms, the frame in at most 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "engine/core/Engine.h"
#include "game/GameTypes.h"
#include "game/people/CharacterRagdoll.h"

namespace {

void Setup() {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  Brannoc::RegisterGameTypes();
  engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
  engine::LoadSettings();
}

void people_arena_map_build_ms(benchmark::State& state) {
  Setup();
  auto map = engine::Resources::Load<engine::PrefabAsset>("Maps/Notebook/Map4");
  if (!map) {
    state.SkipWithError("no arena map");
    return;
  }
  for (auto _ : state) {
    engine::World world;
    if (!engine::Instantiate(*map)) state.SkipWithError("the arena map did not build");
    state.PauseTiming();
    world.Quit();
    state.ResumeTiming();
  }
}

// Ten people in a row, standing on a ground.
std::shared_ptr<engine::PrefabAsset> TenPeople() {
  std::string people;
  for (int i = 0; i < 10; ++i)
    people += engine::Str(i ? ", " : "", "{\"prefab\": \"Notebook/People/Person\", \"name\": \"P", i,
                          "\", \"position\": [", i * 1.2f - 5.4f, ", 0, 5]}");
  std::string json =
      "{\"name\": \"Level\", \"children\": [{\"name\": \"Ground\", \"position\": [0, -0.05, 0], "
      "\"scale\": [60, 0.1, 60], \"components\": [{\"type\": \"BoxCollider\"}]}, " +
      people + "]}";
  auto asset = std::make_shared<engine::PrefabAsset>();
  if (!engine::ParseObject(engine::Json::parse(json), asset->root, "bench level", "", -1)) return nullptr;
  return asset;
}

void people_ten_ragdolls_frame_us(benchmark::State& state) {
  Setup();
  auto level = TenPeople();
  if (!level) {
    state.SkipWithError("the bench level does not parse");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    engine::World world;
    engine::GameObject* root = engine::Instantiate(*level);
    world.StepFrames(2);
    for (auto* r : root->GetComponentsInChildren<Brannoc::CharacterRagdoll>()) {
      r->Enable(true);
      r->AddForce({0, 0, 1.5f}, engine::ForceMode::VelocityChange);
    }
    state.ResumeTiming();
    for (int f = 0; f < 90; ++f) {  // the fall: 1.5 s of frames
      auto t0 = std::chrono::steady_clock::now();
      world.StepFrames(1);
      frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    state.PauseTiming();
    world.Quit();
    state.ResumeTiming();
  }
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) state.counters["value"] = frames[frames.size() / 2];
  state.SetLabel("us");
}

}  // namespace

BENCHMARK(people_arena_map_build_ms)->Unit(benchmark::kMillisecond);
BENCHMARK(people_ten_ragdolls_frame_us)->Unit(benchmark::kMicrosecond)->Iterations(5);
