// Core figures: the per-component cost of a frame's update pass, and instantiating a prefab of
// 500 objects.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"

namespace {

// Times the stepping of a world full of small updating components, and the instantiation of a flat
// prefab. The component's update only adds one float, so the figure is mostly the engine's own
// work per component. The first benchmark reads the clock around its loop to divide by components;
// the second leaves clean-up out of the timing.
class Spinner : public engine::Component {
 public:
  float angle = 0;

 protected:
  void OnUpdate() override { angle += engine::Time::deltaTime(); }
};

void frame_update_ns_per_component(benchmark::State& state) {
  constexpr int kCount = 10000;
  engine::World world;
  for (int i = 0; i < kCount; ++i) world.CreateGameObject("s")->AddComponent<Spinner>();
  world.StepFrames(1);  // start them
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.Step(1.0 / 60.0);
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  // 100 iterations in 50 ms are 50,000,000 ns over 1,000,000 updates, a value of 50.
  state.counters["value"] = ns / (static_cast<double>(state.iterations()) * kCount);
  state.SetLabel("ns");
}

void instantiate_500_ms(benchmark::State& state) {
  engine::World world;
  engine::PrefabAsset prefab;
  prefab.root.id = engine::NewDescId();
  prefab.root.name = "Root";
  // 499 children and the root make the 500 objects.
  for (int i = 0; i < 499; ++i) {
    engine::ObjectDesc child;
    child.id = engine::NewDescId();
    child.name = "Child" + std::to_string(i);
    child.position = {static_cast<float>(i), 0, 0};
    prefab.root.children.push_back(std::move(child));
  }
  for (auto _ : state) {
    engine::GameObject* g = engine::Instantiate(prefab);
    benchmark::DoNotOptimize(g);
    state.PauseTiming();
    world.Destroy(g);
    world.Step(0);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(frame_update_ns_per_component)->Unit(benchmark::kNanosecond);
BENCHMARK(instantiate_500_ms)->Unit(benchmark::kMillisecond);
