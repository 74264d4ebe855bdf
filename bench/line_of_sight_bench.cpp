// The view cone's frame: the fan of 360 rays (the default quality and opening, 15 m) and the
// mesh rebuilt from the hits in local space, on a cone under a turned parent in a small scene
// of a few walls and props (goal: at most 150 us).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/LineOfSight.h"

namespace {

constexpr int kProps = 3;

// The scene and a started cone under a turned head.
Brannoc::LineOfSight* BuildScene(engine::World& world) {
  // Walls ahead and to the sides, a few props in between: some rays stop early, some run out.
  struct Box {
    engine::Vector3 center, size;
  };
  const Box boxes[] = {{{0, 0, 9}, {6, 3, 1}},   {{-7, 0, 6}, {1, 3, 8}},  {{8, 0, 4}, {1, 3, 6}},
                       {{3, 0, 13}, {4, 3, 1}},  {{-3, 0, 3}, {1, 2, 1}},  {{2, 0, 4}, {1, 2, 1}},
                       {{-5, 0, 12}, {2, 3, 2}}, {{0, -1, 5}, {40, 1, 40}}};
  int n = 0;
  for (const Box& b : boxes) {
    engine::GameObject* g = world.CreateGameObject("Wall" + std::to_string(n++));
    g->transform()->set_position(b.center);
    g->AddComponent<engine::BoxCollider>()->set_size(b.size);
  }
  for (int i = 0; i < kProps; ++i) {
    engine::GameObject* g = world.CreateGameObject("Prop" + std::to_string(i));
    g->transform()->set_position({static_cast<float>(i) * 1.5f - 4, 0, 6.5f + static_cast<float>(i % 2)});
    g->AddComponent<engine::SphereCollider>()->set_radius(0.4f);
  }
  engine::GameObject* head = world.CreateGameObject("Head");
  head->transform()->set_position({0, 1, 0});
  head->transform()->set_eulerAngles({0, 10, 0});
  engine::GameObject* cone = world.CreateGameObject("Cone", head);
  cone->transform()->set_localPosition({0, -0.5f, 0.2f});
  cone->AddComponent<engine::MeshFilter>();
  cone->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::make_shared<engine::Material>());
  auto* los = cone->AddComponent<Brannoc::LineOfSight>();
  los->_idle = std::make_shared<engine::Material>();
  world.StepFrames(2);  // started, one cone built
  return los;
}

void line_of_sight_frame_us(benchmark::State& state) {
  engine::WorldOptions options;
  options.seed = 11;
  engine::World world(options);
  Brannoc::LineOfSight* los = BuildScene(world);
  int vertices = 0;
  for (auto _ : state) {
    los->CastRays();
    los->RebuildMesh();
    vertices += los->_mesh->vertexCount();
  }
  benchmark::DoNotOptimize(vertices);
  if (los->GetHits().size() != 360) state.SkipWithError("the fan does not have 360 rays");
}

// The mesh rebuild alone, from the same hits (the rest of the frame is the ray fan).
void line_of_sight_rebuild_us(benchmark::State& state) {
  engine::WorldOptions options;
  options.seed = 11;
  engine::World world(options);
  Brannoc::LineOfSight* los = BuildScene(world);
  los->CastRays();
  int vertices = 0;
  for (auto _ : state) {
    los->RebuildMesh();
    vertices += los->_mesh->vertexCount();
  }
  benchmark::DoNotOptimize(vertices);
}

}  // namespace

BENCHMARK(line_of_sight_frame_us)->Unit(benchmark::kMicrosecond);
BENCHMARK(line_of_sight_rebuild_us)->Unit(benchmark::kMicrosecond);
