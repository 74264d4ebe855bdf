// The whole `deadline shot --level 1 --at 1` command, as a user runs it: the process starts, loads
// the content, the bots play one second into the first level, the frame is drawn offscreen and
// the PNG written. Each run makes its own temporary data folder (the tool's default), so no run
// carries progress into the next. Goal: 1500 ms on the software GL.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void shot_total_ms(benchmark::State& state) {
  std::string out = (std::filesystem::temp_directory_path() / "deadline-bench-shot-total.png").string();
  std::string cmd =
      std::string(DEADLINE_TOOL) + " shot --level 1 --at 1 --out " + out + " --log-level none > /dev/null";
  for (auto _ : state) {
    std::filesystem::remove(out);
    if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(out)) {
      state.SkipWithError("deadline shot failed or wrote no picture");
      break;
    }
  }
  std::filesystem::remove(out);
}

}  // namespace

BENCHMARK(shot_total_ms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
