/*
 * Exercises the saved-progress component against the preference store, checking both what its
 * getters answer and which raw keys and values end up stored. Each test adds a fresh DataManager
 * to the fixture's world, steps it through its own methods, then reads the store directly, so a
 * change to key naming or encoding fails here even when getters and setters still agree. The last
 * test caps the store's quota to see what a counter step answers when its write is refused.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;

namespace {
// Uses a non-empty prefix and a version other than 1, so both parts of the key rule show: "X_" +
// "A" + 2 gives "X_A2".
class PrefixedStore : public ADataManager {
 public:
  PrefixedStore() : ADataManager("X_", 2) {}
};
}  // namespace

using Progress = test::GameFixture;

TEST_F(Progress, FreshInstallDefaults) {
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  EXPECT_EQ(dm->GetLevel(), 1);
  EXPECT_EQ(dm->GetMiniLevel("judge"), 1);
  EXPECT_EQ(dm->GetPseudo(), "Player");
  EXPECT_EQ(dm->GetAvatar(), 0);
  EXPECT_EQ(dm->GetProgression(), 0);
  EXPECT_EQ(dm->GetNumCharacter(), -1);
  EXPECT_EQ(dm->GetKillCount(), 0);
}

TEST_F(Progress, StoredKeysFollowThePrefixKeyVersionRule) {
  auto& store = engine::PlayerPrefs::Store();
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  // An unset level reads as 1, so the first step stores 2.
  dm->NextLevel();
  EXPECT_EQ(store.GetInt("LEVEL1", 0), 2);
  dm->NextMiniLevel("judge");
  EXPECT_EQ(store.GetInt("judge1", 0), 2);
  EXPECT_FALSE(dm->IsUnlockNumCharacter(5));
  EXPECT_EQ(store.GetInt("NUMCHARACTER01", 0), 1);  // character 0 is unlocked by the query
  EXPECT_TRUE(dm->IsUnlockNumCharacter(0));
  dm->AddKillCount(3);
  dm->AddKillCount(3);
  // Kills accumulate across calls: 3 + 3 = 6.
  EXPECT_EQ(store.GetInt("KILLCOUNT1", 0), 6);

  auto* x = world.CreateGameObject("x")->AddComponent<PrefixedStore>();
  store.SetInt("X_A2", 42);
  EXPECT_EQ(x->GetInt("A", 0), 42);
  EXPECT_EQ(x->GetKey("A"), "X_A2");
}

TEST_F(Progress, PrevLevelNeverGoesBelowOne) {
  auto& store = engine::PlayerPrefs::Store();
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  EXPECT_EQ(dm->PrevLevel(), 1);
  // The floor is written too: the fallback of 0 would show if the key were absent.
  EXPECT_EQ(store.GetInt("LEVEL1", 0), 1);
  EXPECT_EQ(dm->PrevMiniLevel("judge"), 1);
}

TEST_F(Progress, BoolsAreStoredAsOneOrZero) {
  auto& store = engine::PlayerPrefs::Store();
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  EXPECT_TRUE(dm->GetBool("FLAG", true));
  // The opposite default comes back here, so the read above did not store its own default.
  EXPECT_FALSE(dm->GetBool("FLAG", false));
  dm->SetBool("FLAG", false);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store.GetInt("FLAG1", -1), 0);
  EXPECT_FALSE(dm->GetBool("FLAG", true));
  store.SetInt("FLAG1", 2);  // only 1 reads as true
  EXPECT_FALSE(dm->GetBool("FLAG", true));
}

TEST_F(Progress, ObjectsRoundTripAsJsonText) {
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  std::map<std::string, double> revenue{{"inter", 0.25}, {"rewarded", 1.5}};
  dm->SetObject("REV", revenue);
  auto back = dm->GetObject<std::map<std::string, double>>("REV", "{}");
  EXPECT_EQ(back, revenue);
  engine::PlayerPrefs::Store().SetString("REV1", "not json");
  // Text that does not parse yields an empty map instead of an exception. The extra parentheses
  // keep the template's comma from splitting the macro argument.
  EXPECT_TRUE((dm->GetObject<std::map<std::string, double>>("REV", "{}").empty()));
}

// With the store's quota full a new key cannot be written: a counter step must answer the value
// that stayed stored, not the one it tried to store; once there is room it advances.
TEST_F(Progress, CounterStepsAnswerWhatTheStoreHoldsWhenItRefusesTheWrite) {
  // Lambdas without captures convert to these plain function pointers, which lets one loop drive
  // both counters.
  struct Case {
    const char* what;
    int (*step)(DataManager&);
    int (*read)(DataManager&);
    const char* storedKey;
  };
  const Case cases[] = {
      {"NextLevel", [](DataManager& d) { return d.NextLevel(); }, [](DataManager& d) { return d.GetLevel(); },
       "LEVEL1"},
      {"NextMiniLevel", [](DataManager& d) { return d.NextMiniLevel("judge"); },
       [](DataManager& d) { return d.GetMiniLevel("judge"); }, "judge1"},
  };
  auto& store = engine::PlayerPrefs::Store();
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A quota of 0 lifts the limit, so the clean-up and the filler write below cannot be refused.
    store.SetQuotaBytes(0);
    store.DeleteAll();
    store.SetInt("OTHER", 7);
    store.SetQuotaBytes(9);  // "OTHER" and its value fill it
    engine::Log::Clear();
    // The key is absent, so the step answers the default of 1, not the 2 it tried to store.
    EXPECT_EQ(c.step(*dm), 1);
    EXPECT_FALSE(store.HasKey(c.storedKey));
    EXPECT_EQ(c.read(*dm), 1);
    EXPECT_GE(engine::Log::Count(engine::LogLevel::Error, "quota"), 1);  // the store said why
    store.SetQuotaBytes(0);
    EXPECT_EQ(c.step(*dm), 2);
    EXPECT_EQ(store.GetInt(c.storedKey, 0), 2);
  }
}
