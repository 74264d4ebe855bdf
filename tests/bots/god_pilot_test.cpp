// The god pilots on the real game scene with a game order of the god maps only: the pilot plays
// every god map from Home to a win, killing only walkers whose labels show green; a wrong-hand
// pilot kills two red-labelled walkers and the level is lost through the lose menu, whose retry
// brings the same map back; a pilot that kills a red-labelled walker first still wins with three
// right kills, its fourth name on the page turned after the third; a one-shot pilot kills one
// target and then waits, and the level is lost when the clock runs out 15 s after that kill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bots/Autoplay.h"
#include "bots/MenuPilot.h"
#include "bots/OneModeOrder.h"
#include "bots/god/GodPilot.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Text.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/god/DeathGod.h"
#include "game/minigames/god/Guy.h"
#include "game/notebook/Book.h"

using namespace Brannoc;
using Brannoc::GodGame::DeathGod;
using Brannoc::GodGame::Guy;
using States = Game::States;

namespace {

// Gives the started game a game order of the god maps only; returns their count.
int UseGodOrder(engine::World& world) {
  auto* config = bots::UseOneModeOrder(world, "god", "Maps/God/");
  return config->numberMaps;
}

class GodPilotScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    maps = UseGodOrder(world);
  }
  void TearDown() override {
    bots::RegisterPilot("god", [] { return std::make_unique<bots::GodPilot>(); });
  }
  void LoadMap(int index) {
    BNBehaviour::DATAMANAGER->SetInt("god", index + 1);
    world.StepFrames(2);  // Home, with this map loaded
  }
  void UseStyle(bots::GodPilot::Style style) {
    bots::RegisterPilot("god", [style] { return std::make_unique<bots::GodPilot>(style); });
  }
  static Game* game() { return BNBehaviour::GAME.get(); }
  template <class T>
  static T* InMap() {
    return game()->map ? game()->map->gameObject()->GetComponentInChildren<T>(true) : nullptr;
  }

  // What happened during a level, watched every frame while it was played.
  struct Watch {
    std::vector<std::string> rightKills, wrongKills;  // names of the walkers killed, in order
    double firstKillAt = -1;                          // game time of the first death
    double lastKillAt = -1;
    double endedAt = -1;  // game time the level left Playing
    int walkers = 0, targets = 0;
    float godStartZ = 0, godEndZ = 0;
    float walkedMost = 0;  // the longest way a live walker went from where it stood
  };
  std::function<void()> Watcher(Watch& w) {
    return [this, &w, dead = std::map<const Guy*, bool>(), start = std::map<const Guy*, float>(), first = true,
            level = static_cast<const engine::GameObject*>(nullptr)]() mutable {
      // the level's own map: the one in play when Playing is first seen (the frames before
      // may still show the previous level's)
      if (!level && game()->state() == States::Playing && game()->map) level = game()->map->gameObject();
      if (!level || !game()->map || game()->map->gameObject() != level) return;
      DeathGod* god = InMap<DeathGod>();
      if (!god) return;
      auto guys = game()->map->gameObject()->GetComponentsInChildren<Guy>(true);
      if (first) {
        w.walkers = static_cast<int>(guys.size());
        for (Guy* g : guys) {
          w.targets += g->IsTarget() ? 1 : 0;
          start[g] = g->transform()->position().z;
        }
        w.godStartZ = god->transform()->position().z;
        first = false;
      }
      w.godEndZ = god->transform()->position().z;
      for (Guy* g : guys) {
        if (!g->IsDead()) {
          w.walkedMost = std::max(w.walkedMost, std::fabs(g->transform()->position().z - start[g]));
          continue;
        }
        if (dead[g]) continue;
        dead[g] = true;
        (g->IsTarget() ? w.rightKills : w.wrongKills).push_back(g->Name());
        if (w.firstKillAt < 0) w.firstKillAt = world.time();
        w.lastKillAt = world.time();
      }
      if (w.endedAt < 0 && game()->state() != States::Playing && w.firstKillAt >= 0) w.endedAt = world.time();
    };
  }

  engine::World world;
  int maps = 0;
};

// Every map, once each, in the order's own progression (the win menu's next brings the next
// map): a win with only right kills, as many as the map's win score asks beyond the start's 1.
TEST_F(GodPilotScenario, ThePilotWinsEveryMapKillingOnlyTargets) {
  ASSERT_GE(maps, 3);
  LoadMap(0);
  bots::Autoplay autoplay(world, 60);
  for (int map = 0; map < maps; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    Watch w;
    autoplay.onFrame = Watcher(w);
    bots::LevelResult r = autoplay.PlayLevel();
    EXPECT_EQ(r.mode, "god");
    EXPECT_EQ(r.map, map);
    ASSERT_EQ(r.result, "WIN") << r.Line();
    DeathGod* god = InMap<DeathGod>();
    ASSERT_NE(god, nullptr);
    EXPECT_TRUE(w.wrongKills.empty()) << w.wrongKills.size() << " wrong kills, the first " << w.wrongKills[0];
    EXPECT_EQ(static_cast<int>(w.rightKills.size()), god->_abWinScore - 1);
    for (const std::string& name : w.rightKills) EXPECT_EQ(name, god->_targetName);
    EXPECT_EQ(god->_score, god->_abWinScore);
    // the crowd the map promises: more walkers than targets, enough targets to win
    EXPECT_GT(w.walkers, w.targets);
    EXPECT_GE(w.targets, god->_abWinScore - 1);
    EXPECT_TRUE(game()->menuWin->gameObject()->activeInHierarchy());
  }
}

