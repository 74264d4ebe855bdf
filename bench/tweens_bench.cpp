// Tween system update cost: one Tweens phase with 10,000 running tweens of the common kinds
// (local move, scale, local rotation, a generic float) on 2,500 objects. Goal: at most 500 us
// per update in a release build.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

class Fader : public engine::Component {
 public:
  float alpha = 1;
};

void tweens_10k_update_us(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  engine::World world;
  constexpr int kObjects = 2500;
  for (int i = 0; i < kObjects; ++i) {
    engine::GameObject* g = world.CreateGameObject("t");
    engine::Transform* t = g->transform();
    Fader* f = g->AddComponent<Fader>();
    float k = static_cast<float>(i % 17);
    engine::Tweens::LocalMove(t, {k, 1, 2}, 3).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::Scale(t, 1.5f, 2).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::LocalRotate(t, {0, 90, 0}, 1.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    engine::Tweens::To<float>(
        f, [f] { return f->alpha; }, [f](const float& v) { f->alpha = v; }, 0, 0.75f)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.StepFrames(2);  // every tween started; the frame delta is now set
  auto& tweens = world.System<engine::TweenSystem>();
  if (tweens.ActiveCount() != 4 * kObjects) {
    state.SkipWithError("tweens did not start");
    return;
  }
  for (auto _ : state) {
    tweens.Tweens();
  }
  state.SetItemsProcessed(state.iterations() * 4 * kObjects);
}
BENCHMARK(tweens_10k_update_us)->Unit(benchmark::kMicrosecond);

}  // namespace
