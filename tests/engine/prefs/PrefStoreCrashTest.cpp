// Durability against a real crash: a forked child process writes and saves, and is killed with
// SIGKILL (no destructor, no clean close); the parent then opens the same store file.
#include <chrono>
#include <thread>

#include "tests/engine/prefs/PrefTestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::PrefStore;
using namespace prefs_test;

void ExpectOpensCleanly(const TempDir& dir) {
  EXPECT_EQ(Log::Count(LogLevel::Error, ""), 0);
  EXPECT_TRUE(CorruptFiles(dir.path()).empty());
}

// The child saves BaseWrites(), then makes the tail's writes without saving, and is killed.
class PrefStoreSigkill : public ::testing::TestWithParam<Tail> {};
INSTANTIATE_TEST_SUITE_P(Tails, PrefStoreSigkill, ::testing::ValuesIn(UnsavedTails()),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_P(PrefStoreSigkill, SavedWritesSurviveAndUnsavedOnesAreCleanlyLost) {
  TempDir dir;
  const Ops base = BaseWrites();
  const Ops& tail = GetParam().ops;
  const std::string failure = RunChildKilledWithSigkill([&](const auto& ready) {
    auto store = PrefStore::OpenFile(dir.path());
    if (!Apply(*store, base) || !store->Save() || !Apply(*store, tail)) return;
    ready(1);
    WaitForKill();  // with the store still open and the tail unsaved
  });
  ASSERT_EQ(failure, "");
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite-wal"))
      << "the killed child should leave its write-ahead log behind";

  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  ExpectOpensCleanly(dir);
  ExpectMatches(*store, Apply(Model{}, base), Concat(base, tail));
}

// The child saves generation after generation of the same keys, reporting each finished save; it
// is killed at an arbitrary point, most often in the middle of a save. The file must then hold one
// whole generation, at least the last one reported.
std::string SlotValue(int generation, int slot) {
  return engine::Str("generation ", generation, " slot ", slot, std::string(100, '.'));
}

class PrefStoreKillDuringSave : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(DelaysInMicroseconds, PrefStoreKillDuringSave,
                         ::testing::Values(0, 300, 1000, 2000, 3000, 4500, 6000, 9000));

TEST_P(PrefStoreKillDuringSave, LeavesOneWholeSavedGeneration) {
  constexpr int kSlots = 300;
  constexpr uint32_t kKillAfter = 4;
  TempDir dir;
  uint32_t lastReported = 0;
  const std::string failure = RunChildKilledWithSigkill(
      [&](const auto& ready) {
        auto store = PrefStore::OpenFile(dir.path());
        for (uint32_t generation = 1;; ++generation) {
          const int g = static_cast<int>(generation);
          for (int slot = 0; slot < kSlots; ++slot)
            if (!store->SetString(engine::Str("slot.", slot), SlotValue(g, slot))) return;
          if (!store->SetInt("generation", g) || !store->Save()) return;
          ready(generation);
        }
      },
      [&](uint32_t generation) {
        lastReported = generation;
        if (generation < kKillAfter) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(GetParam()));
        return true;
      });
  ASSERT_EQ(failure, "");

  Log::Clear();
  auto store = PrefStore::OpenFile(dir.path());
  ExpectOpensCleanly(dir);
  const int generation = store->GetInt("generation", -1);
  EXPECT_GE(generation, static_cast<int>(lastReported));
  int mismatched = 0;
  for (int slot = 0; slot < kSlots; ++slot)
    mismatched += store->GetString(engine::Str("slot.", slot)) != SlotValue(generation, slot);
  EXPECT_EQ(mismatched, 0) << "slots not of generation " << generation;
}

}  // namespace
