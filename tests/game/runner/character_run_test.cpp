// The runner character: its bar, growth levels, models, death, the end line and steering.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/runner/Door.h"
#include "game/minigames/runner/PickUp.h"
#include "tests/game/runner/runner_scene.h"

using Brannoc::CharacterRun;
using Brannoc::Game;

namespace {

class CharacterRunTest : public test::RunnerScene {
 protected:
  engine::GameObject* Pickup(float points) {
    engine::GameObject* g = Thing("Pickup", "Untagged");
    g->AddComponent<Brannoc::PickUp>()->points = points;
    return g;
  }
  engine::GameObject* Gate(float points = 100) {
    engine::GameObject* g = Thing("Door", "Untagged");
    g->AddComponent<Brannoc::Door>()->points = points;
    return g;
  }
  // Grows the runner to `level` with gates.
  void GrowTo(CharacterRun* run, int level) {
    // Each gate should raise the level by exactly one. The ASSERT also ends the loop when a gate
    // has no effect, as at the top level, where it would otherwise run forever; it leaves this
    // helper only, not the calling test. If the level is already reached, no gate is touched.
    while (run->currentLevel() < level) {
      int before = run->currentLevel();
      Touch(run, Gate());
      Settle();
      ASSERT_EQ(run->currentLevel(), before + 1);
    }
  }
  // Takes the runner from level 0 with an empty bar to the base level with a full green bar.
  void DropToBaseWithFullBar(CharacterRun* run) {
    // At level 0 with an empty bar the hit has nothing to take, so the runner drops a level, and a
    // level-down leaves the bar at 1.0. That is how a full bar at the base level comes about.
    GrowTo(run, 0);
    ASSERT_EQ(Fill(run), 0.0f);
    Touch(run, Thing("Rock", "Obstacle"));
    Settle();
    ASSERT_EQ(run->currentLevel(), -1);
    ASSERT_EQ(Fill(run), 1.0f);
    world.StepSeconds(1.0);  // the protection runs out
  }
};

TEST_F(CharacterRunTest, StartsAtTheBaseLevelWithAnEmptyBarAndRunsOnlyWhilePlaying) {
  CharacterRun* run = MakeRunner({});
  EXPECT_EQ(run->currentLevel(), -1);
  EXPECT_EQ(Fill(run), 0.0f);
  EXPECT_FLOAT_EQ(CharacterRun::PAN_SPEED, 0.4f);
  world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(run->transform()->position().z, 0.0f) << "no running at Home";
  Play();
  float z0 = run->transform()->position().z;
  world.StepSeconds(1.0);
  EXPECT_NEAR(run->transform()->position().z - z0, CharacterRun::SPEED * 1.0f, 0.2f);
}

TEST_F(CharacterRunTest, AnObstacleBeforeAnyGainKillsAndLosesOneSecondLater) {
  CharacterRun* run = MakeRunner({});
  Play();
  Touch(run, Thing("Rock", "Obstacle"));
  Settle();
  EXPECT_TRUE(run->isDead);
  EXPECT_FALSE(run->meshPivot()->activeSelf());
  EXPECT_FALSE(run->_canvas->activeSelf());
  world.StepSeconds(0.7);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
  world.StepSeconds(0.4);
  EXPECT_EQ(gameComp->state(), Game::States::Lose);
  float z = run->transform()->position().z;
  world.StepSeconds(0.5);
  EXPECT_EQ(run->transform()->position().z, z) << "a dead runner stays where it fell";
}

TEST_F(CharacterRunTest, AtTheBaseLevelFiveHitsLeaveARemainderAndTheSixthKills) {
  CharacterRun* run = MakeRunner({});
  Play();
  DropToBaseWithFullBar(run);
  EXPECT_EQ(run->_iFillBar->color, engine::Color(0, 1, 0, 1));
  engine::GameObject* rock = Thing("Rock", "Obstacle");
  float expected = 1.0f;
  for (int hit = 1; hit <= 5; ++hit) {
    Touch(run, rock);
    expected = expected - 0.2f;
    world.StepSeconds(1.1);
    ASSERT_FALSE(run->isDead) << "hit " << hit;
    ASSERT_EQ(run->currentLevel(), -1);
    EXPECT_FLOAT_EQ(Fill(run), engine::Mathf::Clamp01(expected)) << "hit " << hit;
  }
  // Five steps of 0.2f do not bring 1.0f to exactly zero. While a positive rest is left, here
  // under 1e-6, the runner lives; the sixth hit asks for more than that and kills.
  EXPECT_GT(Fill(run), 0.0f);
  EXPECT_LT(Fill(run), 1e-6f);
  Touch(run, rock);
  Settle();
  EXPECT_TRUE(run->isDead);
}

TEST_F(CharacterRunTest, ASecondObstacleWithinTheProtectionIsIgnored) {
  CharacterRun* run = MakeRunner({});
  Play();
  DropToBaseWithFullBar(run);
  engine::GameObject* rock = Thing("Rock", "Obstacle");
  Touch(run, rock);
  world.StepSeconds(0.5);
  EXPECT_TRUE(run->invincible());
  // This hit falls inside the protection: it costs nothing and does not renew it, since the
  // protection is gone after another 0.5 s. The bar therefore goes 1.0, 0.8, 0.8, 0.6 over the
  // three touches.
  Touch(run, rock);
  Settle();
  EXPECT_FLOAT_EQ(Fill(run), 0.8f);
  world.StepSeconds(0.5);
  EXPECT_FALSE(run->invincible());
  Touch(run, rock);
  Settle();
  EXPECT_FLOAT_EQ(Fill(run), 0.6f);
}

TEST_F(CharacterRunTest, ThreeTenPointPickupsGrowOneLevelAndEmptyTheBar) {
  CharacterRun* run = MakeRunner({});
  Play();
  // At the base level ten points add 0.4. The third pickup would make 1.2, which is past full: the
  // level rises and the bar starts again at 0, with the extra 0.2 not carried over.
  const float after[] = {0.4f, 0.8f};
  for (float want : after) {
    engine::Ref<engine::GameObject> p(Pickup(10));
    Touch(run, p.get());
    Settle();
    EXPECT_FLOAT_EQ(Fill(run), want);
    EXPECT_FALSE(p) << "a pickup goes on contact";
  }
  Touch(run, Pickup(10));
  Settle();
  EXPECT_EQ(run->currentLevel(), 0);
  EXPECT_EQ(Fill(run), 0.0f);
  EXPECT_FLOAT_EQ(run->speedFactor(), run->_levels[0].speed * run->MAX_SPEED + 1);
  EXPECT_EQ(run->_iFillBar->color, run->_levels[0].fillColor);
}

TEST_F(CharacterRunTest, ANegativePickupAtLowFillDropsALevelOrKillsAtTheBase) {
  struct Case {
    const char* name;
    int level;
    bool dies;
    int levelAfter;
  } cases[] = {{"at level 0 it drops to the base level", 0, false, -1},
               {"at level 1 it drops to level 0", 1, false, 0},
               {"at the base level it kills", -1, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterRun* run = MakeRunner({});
    Play();
    GrowTo(run, c.level);
    // 0.3 is less than the pickup takes, so the loss cannot be paid from the bar and costs a
    // level, or the run itself at the base level.
    run->_iFillBar->set_fillAmount(0.3f);
    Touch(run, Pickup(-10));
    Settle();
    EXPECT_EQ(run->isDead, c.dies);
    EXPECT_EQ(run->currentLevel(), c.levelAfter);
    if (!c.dies) {
      EXPECT_EQ(Fill(run), 1.0f) << "a level-down leaves the bar full";
    }
    world.Destroy(run->gameObject());
    // The next case builds a new runner and calls Play() again, so the old one is removed and the
    // game is put back to Home first.
    gameComp->set_state(Game::States::Home);
    world.StepFrames(1);
  }
}

TEST_F(CharacterRunTest, AGateGrowsOneLevelAndAtTheTopOnlyKeepsTheBarFull) {
  CharacterRun* run = MakeRunner({});  // two levels
  Play();
  engine::GameObject* gate = Gate();
  // Two levels have the indices 0 and 1. The first gate goes from -1 to 0 and leaves the bar
  // empty; the second reaches the top, where the bar stays full, as it does for the later two.
  const int levels[] = {0, 1, 1, 1};
  const float fills[] = {0.0f, 1.0f, 1.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    Touch(run, gate);
    Settle();
    EXPECT_EQ(run->currentLevel(), levels[i]) << "gate " << i;
    EXPECT_EQ(Fill(run), fills[i]) << "gate " << i;
  }
  EXPECT_TRUE(engine::Ref<engine::GameObject>(gate)) << "a gate stays";
}

TEST_F(CharacterRunTest, WithoutLevelsAFullBarStaysFullAndNothingChanges) {
  CharacterRun* run = MakeRunner({.levels = 0});
  Play();
  engine::Vector3 scale = run->meshPivot()->transform()->localScale();
  std::vector<bool> active;
  for (int i = 0; i < run->meshPivot()->childCount(); ++i)
    active.push_back(run->meshPivot()->GetChild(i)->activeSelf());
  for (int i = 0; i < 3; ++i) {
    Touch(run, Gate());
    world.StepSeconds(0.5);
    EXPECT_EQ(Fill(run), 1.0f);
    EXPECT_EQ(run->currentLevel(), -1);
  }
  EXPECT_EQ(run->meshPivot()->transform()->localScale(), scale);
  for (int i = 0; i < run->meshPivot()->childCount(); ++i)
    EXPECT_EQ(run->meshPivot()->GetChild(i)->activeSelf(), active[static_cast<size_t>(i)]) << "model " << i;
}

TEST_F(CharacterRunTest, TheModelFollowsTheLevel) {
  // The model index is level + 1 but no more than 2, so levels 1 and 2 both show model 2. It is
  // not limited by the number of models: with two of them, level 1 asks for an index that is
  // missing and none is shown.
  struct Case {
    int models;
    int level;
    int model;  // -1: none shown
  } cases[] = {{3, 0, 1}, {3, 1, 2}, {3, 2, 2}, {2, 1, -1}, {3, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.models << " models, level " << c.level);
    CharacterRun* run = MakeRunner({.levels = 3, .models = c.models});
    Play();
    if (c.level >= 0) {
      GrowTo(run, c.level);
    } else {
      // The base case goes up and down again, so model 0 has to be brought back by LevelDown and
      // is not just left over from the start.
      GrowTo(run, 0);
      run->LevelDown();
    }
    world.StepSeconds(0.3);
    EXPECT_EQ(ActiveModel(run), c.model);
    const float scale = c.level < 0 ? 1.0f : run->MAX_SCALE * run->_levels[static_cast<size_t>(c.level)].scale + 1;
    EXPECT_NEAR(run->meshPivot()->transform()->localScale().x, scale, 1e-5f);
    // The canvas rises with the level's scale to stay above the grown model: a level scale of 0.5
    // would put it at 1.5 + 2 * 0.5 = 2.5, while the base level keeps 1.5.
    EXPECT_NEAR(run->_canvas->transform()->localPosition().y,
                1.5f + 2 * (c.level < 0 ? 0 : run->_levels[static_cast<size_t>(c.level)].scale), 1e-5f);
    world.Destroy(run->gameObject());
  }
}

TEST_F(CharacterRunTest, DraggingKeepsTheRunnerOnTheTrack) {
  // In a 1/60 s frame a delta of 30 moves 30 * 0.4 / 60 = 0.2, from 1 to 1.2. A delta of 600 would
  // move 4 units, from 4.8 to 8.8, so it is held at 4.9. NAN marks the case whose result is
  // computed from the frame time.
  struct Case {
    float startX;
    float delta;
    float wantX;  // NAN: start + dt * delta * PAN_SPEED
  } cases[] = {{0, 1e6f, CharacterRun::CLAMP_X}, {0, -1e6f, -CharacterRun::CLAMP_X}, {4.8f, 600, 4.9f}, {1, 30, NAN}};
  CharacterRun* run = MakeRunner({});
  Play();
  for (const Case& c : cases) {
    engine::Vector3 p = run->transform()->position();
    run->transform()->set_position({c.startX, p.y, p.z});
    run->GesturePanDown();
    run->GesturePanDeltaX(c.delta);
    float want =
        std::isnan(c.wantX) ? c.startX + engine::Time::deltaTime() * c.delta * CharacterRun::PAN_SPEED : c.wantX;
    EXPECT_NEAR(run->transform()->position().x, want, 1e-5f) << "delta " << c.delta;
    EXPECT_EQ(run->transform()->position().y, p.y);
    EXPECT_EQ(run->transform()->position().z, p.z);
    run->GesturePanUp();
  }
}

TEST_F(CharacterRunTest, TheYawFollowsTheDragWithinItsLimitAndRelaxes) {
  CharacterRun* run = MakeRunner({});
  Play();
  // The delta is far past the limit, so the yaw is held at MAX_ANGLE for as long as the drag is
  // not released. After GesturePanUp it is back near 0 within 3 s.
  run->GesturePanDeltaX(1000);
  world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(run->angleDeltaX(), CharacterRun::MAX_ANGLE);
  EXPECT_NEAR(run->transform()->localEulerAngles().y, CharacterRun::MAX_ANGLE, 1e-3f);
  run->GesturePanUp();
  world.StepSeconds(3.0);
  EXPECT_NEAR(run->angleDeltaX(), 0.0f, 1e-3f);
}

TEST_F(CharacterRunTest, TheEndLineWinsAfterOneAndAHalfSeconds) {
  CharacterRun* run = MakeRunner({});
  Play();
  Touch(run, Thing("End", "End"));
  // The end line sets isDead too, so the flag means that the run is over and not that it was lost;
  // the Win below still follows.
  EXPECT_TRUE(run->isDead);
  float x = run->transform()->position().x;
  run->GesturePanDeltaX(500);
  EXPECT_EQ(run->transform()->position().x, x) << "no steering once finished";
  world.StepSeconds(1.3);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
  EXPECT_NEAR(run->transform()->eulerAngles().y, 180.0f, 1e-2f);
  world.StepSeconds(0.3);
  EXPECT_EQ(gameComp->state(), Game::States::Win);
}

TEST_F(CharacterRunTest, MissingModelsOrBarAreANoOpWithOneLogLine) {
  struct Case {
    const char* name;
    test::RunnerScene::Options options;
  } cases[] = {{"no bar", {.bar = false}}, {"no models", {.models = 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is cleared so that the counts below cover this case alone.
    engine::Log::Clear();
    CharacterRun* run = MakeRunner(c.options);
    Play();
    engine::GameObject* rock = Thing("Rock", "Obstacle");
    // With an empty bar at the base level the first hit would kill; a runner that has no bar at
    // all takes the hits without dying. The three hits and the gate together may log the warning
    // just once.
    for (int i = 0; i < 3; ++i) {
      Touch(run, rock);
      world.StepSeconds(1.1);
    }
    Touch(run, Gate());
    Settle();
    run->SetModel(1);
    if (!c.options.bar) {
      EXPECT_FALSE(run->isDead);
      EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "Fill without a fill bar"), 1);
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "CharacterRun"),
              c.options.bar && c.options.models > 0 ? 0 : 1);
    world.Destroy(run->gameObject());
    gameComp->set_state(Game::States::Home);
    world.StepFrames(1);
  }
}

}  // namespace
