// User-interface cost per frame: a menu of 20 x 15 buttons (image + label each) on an overlay
// canvas, with a finger held down and moving over it, so every frame lays out, hit-tests and
// dispatches enter/exit and drag events. Figures in microseconds.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;

namespace {

constexpr int kColumns = 15, kRows = 20;

void BuildMenu(World& world) {
  RectTransform* root = RectTransform::CreateObject(world, "Menu");
  root->gameObject()->AddComponent<Canvas>();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      RectTransform* b = RectTransform::CreateObject(world, "B", root->gameObject());
      b->SetAnchors({0, 0}, {0, 0});
      b->set_sizeDelta({70, 110});
      b->set_anchoredPosition({45.0f + 80 * c, 70.0f + 130 * r});
      b->gameObject()->AddComponent<Image>();
      b->gameObject()->AddComponent<Button>();
      RectTransform* label = RectTransform::CreateObject(world, "Label", b->gameObject());
      label->SetAnchors({0, 0}, {1, 1});
      label->set_sizeDelta({-10, -10});
      label->gameObject()->AddComponent<Text>()->text = "Label";
    }
}

void BM_UiFrameWithDrag_us(benchmark::State& state) {
  Log::SetEchoLevel(LogLevel::None);
  Screen::ResetSize();
  World world;
  BuildMenu(world);
  InputEvents::PointerDown({50, 50});
  world.StepFrames(1);
  float x = 50;
  for (auto _ : state) {
    x = x > 1150 ? 50 : x + 7;
    InputEvents::PointerMove({x, x * 2});
    world.StepFrames(1);
  }
}
BENCHMARK(BM_UiFrameWithDrag_us)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast_us(benchmark::State& state) {
  Log::SetEchoLevel(LogLevel::None);
  Screen::ResetSize();
  World world;
  BuildMenu(world);
  world.StepFrames(1);
  for (auto _ : state) benchmark::DoNotOptimize(UiRaycaster::RaycastAll(world, {600, 1300}));
}
BENCHMARK(BM_UiRaycast_us)->Unit(benchmark::kMicrosecond);

}  // namespace
