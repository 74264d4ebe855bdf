// The short soak: the tool plays 500 levels through the bots; every level is won and resident
// memory stops growing once the journals' windows are full. The tool is the one built beside this
// test, or the one DEADLINE_SOAK_TOOL names (scripts/test passes the Release build: a Release
// child runs the 500 levels in about a minute and its memory is the game's own, not the
// sanitizers').
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/SoakRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kLevels = 500;
constexpr int kSampleEvery = 25;
// By here the journals' windows are full (the audio journal's, the largest, after some seventy
// levels); the log ring's short lines still fill, by a few hundred bytes a level.
constexpr int kWarmUpLevels = 250;
// After the warm-up a Release tool grows by under 2 KiB a level (the log ring still filling);
// with every journal entry kept it grew by more than 7. Under the sanitizers their own records
// add about 4 KiB a level more, so the bound holds for a Release tool only.
constexpr double kMaxKbPerLevel = 4.0;

// The sanitizers' runtime settings for the child: leaks are reported (with the GL driver's own
// allocations suppressed), and freed memory is held back only briefly, so the resident figure
// follows what the game keeps rather than the sanitizer's quarantine.
void SetChildSanitizerOptions() {
  std::string asan = "detect_leaks=1:quarantine_size_mb=16:malloc_context_size=4";
  if (const char* given = std::getenv("ASAN_OPTIONS")) asan = std::string(given) + ":" + asan;
  setenv("ASAN_OPTIONS", asan.c_str(), 1);
  if (!std::getenv("LSAN_OPTIONS"))
    setenv("LSAN_OPTIONS", "suppressions=" DEADLINE_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0", 1);
}

}  // namespace

TEST(Soak, FiveHundredLevelsAreAllWonAndResidentMemoryLevelsOff) {
  SetChildSanitizerOptions();
  testsupport::TempDir data("soak");
  const char* given = std::getenv("DEADLINE_SOAK_TOOL");
  const std::string tool = given && *given ? given : DEADLINE_TOOL;
  const soak::SoakResult r = soak::RunSoak(tool, kLevels, kSampleEvery, data.path().string());
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 0) << r.summary;
  EXPECT_EQ(r.levels, kLevels) << r.summary;
  EXPECT_EQ(r.wins, kLevels) << "first level not won: " << r.firstOther;
  ASSERT_EQ(r.samples.size(), static_cast<size_t>(kLevels / kSampleEvery));
  ASSERT_GT(r.RssAt(kWarmUpLevels), 0);
  std::string trace;
  for (const soak::RssSample& s : r.samples) trace += " " + std::to_string(s.level) + ":" + std::to_string(s.rssKb);
  const double slope = soak::SlopeKbPerLevel(r, kWarmUpLevels);
  std::printf("soak: %d levels, %.2f KiB a level after level %d; resident KiB by level:%s\n", r.levels, slope,
              kWarmUpLevels, trace.c_str());
  EXPECT_LE(slope, kMaxKbPerLevel) << "resident KiB by level:" << trace;
}
