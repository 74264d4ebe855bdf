// Preference store write throughput: 10,000 writes to distinct keys (half ints, half strings) on
// a file store, then one Save. Goal: at most 200 ms per iteration in a release build.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Times alternating integer and string writes to a new file store together with the Save that ends
// them. Each iteration works in its own directory: mkdtemp fills in the pattern's X's in place,
// and a failure comes back as an empty string, which stops the benchmark. Keys and texts are built
// beforehand, and opening and removing the store are not timed.
std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "deadline-prefs-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void prefs_write_10k_ms(benchmark::State& state) {
  constexpr int kWrites = 10000;
  std::vector<std::string> keys;
  std::vector<std::string> texts;
  for (int i = 0; i < kWrites; ++i) {
    keys.push_back(engine::Str("bench.key.", i));
    texts.push_back(engine::Str("value number ", i));
  }
  for (auto _ : state) {
    state.PauseTiming();
    const std::string dir = MakeTempDir();
    if (dir.empty()) {
      state.SkipWithError("mkdtemp failed");
      break;
    }
    auto store = engine::PrefStore::OpenFile(dir);
    state.ResumeTiming();

    for (int i = 0; i < kWrites; ++i) {
      if (i % 2 == 0) {
        store->SetInt(keys[i], i);
      } else {
        store->SetString(keys[i], texts[i]);
      }
    }
    const bool saved = store->Save();

    state.PauseTiming();
    // Let go of the store before its directory is deleted.
    store.reset();
    std::error_code ec;
    // With ec, a failed removal does not throw.
    std::filesystem::remove_all(dir, ec);
    if (!saved) {
      state.SkipWithError("Save failed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
}

}  // namespace

// Wall time includes waiting for the disk, which CPU time would miss.
BENCHMARK(prefs_write_10k_ms)->Unit(benchmark::kMillisecond)->UseRealTime();
