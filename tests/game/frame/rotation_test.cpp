/*
 * Drives the game through its states and checks which map comes up next, using the level counters
 * of DataManager and the map choice of ResourcesManager. A win moves the counters and the turn in
 * the game order; a loss keeps the map. The rotation tests build a scene and step one frame before
 * they read the first map, and any stored counter has to be written before that frame. The
 * remaining tests cover loads that fail, lighting put back when a map goes, and unload requests
 * merged within a frame.
 */
#include <functional>
#include <set>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/frame/MapLighting.h"
#include "tests/game/frame/GameFixture.h"

using namespace Brannoc;
using States = Game::States;

namespace {
class Rotation : public test::GameFixture {
 protected:
  // Goes through the states in the order of a real round. The next map is already in place on
  // return, so callers read its name without stepping a frame.
  void WinLevel() {
    gameComp->set_state(States::Playing);
    gameComp->set_state(States::Win);
    gameComp->set_state(States::Home);
  }
  // Works for one-letter modes alone: \"AMap2\" gives \"A\".
  std::string ModeOfMap() { return MapName().substr(0, 1); }
};
}  // namespace

TEST_F(Rotation, GameOrderIsPlayedRoundRobinAndEachModeKeepsItsCounter) {
  BuildScene({"A", "B", "C"});
  world.StepFrames(1);
  // Two rounds over three modes: A, B and C each win twice, so each mode's counter goes 1, 2, 3.
  // Counter 1 plays Map0, so A at 3 plays Map2.
  std::string modes;
  for (int i = 0; i < 6; ++i) {
    modes += ModeOfMap();
    if (i == 0) {
      WinLevel();
      EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("A"), 2);
      EXPECT_EQ(BNBehaviour::DATAMANAGER->GetLevel(), 2);
      continue;
    }
    WinLevel();
  }
  EXPECT_EQ(modes, "ABCABC");
  EXPECT_EQ(MapName(), "AMap2");  // A's third level plays its third map
}

TEST_F(Rotation, AModeOutOfMapsDrawsFromIgnoreFirstUpwardsAndReplaysAfterALoss) {
  BuildScene({"A"});
  // Leaves Map0 out of the draw; of the three maps, indexes 1 and 2 remain.
  resources->ignoreFirstMapRandom = 1;
  engine::PlayerPrefs::Store().SetInt("A1", 4);  // past its three maps
  world.StepFrames(1);
  std::set<std::string> seen;
  // Both remaining maps must turn up in the set, so the loop needs enough rounds for each to be
  // drawn.
  for (int i = 0; i < 12; ++i) {
    std::string first = MapName();
    EXPECT_NE(first, "AMap0");
    gameComp->set_state(States::Playing);
    gameComp->set_state(States::Lose);
    gameComp->set_state(States::Home);
    EXPECT_EQ(MapName(), first);  // the same map after a loss
    seen.insert(first);
    WinLevel();
  }
  EXPECT_EQ(seen, (std::set<std::string>{"AMap1", "AMap2"}));
}

TEST_F(Rotation, AModeListedTwiceSharesOneCounter) {
  BuildScene({"A", "B", "A"});
  world.StepFrames(1);
  WinLevel();                     // A: 1 -> 2
  WinLevel();                     // B
  EXPECT_EQ(MapName(), "AMap1");  // the second entry of A plays A's next map
  WinLevel();
  // The win on the second entry raised the same counter again, 2 to 3.
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("A"), 3);
}

