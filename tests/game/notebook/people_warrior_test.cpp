// The charging warrior of the arena: he walks at the player while the level is played and loses
// it when he gets within striking distance, unless he dies first.
#include "engine/anim/Animator.h"
#include "game/frame/Warrior.h"
#include "game/people/Character.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;
using test::States;

namespace {

class Charge : public test::NotebookScene {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    BuildMap("Maps/Notebook/Map4");
    brutus = Person("Brutus");
    ASSERT_TRUE(brutus);
    warrior = brutus->GetComponent<Warrior>();
    ASSERT_TRUE(warrior);
    body = world.FindObjectOfType<Character>();
    ASSERT_TRUE(body);
  }
  float Distance() const {
    engine::Vector3 d = brutus->transform()->position() - body->transform()->position();
    d.y = 0;
    return d.Length();
  }
  // Plays until the strike starts; returns the seconds of play it took (negative: never).
  double PlayUntilStrike(double maxSeconds = 20) {
    Play();
    double t0 = world.time();
    if (!world.StepUntil([&] { return warrior->HasReachTarget(); }, maxSeconds)) return -1;
    return world.time() - t0;
  }

  CharacterInteraction* brutus = nullptr;
  Warrior* warrior = nullptr;
  Character* body = nullptr;
};

TEST_F(Charge, StandsStillAtHome) {
  engine::Vector3 start = brutus->transform()->position();
  world.StepSeconds(5);
  EXPECT_EQ(game->state(), States::Home);
  EXPECT_EQ(brutus->transform()->position(), start);
  EXPECT_FALSE(warrior->HasReachTarget());
}

TEST_F(Charge, ReachesStrikingDistanceAfterTheWalkAndLosesTheLevelHalfASecondLater) {
  world.StepSeconds(1);  // activated at Home (0.5 s after the level's start)
  float d = Distance();
  EXPECT_NEAR(d, 10.0f, 1e-3f);
  double t = PlayUntilStrike();
  ASSERT_GT(t, 0);
  // The strike is noticed on the frame after the last step of the walk.
  EXPECT_NEAR(t, (d - Warrior::STRIKE_DISTANCE) / 0.5, 3.0 / 60);
  EXPECT_NEAR(Distance(), Warrior::STRIKE_DISTANCE, 0.01f);
  EXPECT_EQ(brutus->animator()->GetLayerWeight(1), 1.0f);
  world.StepSeconds(0.45);
  EXPECT_EQ(game->state(), States::Playing);
  world.StepSeconds(0.1);
  EXPECT_EQ(game->state(), States::Lose);
  // He stops where he struck.
  float struck = Distance();
  world.StepSeconds(1);
  EXPECT_FLOAT_EQ(Distance(), struck);
}

TEST_F(Charge, KilledDuringTheStrikeDelayTheLevelGoesOnAndHeFalls) {
  world.StepSeconds(1);
  ASSERT_GT(PlayUntilStrike(), 0);
  world.StepSeconds(0.25);
  ActionOf(brutus, "Heart")->Action();  // marks him dead at once
  world.StepSeconds(1);
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_TRUE(Ragdoll(brutus)->Enabled());
  EXPECT_EQ(brutus->animator()->GetLayerWeight(1), 0.0f);
}

TEST_F(Charge, AWinDuringTheStrikeDelayStaysAWin) {
  world.StepSeconds(1);
  ASSERT_GT(PlayUntilStrike(), 0);
  game->set_state(States::Win);
  world.StepSeconds(1);
  EXPECT_EQ(game->state(), States::Win);
}

TEST_F(Charge, DeadBeforeReachingHeNeverStrikes) {
  world.StepSeconds(1);
  Play();
  world.StepSeconds(5);
  float walked = 10.0f - Distance();
  EXPECT_NEAR(walked, 2.5f, 0.05f);
  brutus->set_IsDead(true);
  world.StepSeconds(20);
  EXPECT_FALSE(warrior->HasReachTarget());
  EXPECT_EQ(game->state(), States::Playing);
  EXPECT_TRUE(Ragdoll(brutus)->Enabled());
}

TEST_F(Charge, WaitsForPlayAfterHome) {
  // Activation comes 0.5 s after the start; playing at once, he first moves after it.
  Play();
  world.StepSeconds(0.4);
  EXPECT_NEAR(Distance(), 10.0f, 1e-3f);
  world.StepSeconds(1.0);
  EXPECT_LT(Distance(), 10.0f);
}

}  // namespace
