// The runner pilots on the real game scene with a game order of the runner only: the runner pilot
// plays every runner map from Home to a win, steering by a held finger; a careless pilot runs into
// the first obstacle with an empty bar and the level is lost through the lose menu. And the
// pilot's foresight: the cycles it finds in watched motion.
#include <gtest/gtest.h>

#include <cmath>

#include "bots/Autoplay.h"
#include "bots/MenuPilot.h"
#include "bots/OneModeOrder.h"
#include "bots/runner/RunnerPilot.h"
#include "bots/runner/RunnerSight.h"
#include "engine/assets/Resources.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/Bootstrap.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/ResourcesManager.h"
#include "game/minigames/runner/CharacterRun.h"
#include "game/minigames/runner/Endline.h"
#include "game/minigames/runner/PickUp.h"

using namespace Brannoc;
using States = Game::States;

namespace {

// Gives the started game a game order of the runner's maps only; returns their count.
int UseRunnerOrder(engine::World& world) {
  auto* config = bots::UseOneModeOrder(world, "runner", "Maps/Runner/");
  return config->numberMaps;
}

class RunnerPilotScenario : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_CONTENT);
    ASSERT_TRUE(StartGame(world));
    runnerMaps = UseRunnerOrder(world);
  }
  void LoadMap(int index) {
    BNBehaviour::DATAMANAGER->SetInt("runner", index + 1);
    world.StepFrames(2);  // Home, with this map loaded
  }
  static Game* game() { return BNBehaviour::GAME.get(); }
  static CharacterRun* Runner() {
    return game()->map ? game()->map->gameObject()->GetComponentInChildren<CharacterRun>() : nullptr;
  }
  // The pickups still on the track: all of them, or those that add (gains) or take (losses).
  enum class Kind { All, Gains, Losses };
  static int PickUpsLeft(Kind kind = Kind::All) {
    if (!game()->map) return 0;
    int n = 0;
    for (PickUp* p : game()->map->gameObject()->GetComponentsInChildren<PickUp>())
      n += kind == Kind::All || (kind == Kind::Gains) == (p->points > 0);
    return n;
  }

  // What happened to the runner during a level, watched every frame.
  struct Watch {
    int hits = 0;            // obstacle hits (the runner's protection starting)
    int pickupsAtHit = -1;   // pickups left at the first hit
    int highestLevel = -1;   // highest growth level reached
    float lastZ = 0;         // where the runner was last seen
    double firstHitAt = -1;  // game time of the first hit
  };
  std::function<void()> Watcher(Watch& w) {
    return [this, &w, wasInvincible = false]() mutable {
      CharacterRun* run = Runner();
      if (!run || game()->state() != States::Playing) return;
      if (run->invincible() && !wasInvincible) {
        if (++w.hits == 1) {
          w.pickupsAtHit = PickUpsLeft();
          w.firstHitAt = world.time();
        }
      }
      wasInvincible = run->invincible();
      w.highestLevel = std::max(w.highestLevel, run->currentLevel());
      w.lastZ = run->transform()->position().z;
    };
  }

  engine::World world;
  int runnerMaps = 0;
};

TEST_P(RunnerPilotScenario, TheRunnerPilotWinsTheMapCollectingAndDodging) {
  const int mapIndex = GetParam();
  ASSERT_LT(mapIndex, runnerMaps);
  LoadMap(mapIndex);
  ASSERT_NE(Runner(), nullptr);
  auto* end = game()->map->gameObject()->GetComponentInChildren<Endline>();
  ASSERT_NE(end, nullptr);
  const float endZ = end->transform()->position().z;
  const int gains = PickUpsLeft(Kind::Gains), losses = PickUpsLeft(Kind::Losses);
  ASSERT_GT(gains, 0);
  bots::Autoplay autoplay(world, 120);
  Watch w;
  autoplay.onFrame = Watcher(w);
  bots::LevelResult r = autoplay.PlayLevel();
  EXPECT_EQ(r.mode, "runner");
  EXPECT_EQ(r.map, mapIndex);
  ASSERT_EQ(r.result, "WIN") << r.Line() << " hits=" << w.hits;
  EXPECT_GE(w.lastZ, endZ - 1) << "won without reaching the end line";  // its trigger meets the line's
  EXPECT_GE(w.highestLevel, 1) << "the runner hardly grew: the gains were missed";
  EXPECT_GE(gains - PickUpsLeft(Kind::Gains), gains / 2) << "fewer than half the gains were collected";
  EXPECT_EQ(PickUpsLeft(Kind::Losses), losses) << "a loss was collected";
  EXPECT_LE(w.hits, 1) << "the obstacles were not dodged";
  EXPECT_TRUE(game()->menuWin->gameObject()->activeInHierarchy());
}

