// Ray cast overhead: 360 rays (a full circle of sight lines, 15 m, every layer)
// against a scene of 200 colliders, through Physics::Raycast, divided by the time of the same
// rays cast directly with btCollisionWorld::rayTest on the same Bullet world in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kRays = 360;
// Metres for both sides: passed to Physics::Raycast as the length, and multiplied into the unit
// direction to place the end point of the direct ray.
constexpr float kRange = 15;

void raycast_360_overhead_ratio(benchmark::State& state) {
  engine::WorldOptions options;
  options.seed = 7;
  engine::World world(options);
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* g = world.CreateGameObject(std::to_string(i));
    float angle = engine::Random::Range(0.0f, 6.2831853f);
    // Centres lie at least 2 m out and the largest sphere radius is 0.8, so no ray starts inside a
    // collider. Those drawn past 15 m can be out of reach, yet still belong to the world being
    // searched.
    float dist = engine::Random::Range(2.0f, 20.0f);
    g->transform()->set_position({std::cos(angle) * dist, engine::Random::Range(-0.5f, 0.5f), std::sin(angle) * dist});
    g->layer = i % 4;
    if (i % 2)
      g->AddComponent<engine::SphereCollider>()->set_radius(engine::Random::Range(0.2f, 0.8f));
    else
      g->AddComponent<engine::BoxCollider>()->set_size({engine::Random::Range(0.3f, 1.5f), 1, 0.5f});
    // Every fifth object, 40 in all, carries a body; being kinematic, it stays where it was put
    // instead of falling.
    if (i % 5 == 0) g->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
  }
  world.StepFrames(1);
  auto& physics = world.System<engine::PhysicsWorld>();
  btDiscreteDynamicsWorld* bullet = physics.bulletWorld();
  std::vector<engine::Vector3> dirs;
  for (int i = 0; i < kRays; ++i) {
    // Ray i points i degrees round the y axis: i = 90 gives about (0, 0, 1). The directions have
    // length 1, which the range relies on.
    float a = static_cast<float>(i) * 6.2831853f / kRays;
    dirs.push_back({std::cos(a), 0, std::sin(a)});
  }
  const engine::Vector3 origin{0, 0, 0};
  double ours = 0, direct = 0;
  int hitsOurs = 0, hitsDirect = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const auto& d : dirs) {
      engine::RaycastHit hit;
      hitsOurs += engine::Physics::Raycast(origin, d, hit, kRange);
    }
    // One reading ends the first batch and starts the second, so both are timed back to back in
    // each iteration and share the machine's state.
    auto t1 = std::chrono::steady_clock::now();
    for (const auto& d : dirs) {
      btVector3 from(origin.x, origin.y, origin.z);
      btVector3 to = from + btVector3(d.x, d.y, d.z) * kRange;
      // The callback keeps the closest hit fraction found so far, so each ray needs a new one; a
      // reused one would cut later rays short.
      btCollisionWorld::ClosestRayResultCallback cb(from, to);
      bullet->rayTest(from, to, cb);
      hitsDirect += cb.hasHit();
    }
    auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    direct += std::chrono::duration<double>(t2 - t1).count();
  }
  benchmark::DoNotOptimize(hitsOurs);
  benchmark::DoNotOptimize(hitsDirect);
  // The sums cover all iterations: 3 s against 2 s gives 1.5. The framework's own time covers both
  // batches together and cannot give this ratio.
  state.counters["value"] = direct > 0 ? ours / direct : 0;
  state.counters["us_per_360_ours"] = ours * 1e6 / static_cast<double>(state.iterations());
  state.SetLabel("ratio");
}

}  // namespace

BENCHMARK(raycast_360_overhead_ratio);
