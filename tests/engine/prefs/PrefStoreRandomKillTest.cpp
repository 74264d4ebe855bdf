// The short version of the crash benchmark's store part: children that save generation after
// generation are killed with SIGKILL at random moments; the file must stay intact and hold every
// generation whose save returned.
#include <gtest/gtest.h>

#include "tests/engine/prefs/CrashProof.h"

TEST(PrefStoreRandomKills, NeitherCorruptNorLosingASaveThatReturned) {
  const crashproof::StoreFigures figures = crashproof::RunStoreKills(20, 12345u);
  ASSERT_EQ(figures.failure, "");
  EXPECT_EQ(figures.runs, 20);
  EXPECT_EQ(figures.corrupt, 0);
  EXPECT_EQ(figures.lostSaved, 0);
  EXPECT_GT(figures.generationsSaved, 0) << "no child got as far as a save: the kills proved nothing";
}

// The checks themselves: a store whose keys belong to two generations, or to an older generation
// than the last one reported, is found out.
TEST(PrefStoreRandomKills, TheModelTellsAWholeGenerationFromAMixedOne) {
  auto store = engine::PrefStore::InMemory();
  crashproof::Model model;
  model.AdvanceTo(3);
  for (uint32_t g = 1; g <= 3; ++g)
    for (const crashproof::Write& w : crashproof::GenerationWrites(g)) {
      const std::string key = crashproof::SlotKey(w.slot);
      if (w.kind == 0) store->SetInt(key, w.number);
      if (w.kind == 1) store->SetFloat(key, static_cast<float>(w.number % 100000) / 7.0f);
      if (w.kind == 2) store->SetString(key, crashproof::SlotText(g, w));
      if (w.kind == 3) store->DeleteKey(key);
    }
  EXPECT_EQ(model.Mismatches(*store), 0);
  model.AdvanceTo(4);
  EXPECT_GT(model.Mismatches(*store), 0);
  model.AdvanceTo(2);
  EXPECT_GT(model.Mismatches(*store), 0);
}
