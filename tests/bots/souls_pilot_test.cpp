// The souls pilots on the real game scene with a game order of the souls maps only: the pilot
// plays every souls map from Home to a win, turning the launcher by dragging and firing at the
// hungry demons (and at the switches that open the way to the ones out of reach); an idle pilot
// holds a finger down without moving it, fires nothing, a demon walks up to the launcher and the
// level is lost through the lose menu, whose retry brings the same map back.
#include <gtest/gtest.h>

#include <functional>

#include "bots/Autoplay.h"
#include "bots/MenuPilot.h"
#include "bots/OneModeOrder.h"
#include "bots/souls/SoulsPilot.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/MapSoulGame.h"
#include "game/minigames/souls/Soul.h"
#include "game/minigames/souls/SoulLauncher.h"
#include "game/minigames/souls/SoulTrigger.h"

using namespace Brannoc;
using Brannoc::SoulsGame::Demon;
using Brannoc::SoulsGame::Soul;
using Brannoc::SoulsGame::SoulLauncher;
using States = Game::States;

namespace {

// Gives the started game a game order of the souls maps only; returns their count.
int UseSoulsOrder(engine::World& world) {
  auto* config = bots::UseOneModeOrder(world, "souls", "Maps/Souls/");
  return config->numberMaps;
}

class SoulsPilotScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    maps = UseSoulsOrder(world);
  }
  void LoadMap(int index) {
    BNBehaviour::DATAMANAGER->SetInt("souls", index + 1);
    world.StepFrames(2);  // Home, with this map loaded
  }
  static Game* game() { return BNBehaviour::GAME.get(); }
  template <class T>
  static std::vector<T*> AllInMap() {
    return game()->map ? game()->map->gameObject()->GetComponentsInChildren<T>(true) : std::vector<T*>{};
  }
  static SoulLauncher* Launcher() {
    auto v = AllInMap<SoulLauncher>();
    return v.empty() ? nullptr : v.front();
  }

  // What happened during a level, watched every frame while it was played.
  struct Watch {
    int mostSouls = 0;         // the most souls in the level at once
    float nearest = 1e30f;     // the nearest a hungry demon came to the launcher
    float yawTurned = 0;       // the largest turn of the launcher away from its start (degrees)
    bool pitchInRange = true;  // the pitch stayed within 40 degrees of level
  };
  std::function<void()> Watcher(Watch& w) {
    return [&w, startYaw = -1.0f]() mutable {
      SoulLauncher* launcher = Launcher();
      if (!launcher || game()->state() != States::Playing) return;
      w.mostSouls = std::max(w.mostSouls, static_cast<int>(AllInMap<Soul>().size()));
      engine::Vector3 at = launcher->transform()->position();
      for (Demon* d : AllInMap<Demon>())
        if (!d->IsFed()) w.nearest = std::min(w.nearest, engine::Vector3::Distance(d->transform()->position(), at));
      engine::Vector3 e = launcher->transform()->localEulerAngles();
      if (startYaw < 0) startYaw = e.y;
      float turn = std::fabs(e.y - startYaw);
      w.yawTurned = std::max(w.yawTurned, std::min(turn, 360 - turn));
      if (e.x > 40.01f && e.x < 319.99f) w.pitchInRange = false;
    };
  }

  engine::World world;
  int maps = 0;
};

// Each map is played once, one after the other through the win menu's next: every demon fed,
// and on a map with switches, at least one of them hit (a demon there is out of reach without).
TEST_F(SoulsPilotScenario, ThePilotFeedsEveryDemonOfEveryMapByDragging) {
  ASSERT_GE(maps, 3);
  LoadMap(0);
  bots::Autoplay autoplay(world, 150);
  int demons = 0, switches = 0;
  autoplay.onLevelStart = [&](const bots::LevelResult&) {
    demons = static_cast<int>(AllInMap<Demon>().size());
    switches = static_cast<int>(AllInMap<SoulTrigger>().size());
  };
  for (int map = 0; map < 3; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    Watch w;
    autoplay.onFrame = Watcher(w);
    bots::LevelResult r = autoplay.PlayLevel();
    EXPECT_EQ(r.mode, "souls");
    EXPECT_EQ(r.map, map);
    EXPECT_GT(demons, 0);
    ASSERT_EQ(r.result, "WIN") << r.Line();
    for (Demon* d : AllInMap<Demon>()) EXPECT_TRUE(d->IsFed()) << d->gameObject()->name << " left hungry";
    int spent = 0;
    for (SoulTrigger* s : AllInMap<SoulTrigger>()) spent += s->_isActivated;
    if (switches > 0) {
      EXPECT_GE(spent, 1) << "no switch was hit on a map that has them";
    }
    EXPECT_GT(w.mostSouls, 0);
    EXPECT_TRUE(w.pitchInRange);
    EXPECT_TRUE(game()->menuWin->gameObject()->activeInHierarchy());
  }
}

// A finger held still fires nothing: the demons walk up and the first to come within its losing
// range of the launcher loses the level; the lose menu's retry brings the same map back at Home.
TEST_F(SoulsPilotScenario, AnIdleFingerFiresNothingAndTheLevelIsLostThroughTheLoseMenu) {
  LoadMap(0);
  const std::string mapPath = BNBehaviour::RESOURCESMANAGER->mapLast->path;
  float range = 0;
  for (Demon* d : AllInMap<Demon>()) range = std::max(range, d->rangeLoose);
  bots::Autoplay autoplay(world, 150);
  bots::RegisterPilot("souls", [] { return std::make_unique<bots::SoulsPilot>(bots::SoulsPilot::Style::Idle); });
  Watch w;
  autoplay.onFrame = Watcher(w);
  bots::LevelResult r = autoplay.PlayLevel();
  EXPECT_EQ(r.map, 0);
  EXPECT_EQ(r.result, "LOSE") << r.Line();
  EXPECT_EQ(w.mostSouls, 0) << "a soul left with no drag";
  EXPECT_LT(w.yawTurned, 0.01f) << "the launcher turned with no drag";
  EXPECT_LE(w.nearest, range + 0.05f) << "lost with no demon at the launcher";
  ASSERT_EQ(game()->state(), States::Lose);
  EXPECT_TRUE(game()->menuLose->gameObject()->activeInHierarchy());
  for (Demon* d : AllInMap<Demon>()) EXPECT_FALSE(d->IsFed());
  // retry through the lose menu: the same map, the level not advanced
  bots::MenuPilot menus;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        menus.Tick(world.System<engine::InputScript>());
        return game()->state() == States::Home;
      },
      10));
  EXPECT_EQ(BNBehaviour::RESOURCESMANAGER->mapLast->path, mapPath);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("souls"), 1);
  // and the map is back as it began: every demon hungry again, no soul left over
  for (Demon* d : AllInMap<Demon>()) EXPECT_EQ(d->_currentNbSouls, 0);
  EXPECT_TRUE(AllInMap<Soul>().empty());
}

}  // namespace
