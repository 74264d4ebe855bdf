// The short soak: the tool as built here plays 500 levels through the bots; every level is won
// and resident memory stops growing once the journals' windows are full.
#include <gtest/gtest.h>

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
// Under the sanitizers resident memory still creeps after the warm-up (their allocator's and
// stack records' own growth, the log ring): about 4 KiB a level over levels 250 to 500. A
// record kept whole adds more than 6 KiB a level on top of that.
constexpr double kMaxKbPerLevel = 6.0;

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
  const soak::SoakResult r = soak::RunSoak(DEADLINE_TOOL, kLevels, kSampleEvery, data.path().string());
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitStatus, 0) << r.summary;
  EXPECT_EQ(r.levels, kLevels) << r.summary;
  EXPECT_EQ(r.wins, kLevels) << "first level not won: " << r.firstOther;
  ASSERT_EQ(r.samples.size(), static_cast<size_t>(kLevels / kSampleEvery));
  ASSERT_GT(r.RssAt(kWarmUpLevels), 0);
  std::string trace;
  for (const soak::RssSample& s : r.samples) trace += " " + std::to_string(s.level) + ":" + std::to_string(s.rssKb);
  EXPECT_LE(soak::SlopeKbPerLevel(r, kWarmUpLevels), kMaxKbPerLevel) << "resident KiB by level:" << trace;
}