// The careless pilot steers around every pickup and gate into the first obstacle it can meet (a
// swinging ball high at the side of the track cannot be met): with the bar still empty at the
// base level the runner dies, and 1 s after the bar's drain the lose menu shows; its retry brings
// the same map back at Home.
TEST_P(RunnerPilotScenario, ACarelessRunIntoAnObstacleWithAnEmptyBarLosesThroughTheLoseMenu) {
  const int mapIndex = GetParam();
  ASSERT_LT(mapIndex, runnerMaps);
  LoadMap(mapIndex);
  const std::string mapPath = BNBehaviour::RESOURCESMANAGER->mapLast->path;
  const int pickups = PickUpsLeft();
  bots::Autoplay autoplay(world, 120);
  bots::RegisterPilot("runner", [] { return std::make_unique<bots::RunnerPilot>(bots::RunnerPilot::Careless()); });
  Watch w;
  autoplay.onFrame = Watcher(w);
  bots::LevelResult r = autoplay.PlayLevel();
  EXPECT_EQ(r.map, mapIndex);
  EXPECT_EQ(r.result, "LOSE") << r.Line();
  EXPECT_EQ(w.hits, 1);
  EXPECT_EQ(w.pickupsAtHit, pickups) << "a pickup was taken before the obstacle";
  EXPECT_NEAR(world.time() - w.firstHitAt, 1.15, 0.05);  // the bar's 0.15 s drain, then 1 s
  ASSERT_EQ(game()->state(), States::Lose);
  EXPECT_TRUE(game()->menuLose->gameObject()->activeInHierarchy());
  CharacterRun* run = Runner();
  ASSERT_NE(run, nullptr);
  EXPECT_TRUE(run->isDead);
  EXPECT_EQ(run->currentLevel(), -1);
  EXPECT_FALSE(run->meshPivot()->activeSelf());
  // retry through the lose menu: the same map, the level not advanced
  bots::MenuPilot menus;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        menus.Tick(world.System<engine::InputScript>());
        return game()->state() == States::Home;
      },
      10));
  EXPECT_EQ(BNBehaviour::RESOURCESMANAGER->mapLast->path, mapPath);
  EXPECT_EQ(BNBehaviour::DATAMANAGER->GetMiniLevel("runner"), mapIndex + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryRunnerMap, RunnerPilotScenario, ::testing::Range(0, 3));

// Other seeds (other spin delays of the pickups, other shakes of the crushers): still a win on
// every map.
TEST(RunnerPilotSeeds, TheRunnerPilotWinsEveryMapWithOtherSeeds) {
  engine::Resources::SetContentDir(DEADLINE_CONTENT);
  for (uint32_t seed : {3u, 11u, 2024u}) {
    for (int map = 0; map < 3; ++map) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " map " + std::to_string(map));
      engine::WorldOptions o;
      o.seed = seed;
      engine::World world(o);
      ASSERT_TRUE(StartGame(world));
      ASSERT_LT(map, UseRunnerOrder(world));
      BNBehaviour::DATAMANAGER->SetInt("runner", map + 1);
      bots::Autoplay autoplay(world, 120);
      bots::LevelResult r = autoplay.PlayLevel();
      EXPECT_EQ(r.map, map);
      EXPECT_EQ(r.result, "WIN") << r.Line();
      world.Quit();
    }
  }
}

