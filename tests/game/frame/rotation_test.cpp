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
  void WinLevel() {
    gameComp->set_state(States::Playing);
    gameComp->set_state(States::Win);
    gameComp->set_state(States::Home);
  }
  std::string ModeOfMap() { return MapName().substr(0, 1); }
};
}  // namespace

TEST_F(Rotation, GameOrderIsPlayedRoundRobinAndEachModeKeepsItsCounter) {
  BuildScene({"A", "B", "C"});
  world.StepFrames(1);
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
  resources->ignoreFirstMapRandom = 1;
  engine::PlayerPrefs::Store().SetInt("A1", 4);  // past its three maps
  world.StepFrames(1);
  std::set<std::string> seen;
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
  WinLevel();  // A: 1 -> 2
  WinLevel();  // B
  EXPECT_EQ(MapName(), "AMap1");  // the second entry of A plays A's next map
  WinLevel();
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("A"), 3);
}

TEST_F(Rotation, MissingTemplatesAndUnknownModesAreLoggedNotCrashed) {
  BuildScene({"Nope"});
  world.StepFrames(1);
  EXPECT_FALSE(gameComp->map);
  EXPECT_TRUE(engine::Log::Contains("has no maps"));
  EXPECT_EQ(gameComp->state(), States::Home);
}

TEST_F(Rotation, MapLightingRestoresTheCapturedLightingWhenItsMapGoes) {
  BuildScene({"A"});
  auto* light = world.CreateGameObject("Sun")->AddComponent<engine::Light>();
  auto* main = world.CreateGameObject("MainLight")->AddComponent<MainLight>();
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
  world.Destroy(g);
  EXPECT_EQ(rs.ambientSkyColor, engine::Color(0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(light->intensity, 0.7f);
}

TEST_F(Rotation, TwoUnloadRequestsInAFrameCauseOneUnload) {
  BuildScene({"A"});
  world.StepFrames(1);
  resources->UnloadUnusedAssets();
  resources->UnloadUnusedAssets();
  EXPECT_EQ(resources->unloadsDone(), 0);  // carried out on the next frame
  world.StepFrames(1);
  EXPECT_EQ(resources->unloadsDone(), 1);
  world.StepFrames(2);
  EXPECT_EQ(resources->unloadsDone(), 1);
}
