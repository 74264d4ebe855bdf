// Physics step cost: one fixed step of 0.02 s with 300 dynamic bodies piling up on a floor.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

void physics_step_300_bodies_us(benchmark::State& state) {
  engine::World world;
  engine::GameObject* floor = world.CreateGameObject("Floor");
  floor->AddComponent<engine::BoxCollider>()->set_size({40, 1, 40});
  for (int i = 0; i < 300; ++i) {
    engine::GameObject* g = world.CreateGameObject(std::to_string(i));
    g->transform()->set_position({static_cast<float>(i % 10) * 1.1f - 5, 1.5f + static_cast<float>(i / 100) * 1.1f,
                                  static_cast<float>((i / 10) % 10) * 1.1f - 5});
    if (i % 2)
      g->AddComponent<engine::SphereCollider>();
    else
      g->AddComponent<engine::BoxCollider>()->set_size({0.9f, 0.9f, 0.9f});
    g->AddComponent<engine::Rigidbody>();
  }
  auto& physics = world.System<engine::PhysicsWorld>();
  for (int i = 0; i < 50; ++i) physics.PhysicsStep(0.02f);  // settle into touching piles
  for (auto _ : state) physics.PhysicsStep(0.02f);
  state.counters["touching_pairs"] = physics.TouchingPairCount();
  // Rolling spheres keep the pile from falling asleep: the figure is for bodies that simulate.
  btDiscreteDynamicsWorld* bullet = physics.bulletWorld();
  int awake = 0;
  for (int i = 0; i < bullet->getNumCollisionObjects(); ++i) {
    const btCollisionObject* o = bullet->getCollisionObjectArray()[i];
    awake += !o->isStaticOrKinematicObject() && o->isActive();
  }
  state.counters["awake_bodies"] = awake;
}

}  // namespace

BENCHMARK(physics_step_300_bodies_us)->Unit(benchmark::kMicrosecond);
