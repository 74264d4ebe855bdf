// The red-light pilots on the real game scene with a game order of the red-light race only: the
// pilot plays every red-light map from Home to a win, lifting its finger for each red phase; a
// reckless pilot holds through the first red phase, is caught once, and the level is lost through
// the lose menu, whose retry brings the same map back. And how the pilot reads the head's turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "bots/Autoplay.h"
#include "bots/MenuPilot.h"
#include "bots/OneModeOrder.h"
#include "bots/redlight/RedlightPilot.h"
#include "bots/redlight/RedlightSight.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/redlight/SRDemon.h"
#include "game/minigames/redlight/SRPlayer.h"
#include "tests/bots/LateRelay.h"

using namespace Brannoc;
using States = Game::States;

namespace {

// Gives the started game a game order of the red-light maps only; returns their count.
int UseRedlightOrder(engine::World& world) {
  auto* config = bots::UseOneModeOrder(world, "redlight", "Maps/Redlight/");
  return config->numberMaps;
}

class RedlightPilotScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    maps = UseRedlightOrder(world);
  }
  void LoadMap(int index) {
    BNBehaviour::DATAMANAGER->SetInt("redlight", index + 1);
    world.StepFrames(2);  // Home, with this map loaded
  }
  static Game* game() { return BNBehaviour::GAME.get(); }
  template <class T>
  static T* InMap() {
    return game()->map ? game()->map->gameObject()->GetComponentInChildren<T>(true) : nullptr;
  }
  int Sounds(const std::string& clip) {
    const auto& journal = world.System<engine::AudioSystem>().journal();
    return journal.Count("oneshot", clip) + journal.Count("play", clip);
  }

  // What happened during a level, watched every frame while it was played.
  struct Watch {
    int redPhases = 0;     // times the light turned red
    int heldInRed = 0;     // frames of red with the screen held before the race was over
    int catches = 0;       // times the runner turned into its ragdoll
    double redAt = -1;     // game time the first red phase began
    double caughtAt = -1;  // game time of the first catch
    float startZ = 0, lastZ = 0;
    bool ranInGreen = false;  // the runner moved while the light was green
  };
  std::function<void()> Watcher(Watch& w) {
    return [this, &w, wasRed = false, wasRagdoll = false, first = true]() mutable {
      SRDemon* watcher = InMap<SRDemon>();
      SRPlayer* runner = InMap<SRPlayer>();
      if (!watcher || !runner) return;
      const float z = runner->transform()->position().z;
      if (first) w.startZ = w.lastZ = z;
      first = false;
      const bool red = !watcher->canMove;
      if (red && !wasRed && ++w.redPhases == 1) w.redAt = world.time();
      wasRed = red;
      if (red && runner->panDown() && !runner->ended()) ++w.heldInRed;
      if (!red && z > w.lastZ + 1e-3f) w.ranInGreen = true;
      const bool ragdoll = runner->_ragdoll && runner->_ragdoll->activeSelf();
      if (ragdoll && !wasRagdoll && ++w.catches == 1) w.caughtAt = world.time();
      wasRagdoll = ragdoll;
      w.lastZ = z;
    };
  }

  engine::World world;
  int maps = 0;
};

// Every map, once each, in the order's own progression (the win menu's next brings the next map):
// a win, every red phase met standing.
TEST_F(RedlightPilotScenario, ThePilotWinsEveryMapStandingStillInEveryRedPhase) {
  ASSERT_GE(maps, 3);
  LoadMap(0);
  bots::Autoplay autoplay(world, 180);
  for (int map = 0; map < maps; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    const int freezes = Sounds("Freeze");
    Watch w;
    autoplay.onFrame = Watcher(w);
    bots::LevelResult r = autoplay.PlayLevel();
    EXPECT_EQ(r.mode, "redlight");
    EXPECT_EQ(r.map, map);
    ASSERT_EQ(r.result, "WIN") << r.Line() << " held in red for " << w.heldInRed << " frames";
    EXPECT_EQ(w.heldInRed, 0);
    EXPECT_EQ(w.catches, 0);
    EXPECT_EQ(Sounds("Freeze"), freezes) << "the runner was caught";
    // the race is long enough to need standing through at least one red phase
    EXPECT_GE(w.redPhases, 1);
    EXPECT_TRUE(w.ranInGreen);
    EXPECT_GT(w.lastZ, w.startZ + 1);
    ASSERT_NE(InMap<SRPlayer>(), nullptr);
    EXPECT_TRUE(InMap<SRPlayer>()->ended());
    EXPECT_TRUE(game()->menuWin->gameObject()->activeInHierarchy());
  }
}

