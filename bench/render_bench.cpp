// Render-model figures: camera projections (used by rays and label facing every frame), the
// view-cone mesh rebuild (a 360-ray fan rewritten in place each frame), looking up the main
// camera in a populated scene, and one simulation step of a 1000-particle effect.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace {

// The pose is off the origin and turned on two axes, so the projections work on a general view
// rather than an identity one. Only this camera gets the MainCamera tag, which sets it apart from
// the plain ones in render_camera_main_ns.
engine::Camera* MakeCamera(engine::World& world) {
  engine::GameObject* g = world.CreateGameObject("Cam");
  g->tag = "MainCamera";
  g->transform()->set_position({1, 1.5f, -4});
  g->transform()->set_eulerAngles({12, 30, 0});
  return g->AddComponent<engine::Camera>();
}

void render_world_to_screen_ns(benchmark::State& state) {
  engine::World world;
  engine::Camera* cam = MakeCamera(world);
  engine::Vector3 p{2, 1, 10};
  for (auto _ : state) {
    // Changes the input each time so that no result can be reused. Near 2 a float's spacing is
    // about 2.4e-7, so a step of 1e-6 is not rounded away.
    p.x += 1e-6f;
    benchmark::DoNotOptimize(cam->WorldToScreenPoint(p));
  }
}

void render_screen_point_to_ray_ns(benchmark::State& state) {
  engine::World world;
  engine::Camera* cam = MakeCamera(world);
  engine::Vector2 px{621, 1344};
  for (auto _ : state) {
    px.x += 1e-3f;
    benchmark::DoNotOptimize(cam->ScreenPointToRay(px));
  }
}

void render_view_cone_rebuild_us(benchmark::State& state) {
  constexpr int kRays = 360;
  engine::Mesh mesh;
  std::vector<engine::Vector3> vertices(kRays + 1);
  std::vector<engine::Vector2> uv(kRays + 1);
  std::vector<int> triangles;
  // Vertex 0 is the hub and 1 to 360 the rim. The fan has 359 triangles, the last being {0, 359,
  // 360}; it is not closed back to vertex 1 because the cone is open.
  for (int i = 1; i < kRays; ++i) triangles.insert(triangles.end(), {0, i, i + 1});
  float phase = 0;
  for (auto _ : state) {
    phase += 0.01f;
    for (int i = 1; i <= kRays; ++i) {
      // Spreads the rim over 90 degrees in steps of 0.25: i = 1 gives -44.75, i = 180 gives 0 and
      // i = 360 gives 45. The phase, in radians, then turns the whole fan.
      float a = (i - kRays / 2) * (90.0f / kRays) * engine::Mathf::Deg2Rad + phase;
      float d = 5.0f + std::sin(i * 0.1f + phase);
      vertices[i] = {std::sin(a) * d, 0, std::cos(a) * d};
      uv[i] = {vertices[i].x, vertices[i].z};
    }
    // Vertices go in before the triangles that index them, and normals and bounds are worked out
    // last because they derive from both.
    mesh.set_vertices(vertices);
    mesh.set_triangles(triangles);
    mesh.set_uv(uv);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    benchmark::DoNotOptimize(mesh.bounds());
  }
}

void render_camera_main_ns(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 500; ++i) world.CreateGameObject("prop");
  // These untagged cameras, like the props, are created before the tagged one.
  for (int i = 0; i < 3; ++i) world.CreateGameObject("cam")->AddComponent<engine::Camera>();
  MakeCamera(world);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Camera::main());
}

void render_particles_1000_step_us(benchmark::State& state) {
  engine::World world;
  auto* ps = world.CreateGameObject("fx")->AddComponent<engine::ParticleSystem>();
  // At 1/60 s a step, a particle would need 60 million steps to expire. With the emission rate at
  // 0, the count stays at the 1000 emitted below however many iterations run.
  ps->main.startLifetime = 1e6f;
  ps->main.gravityModifier = 1;
  ps->emission.rateOverTime = 0;
  ps->Play();
  ps->Emit(1000);
  for (auto _ : state) ps->Simulate(1.0f / 60.0f);
}

}  // namespace

BENCHMARK(render_world_to_screen_ns);
BENCHMARK(render_screen_point_to_ray_ns);
BENCHMARK(render_view_cone_rebuild_us)->Unit(benchmark::kMicrosecond);
BENCHMARK(render_camera_main_ns);
BENCHMARK(render_particles_1000_step_us)->Unit(benchmark::kMicrosecond);