// A box sliding along x as `x(t)`, one unit wide.
bots::runner::Box SlidingBox(float x) { return {x - 0.5f, x + 0.5f, 0, 1, 10, 11}; }

TEST(RunnerPilotSight, FindsTheCycleOfWatchedMotionAndForetellsFromIt) {
  constexpr double kFrame = 1.0 / 60.0;
  const float pi = 3.14159265f;
  struct Case {
    const char* name;
    std::function<float(double)> x;
    double watched;  // seconds
    double cycle;    // expected: -1 unknown, 0 standing still
  } cases[] = {
      {"a swing", [&](double t) { return 3 * std::sin(2 * pi * static_cast<float>(t) / 2.6f); }, 5, 2.6},
      {"a swing watched for less than its cycle",
       [&](double t) { return 3 * std::sin(2 * pi * static_cast<float>(t) / 2.6f); }, 2, -1},
      {"a still thing", [](double) { return 1.5f; }, 3, 0},
      // out in 1 s, back in 0.5 s, then a rest of 1 s (longer than the least stretch matched)
      {"a mover that rests",
       [](double t) {
         float p = static_cast<float>(std::fmod(t, 2.5));
         return p < 1 ? 2 * p : p < 1.5f ? 2 - 4 * (p - 1) : 0.0f;
       },
       6, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bots::runner::Motion m;
    double t = 0;
    for (; t <= c.watched; t += kFrame) m.Record(t, SlidingBox(c.x(t)));
    double found = m.FindCycle();
    if (c.cycle < 0) {
      EXPECT_LT(found, 0);
      // unknown cycle: anywhere it has been
      bots::runner::Box any = m.Predict(t + 1);
      EXPECT_LE(any.x0, -2.4f);
      EXPECT_GE(any.x1, 2.4f);
      continue;
    }
    EXPECT_NEAR(found, c.cycle, 1.5 * kFrame);
    for (double ahead : {0.3, 1.0, 2.0, 3.7}) {
      bots::runner::Box p = m.Predict(t - kFrame + ahead);
      EXPECT_NEAR((p.x0 + p.x1) / 2, c.x(t - kFrame + ahead), 0.1) << "at " << ahead << " s ahead";
    }
  }
}

TEST(RunnerPilotSight, AColliderBoxFollowsItsTurnAndScale) {
  engine::World world;
  auto* o = world.CreateGameObject("Bar");
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->set_size({7, 0.5f, 0.5f});
  box->set_center({0, 1, 0});
  o->transform()->set_position({2, 0, 10});
  bots::runner::Box b = bots::runner::WorldBox(*box);
  EXPECT_NEAR(b.x0, -1.5f, 1e-4);
  EXPECT_NEAR(b.x1, 5.5f, 1e-4);
  EXPECT_NEAR(b.y0, 0.75f, 1e-4);
  EXPECT_NEAR(b.z1, 10.25f, 1e-4);
  // a quarter turn about y lays the bar along z; a scale of 2 doubles it
  o->transform()->set_localEulerAngles({0, 90, 0});
  o->transform()->set_localScale({2, 2, 2});
  b = bots::runner::WorldBox(*box);
  EXPECT_NEAR(b.x1 - b.x0, 1.0f, 1e-3);
  EXPECT_NEAR(b.z1 - b.z0, 14.0f, 1e-3);
  EXPECT_NEAR(b.y0, 1.5f, 1e-3);
  auto* ball = world.CreateGameObject("Ball")->AddComponent<engine::SphereCollider>();
  ball->set_radius(0.85f);
  ball->set_center({0, -5.2f, 0});
  b = bots::runner::WorldBox(*ball);
  EXPECT_NEAR(b.y0, -6.05f, 1e-4);
  EXPECT_NEAR(b.x1, 0.85f, 1e-4);
}

}  // namespace
