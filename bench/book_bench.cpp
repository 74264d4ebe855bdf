// Notebook costs: writing one line (the line template instantiated under its page, laid out,
// the hand placed and the ink scheduled), and normalising a typed name. Goals in a release
// build: a line in at most 200 us, a name in at most 1 us.
#include <benchmark/benchmark.h>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "engine/core/Engine.h"
#include "game/GameTypes.h"
#include "game/notebook/Book.h"
#include "game/notebook/BookKeyboardText.h"

namespace {

void book_write_line_us(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::None);
  Brannoc::RegisterGameTypes();
  engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
  engine::LoadSettings();
  engine::World world;
  auto prefab = engine::Resources::Load<engine::PrefabAsset>("Notebook/Notebook");
  if (!prefab) {
    state.SkipWithError("no notebook prefab");
    return;
  }
  engine::GameObject* obj = engine::Instantiate(*prefab);
  Brannoc::Book* book = obj ? obj->GetComponent<Brannoc::Book>() : nullptr;
  if (!book) {
    state.SkipWithError("the notebook prefab has no Book");
    return;
  }
  world.StepFrames(2);
  int written = 0;
  for (auto _ : state) {
    book->WriteCustomName("Bartholomew", 10);
    if (++written == 3) {  // keep the page short, as the game does
      state.PauseTiming();
      book->OnEndNextPage();
      world.StepFrames(1);
      written = 0;
      state.ResumeTiming();
    }
  }
  world.Quit();
}
BENCHMARK(book_write_line_us)->Unit(benchmark::kMicrosecond);

void keyboard_normalize_name_ns(benchmark::State& state) {
  std::string typed = "bArThOlOmÉ";
  for (auto _ : state) benchmark::DoNotOptimize(Brannoc::NormalizeName(typed));
}
BENCHMARK(keyboard_normalize_name_ns);

}  // namespace