TEST_F(Rotation, MissingTemplatesAndUnknownModesAreLoggedNotCrashed) {
  BuildScene({"A", "Nope"});
  world.StepFrames(1);
  ASSERT_EQ(MapName(), "AMap0");
  // One failing load: it must answer null and log its message as an error exactly once.
  struct Case {
    const char* what;
    std::function<std::shared_ptr<engine::PrefabAsset>(ResourcesManager&)> load;
    const char* logged;
  };
  const Case cases[] = {
      {"a mode without templates",
       [](ResourcesManager& r) {
         r.mapLast = nullptr;  // it answers the remembered map unchanged: none here
         return r.LoadMap("Nope");
       },
       "[ResourcesManager] mode \"Nope\" has no maps under \"Maps/Nope/\""},
      {"an unknown mode", [](ResourcesManager& r) { return r.LoadMap("Zed"); },
       "[ResourcesManager] no mode named \"Zed\" in the game order"},
      {"a template gone from its slot's path",
       [this](ResourcesManager& r) {
         // The three slots hold null, so index 1 has to be found by path, as \"Maps/Gone/Map1\",
         // and nothing is there.
         auto* gone = world.CreateGameObject("Gone")->AddComponent<SubgameConfig>();
         gone->name = "Gone";
         gone->loadPath = "Maps/Gone/";
         gone->maps.assign(3, nullptr);
         return r._GetMap(*gone, 1);
       },
       "[ResourcesManager] no map template at \"Maps/Gone/Map1\""},
      {"an empty game order",
       [](ResourcesManager& r) {
         // The order is kept aside and put back because the rounds after the loop still play by
         // it.
         auto order = r._gameOrder;
         r._gameOrder.clear();
         r.mapLast = nullptr;
         auto map = r.GetMap();
         r._gameOrder = order;
         return map;
       },
       "[ResourcesManager] the game order is empty; no level can be loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared per case, so the count of 1 cannot include an error from the case before.
    engine::Log::Clear();
    EXPECT_EQ(c.load(*resources), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, c.logged), 1);
  }
  // the game goes on without a level: winning A leads to Nope's turn, which loads nothing,
  // and Playing and Home still run
  resources->mapLast = nullptr;
  engine::Log::Clear();
  WinLevel();
  world.StepFrames(1);
  // The win still counted, 1 to 2, although no map could follow it.
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetLevel(), 2);
  EXPECT_FALSE(gameComp->map);
  EXPECT_TRUE(engine::Log::Contains("the level cannot be played"));
  gameComp->set_state(States::Playing);
  gameComp->set_state(States::Home);
  world.StepFrames(2);
  EXPECT_EQ(gameComp->state(), States::Home);
  EXPECT_FALSE(gameComp->map);
}

TEST_F(Rotation, MapLightingRestoresTheCapturedLightingWhenItsMapGoes) {
  BuildScene({"A"});
  auto* light = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
  auto* main = world.CreateGameObject("MainLight")->AddComponent<MainLight>();
  // The light must be linked and the starting values set before the level is attached, because
  // attaching captures them and changes the light at once.
  main->_light.Reset(light);
  auto& rs = engine::RenderSettings::Of(world);
  rs.ambientSkyColor = engine::Color(0.2f, 0.3f, 0.4f);
  light->intensity = 0.7f;
  auto level = std::make_unique<engine::GameObject>("RedLevel");
  auto* ml = level->AddComponent<MapLighting>();
  ml->_lighting.skyColor = engine::Color::Red();
  ml->_lighting.lightIntensity = 2;
  engine::GameObject* g = world.Attach(std::move(level));
  EXPECT_EQ(rs.ambientSkyColor, engine::Color::Red());
  EXPECT_FLOAT_EQ(light->intensity, 2);
  // Destroying the level restores both values within the call; no frame is stepped before the
  // checks.
  world.Destroy(g);
  EXPECT_EQ(rs.ambientSkyColor, engine::Color(0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(light->intensity, 0.7f);
}

TEST_F(Rotation, TwoUnloadRequestsInAFrameCauseOneUnload) {
  BuildScene({"A"});
  world.StepFrames(1);
  // an asset nothing holds any more: only an unload drops it from the cache
  auto cachedAfterLoading = [&](const char* path) {
    // The loaded pointer is a temporary that ends with this statement, so afterwards the cache
    // alone keeps the asset. The count returned includes it.
    EXPECT_NE(resources->Load<engine::PrefabAsset>(path), nullptr) << path;
    return engine::Resources::CachedCount();
  };
  int cached = cachedAfterLoading("Maps/B/Map0");
  resources->UnloadUnusedAssets();
  resources->UnloadUnusedAssets();
  EXPECT_EQ(engine::Resources::CachedCount(), cached) << "carried out on the next frame, not in the call";
  world.StepFrames(1);
  EXPECT_LT(engine::Resources::CachedCount(), cached);
  EXPECT_EQ(resources->unloadsDone(), 1);
  // the second request did not queue another unload for a later frame
  cached = cachedAfterLoading("Maps/B/Map1");
  // Map1 is now unused in the cache, so a leftover request carried out in these three frames would
  // lower the count.
  world.StepFrames(3);
  EXPECT_EQ(engine::Resources::CachedCount(), cached);
  EXPECT_EQ(resources->unloadsDone(), 1);
}