// Two wrong kills: 1 -> 0 -> -1, Lose at the second kill, through the lose menu; retry brings the
// same map back at Home, untouched.
TEST_F(GodPilotScenario, TwoWrongKillsLoseThroughTheLoseMenu) {
  ASSERT_GE(maps, 1);
  LoadMap(0);
  const std::string mapPath = BNBehaviour::RESOURCESMANAGER->mapLast->path;
  bots::Autoplay autoplay(world, 60);  // (registers every mode's own pilot)
  UseStyle(bots::GodPilot::Style::WrongHand);
  Watch w;
  autoplay.onFrame = Watcher(w);
  bots::LevelResult r = autoplay.PlayLevel();
  ASSERT_EQ(r.result, "LOSE") << r.Line();
  EXPECT_EQ(w.wrongKills.size(), 2u);
  EXPECT_TRUE(w.rightKills.empty());
  ASSERT_GE(w.lastKillAt, 0);
  EXPECT_NEAR(w.endedAt, w.lastKillAt, 2.5 / 60) << "Lose did not come with the second wrong kill";
  EXPECT_LT(w.endedAt - w.firstKillAt, 5) << "the level was lost by the clock, not by the score";
  ASSERT_EQ(game()->state(), States::Lose);
  EXPECT_EQ(InMap<DeathGod>()->_score, -1);
  EXPECT_TRUE(game()->menuLose->gameObject()->activeInHierarchy());
  const Guy* anyGuy = InMap<Guy>();
  bots::MenuPilot menus;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        if (game()->state() == States::Home) return true;
        menus.Tick(world.System<engine::InputScript>());
        return false;
      },
      10));
  EXPECT_EQ(BNBehaviour::RESOURCESMANAGER->mapLast->path, mapPath);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("god"), 1);
  Guy* again = InMap<Guy>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, anyGuy);
  for (Guy* g : game()->map->gameObject()->GetComponentsInChildren<Guy>(true)) EXPECT_FALSE(g->IsDead());
}

// One wrong kill, then three right ones (1 -> 0 -> 1 -> 2 -> 3) win; the notebook's page is full
// after three names and turns, and the fourth name is written on the fresh page, where it stays.
TEST_F(GodPilotScenario, AWrongKillThenThreeRightOnesWinWithTheFourthNameOnAFreshPage) {
  ASSERT_GE(maps, 1);
  LoadMap(0);
  bots::Autoplay autoplay(world, 60);
  UseStyle(bots::GodPilot::Style::WrongFirst);
  Watch w;
  autoplay.onFrame = Watcher(w);
  bots::LevelResult r = autoplay.PlayLevel();
  ASSERT_EQ(r.result, "WIN") << r.Line();
  ASSERT_EQ(w.wrongKills.size(), 1u);
  EXPECT_EQ(w.rightKills.size(), 3u);
  DeathGod* god = InMap<DeathGod>();
  ASSERT_NE(god, nullptr);
  EXPECT_EQ(god->_score, 3);
  Book* book = god->GetComponentInChildren<Book>();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->_namePage.lines.size(), 1u) << "the fourth name did not stay on the new page";
  ASSERT_TRUE(book->_namePage.lines[0].text);
  EXPECT_EQ(book->_namePage.lines[0].text->text, god->_targetName);
  // the turned page has gone from over the notebook: nothing hides the fresh page
  engine::GameObject* turning = book->gameObject()->Find("Raise/Slide/TurningPage");
  ASSERT_NE(turning, nullptr);
  EXPECT_LT(turning->transform()->lossyScale().x, 0.01f) << "the turned page still covers the notebook";
  EXPECT_TRUE(game()->menuWin->gameObject()->activeInHierarchy());
}

// One right kill (score 2 of 3), then nothing: the crowd walks and the god drifts forward, and
// the clock loses the level 15 s after the kill.
TEST_F(GodPilotScenario, OneKillThenWaitingLosesWhenTheClockRunsOut) {
  ASSERT_GE(maps, 1);
  LoadMap(0);
  bots::Autoplay autoplay(world, 60);
  UseStyle(bots::GodPilot::Style::OneShot);
  Watch w;
  autoplay.onFrame = Watcher(w);
  bots::LevelResult r = autoplay.PlayLevel();
  ASSERT_EQ(r.result, "LOSE") << r.Line();
  EXPECT_EQ(w.rightKills.size(), 1u);
  EXPECT_TRUE(w.wrongKills.empty());
  DeathGod* god = InMap<DeathGod>();
  ASSERT_NE(god, nullptr);
  EXPECT_EQ(god->_score, 2);
  ASSERT_GE(w.firstKillAt, 0);
  EXPECT_NEAR(w.endedAt - w.firstKillAt, god->_duration, 2.5 / 60);
  EXPECT_NEAR(god->_duration, 15, 1e-6);
  // the god drifted forward at 1 unit a second for the 15 s, and the crowd walked
  EXPECT_NEAR(w.godEndZ - w.godStartZ, 15, 0.2);
  EXPECT_GT(w.walkedMost, 3);
  EXPECT_TRUE(game()->menuLose->gameObject()->activeInHierarchy());
}

}  // namespace