// Holding through red: caught within the watcher's 0.1 s look once the red phase begins, one
// catch, Lose 1 s later through the lose menu; retry brings the same map back at Home.
TEST_F(RedlightPilotScenario, ARecklessHoldThroughRedIsCaughtOnceAndLosesThroughTheLoseMenu) {
  ASSERT_GE(maps, 1);
  LoadMap(0);
  const std::string mapPath = BNBehaviour::RESOURCESMANAGER->mapLast->path;
  const int freezes = Sounds("Freeze");
  bots::Autoplay autoplay(world, 120);
  bots::RegisterPilot("redlight",
                      [] { return std::make_unique<bots::RedlightPilot>(bots::RedlightPilot::Style::Reckless); });
  Watch w;
  autoplay.onFrame = Watcher(w);
  bots::LevelResult r = autoplay.PlayLevel();
  bots::RegisterPilot("redlight", [] { return std::make_unique<bots::RedlightPilot>(); });
  EXPECT_EQ(r.map, 0);
  ASSERT_EQ(r.result, "LOSE") << r.Line();
  EXPECT_EQ(w.redPhases, 1);
  EXPECT_EQ(w.catches, 1);
  EXPECT_EQ(Sounds("Freeze") - freezes, 1);
  ASSERT_GE(w.redAt, 0);
  EXPECT_GE(w.caughtAt, w.redAt);
  EXPECT_LE(w.caughtAt - w.redAt, 0.1 + 2.5 / 60) << "the catch came late";
  EXPECT_NEAR(world.time() - w.caughtAt, 1.0, 2.5 / 60) << "Lose did not follow the catch by 1 s";
  ASSERT_EQ(game()->state(), States::Lose);
  EXPECT_TRUE(game()->menuLose->gameObject()->activeInHierarchy());
  SRPlayer* runner = InMap<SRPlayer>();
  ASSERT_NE(runner, nullptr);
  EXPECT_TRUE(runner->ended());
  EXPECT_FALSE(runner->_alive);
  EXPECT_FALSE(runner->_animated && runner->_animated->activeSelf());
  // retry through the lose menu: the same map, the level not advanced
  bots::MenuPilot menus;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        if (game()->state() == States::Home) return true;
        menus.Tick(world.System<engine::InputScript>());
        return false;
      },
      10));
  EXPECT_EQ(BNBehaviour::RESOURCESMANAGER->mapLast->path, mapPath);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("redlight"), 1);
  SRPlayer* again = InMap<SRPlayer>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, runner);
  EXPECT_FALSE(again->ended());
}

using bots::testing::LateRelay;

// With touches landing 0.6 s late, a lift made at the stop sign would land after the red phase
// began (0.5 s later): the pilot has measured its lag and lifts at the count instead.
TEST_F(RedlightPilotScenario, WithTouchesLandingLateThePilotLiftsEarlierByTheCount) {
  LoadMap(0);
  LateRelay relay(world, 0.6);
  world.System<engine::InputScript>().SetRelay(&relay);
  bots::RedlightPilot* pilot = nullptr;
  double lag = 0;
  bots::Autoplay autoplay(world, 180);  // (registers every mode's own pilot)
  bots::RegisterPilot("redlight", [&pilot] {
    auto p = std::make_unique<bots::RedlightPilot>();
    pilot = p.get();
    return p;
  });
  Watch w;
  auto watch = Watcher(w);
  autoplay.onFrame = [&] {
    relay.Land();
    watch();
    if (pilot && game()->state() == States::Playing) lag = std::max(lag, pilot->inputLag());
  };
  bots::LevelResult r = autoplay.PlayLevel();
  world.System<engine::InputScript>().SetRelay(nullptr);
  bots::RegisterPilot("redlight", [] { return std::make_unique<bots::RedlightPilot>(); });
  EXPECT_EQ(r.map, 0);
  EXPECT_EQ(r.result, "WIN") << r.Line();
  EXPECT_GE(w.redPhases, 1);
  EXPECT_EQ(w.heldInRed, 0);
  EXPECT_EQ(w.catches, 0);
  EXPECT_NEAR(lag, 0.6, 0.05);
}

TEST(RedlightPilotSight, ReadsTheHeadsTurnAboutTheVertical) {
  struct Case {
    const char* name;
    engine::Vector3 euler;
    float turn;
  } cases[] = {
      {"at rest", {0, 0, 0}, 0},
      {"towards the runners", {0, -180, 0}, 180},
      {"a quarter to the right", {0, 90, 0}, 90},
      {"starting the turn to the left", {0, -20, 0}, -20},
      {"overshooting the turn to red", {0, -198, 0}, 162},
      {"nodding only", {30, 0, 0}, 0},
      {"nodding while turned", {20, 60, 0}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(bots::redlight::HeadTurn(engine::Quaternion::Euler(c.euler)), c.turn, 1e-3f);
  }
}

}  // namespace
