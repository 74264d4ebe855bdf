// Cost of delivering simulated service callbacks: one frame that drains 1,000 queued
// completions. Goal (release build): under 1 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/sdk/Sdk.h"

namespace {

void sdk_frame_1000_callbacks_us(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  engine::World world;
  engine::Sdk& sdk = world.System<engine::Sdk>();
  int done = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 1000; ++i)
      sdk.analytics.CheckAndFixDependenciesAsync([&done](engine::DependencyStatus) { ++done; });
    sdk.analytics.journal().Clear();
    state.ResumeTiming();
    world.StepFrames(1);
  }
  benchmark::DoNotOptimize(done);
}
BENCHMARK(sdk_frame_1000_callbacks_us)->Unit(benchmark::kMicrosecond);

}  // namespace
