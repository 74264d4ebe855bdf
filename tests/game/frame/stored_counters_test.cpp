// Stored progress counters read from a damaged or edited store: a level of the wrong type or
// below 1 is logged and clamped, counters at the int limit stay there instead of wrapping.
#include <climits>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;

namespace {

using StoredCounters = test::GameFixture;

// A value as it may sit in the store, written with the setter of its type.
struct Stored {
  const char* name;
  void (*write)(engine::PrefStore& store, const std::string& key);
  int level;  // what a level counter reads (and then holds) for it
  bool logged;
};

const Stored kStoredLevels[] = {
    {"Three", [](engine::PrefStore& s, const std::string& k) { s.SetInt(k, 3); }, 3, false},
    {"One", [](engine::PrefStore& s, const std::string& k) { s.SetInt(k, 1); }, 1, false},
    {"IntMax", [](engine::PrefStore& s, const std::string& k) { s.SetInt(k, INT_MAX); }, INT_MAX, false},
    {"Zero", [](engine::PrefStore& s, const std::string& k) { s.SetInt(k, 0); }, 1, true},
    {"Negative", [](engine::PrefStore& s, const std::string& k) { s.SetInt(k, -7); }, 1, true},
    {"IntMin", [](engine::PrefStore& s, const std::string& k) { s.SetInt(k, INT_MIN); }, 1, true},
    {"Text", [](engine::PrefStore& s, const std::string& k) { s.SetString(k, "12"); }, 1, true},
    {"EmptyText", [](engine::PrefStore& s, const std::string& k) { s.SetString(k, ""); }, 1, true},
    {"Float", [](engine::PrefStore& s, const std::string& k) { s.SetFloat(k, 4.5f); }, 1, true},
};

TEST_F(StoredCounters, ALevelOfTheWrongTypeOrBelowOneIsLoggedAndClampedToOne) {
  auto& store = engine::PlayerPrefs::Store();
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  struct Counter {
    const char* storedKey;
    int (*read)(DataManager&);
  } counters[] = {
      {"LEVEL1", [](DataManager& d) { return d.GetLevel(); }},
      {"judge1", [](DataManager& d) { return d.GetMiniLevel("judge"); }},
  };
  for (const Counter& counter : counters) {
    for (const Stored& stored : kStoredLevels) {
      SCOPED_TRACE(std::string(counter.storedKey) + " holding " + stored.name);
      store.DeleteAll();
      stored.write(store, counter.storedKey);
      engine::Log::Clear();
      EXPECT_EQ(counter.read(*dm), stored.level);
      EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, counter.storedKey), stored.logged ? 1 : 0);
      EXPECT_EQ(store.GetInt(counter.storedKey, -99), stored.level) << "the store keeps the clamped value";
      EXPECT_EQ(counter.read(*dm), stored.level);
      EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), stored.logged ? 1 : 0) << "logged once, not per read";
    }
  }
}

// A step from the stored value: the level counters and the kill count.
struct Step {
  const char* name;
  const char* storedKey;
  int (*step)(DataManager&);  // answers what the store holds afterwards
};
const Step kSteps[] = {
    {"NextLevel", "LEVEL1", [](DataManager& d) { return d.NextLevel(); }},
    {"PrevLevel", "LEVEL1", [](DataManager& d) { return d.PrevLevel(); }},
    {"NextMiniLevel", "judge1", [](DataManager& d) { return d.NextMiniLevel("judge"); }},
    {"PrevMiniLevel", "judge1", [](DataManager& d) { return d.PrevMiniLevel("judge"); }},
    {"AddKillCount(5)", "KILLCOUNT1",
     [](DataManager& d) {
       d.AddKillCount(5);
       return d.GetKillCount();
     }},
    {"AddKillCount(INT_MAX)", "KILLCOUNT1",
     [](DataManager& d) {
       d.AddKillCount(INT_MAX);
       return d.GetKillCount();
     }},
};

TEST_F(StoredCounters, StepsSaturateAtTheIntLimitAndStartFromTheClampedValue) {
  struct Case {
    const char* step;
    int stored;  // the int in the store before the step
    int after;   // what the store holds after it
  } cases[] = {
      {"NextLevel", INT_MAX, INT_MAX},
      {"NextLevel", INT_MAX - 1, INT_MAX},
      {"NextLevel", 0, 2},
      {"NextLevel", INT_MIN, 2},
      {"PrevLevel", INT_MIN, 1},
      {"PrevLevel", INT_MAX, INT_MAX - 1},
      {"NextMiniLevel", INT_MAX, INT_MAX},
      {"NextMiniLevel", -3, 2},
      {"PrevMiniLevel", 0, 1},
      {"AddKillCount(5)", INT_MAX - 2, INT_MAX},
      {"AddKillCount(5)", -10, 5},
      {"AddKillCount(INT_MAX)", INT_MAX, INT_MAX},
      {"AddKillCount(INT_MAX)", 1, INT_MAX},
  };
  auto& store = engine::PlayerPrefs::Store();
  auto* dm = world.CreateGameObject("dm")->AddComponent<DataManager>();
  for (const Case& c : cases) {
    const Step* step = nullptr;
    for (const Step& s : kSteps)
      if (std::string(s.name) == c.step) step = &s;
    ASSERT_NE(step, nullptr) << c.step;
    SCOPED_TRACE(engine::Str(c.step, " from ", c.stored));
    store.DeleteAll();
    store.SetInt(step->storedKey, c.stored);
    EXPECT_EQ(step->step(*dm), c.after);
    EXPECT_EQ(store.GetInt(step->storedKey, -99), c.after);
  }
}

}  // namespace
