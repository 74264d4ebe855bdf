// The runners: the player's drive, its two touch paths, the fall check; the computer runners'
// stop threshold in red, their ragdoll death, the finish of their run and their fall.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/game/redlight/redlight_scene.h"

using Brannoc::Game;
using Brannoc::Joystick;
using Brannoc::SRAI;
using Brannoc::SRDemon;

namespace {

// One frame at 60 frames a second; the timing tolerances below are multiples of it, so 2 * kFrame
// allows about 0.033 s.
constexpr double kFrame = 1.0 / 60.0;

class RunnersTest : public test::RedlightScene {};

// Each yaw is paired with the world direction the runner should take: at -45 degrees, 3 units a
// second become about -2.12 along x and +2.12 along z. The check on y shows that the drive adds no
// height.
TEST_F(RunnersTest, AHeldRunnerMovesAlongItsOwnForwardAtThreeUnitsASecond) {
  struct Case {
    float yaw;
    engine::Vector3 direction;
  };
  const Case cases[] = {{0, {0, 0, 1}}, {90, {1, 0, 0}}, {-45, {-0.70710678f, 0, 0.70710678f}}};
  Build({});
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    // Both touch paths are ended before the runner is moved, because a pan release alone can leave
    // the body sliding. The joystick's ENDED clears the velocity, so the previous case's motion
    // does not leak into this one.
    player->GesturePanUp();
    player->OnJoystickUpdated({}, Joystick::e_Action::ENDED);
    player->transform()->set_position({0, 1, 0});
    player->transform()->set_eulerAngles({0, c.yaw, 0});
    world.StepFrames(3);
    player->GesturePanDown();
    world.StepSeconds(0.1);
    const engine::Vector3 from = player->transform()->position();
    world.StepSeconds(1.0);
    const engine::Vector3 moved = player->transform()->position() - from;
    EXPECT_NEAR(moved.x, c.direction.x * 3.0f, 0.1f);
    EXPECT_NEAR(moved.z, c.direction.z * 3.0f, 0.1f);
    EXPECT_NEAR(moved.y, 0.0f, 0.05f);
  }
}

class RunnersTouchTest : public RunnersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunnersTouchTest, TouchDownReachesTheRunnerTwiceAndATouchUpThroughEitherStopsIt) {
  const bool throughJoystick = GetParam();
  Build({});
  Play();
  engine::Animator* anim = player->_anim.get();
  player->GesturePanDown();
  player->OnJoystickUpdated({0.3f, 0.1f}, Joystick::e_Action::BEGAN);
  EXPECT_TRUE(player->panDown());
  EXPECT_TRUE(anim->GetBool("Run"));
  player->OnJoystickUpdated({0.9f, 0.0f}, Joystick::e_Action::EXECUTING);
  EXPECT_TRUE(player->panDown()) << "the drag's direction is not used";
  world.StepSeconds(0.5);
  EXPECT_GT(player->transform()->position().z, 1.0f);
  if (throughJoystick) {
    player->OnJoystickUpdated({}, Joystick::e_Action::ENDED);
    EXPECT_EQ(player->_rb->velocity(), engine::Vector3()) << "the joystick stops the body at once";
  } else {
    player->GesturePanUp();
  }
  EXPECT_FALSE(player->panDown());
  EXPECT_FALSE(anim->GetBool("Run"));
  world.StepSeconds(1.0);
  // The position is read a full second after the release and again a second later. A drive still
  // on would add 3 units in that time, six times the slack of 0.5.
  const float z = player->transform()->position().z;
  world.StepSeconds(1.0);
  // After a pan release the body may still slide (only the joystick stops it), never at the
  // drive's 3 units/s.
  EXPECT_NEAR(player->transform()->position().z, z, 0.5f) << "no drive once released";
}

INSTANTIATE_TEST_SUITE_P(TouchUps, RunnersTouchTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "joystick" : "pan"; });

TEST_F(RunnersTest, ARunnerPlacedBelowTheFallHeightLosesAtOnceInAnyState) {
  test::RedlightScene::Options o;
  o.playerY = 0.2f;
  Build(o);  // at Home
  EXPECT_FALSE(player->_alive);
  EXPECT_TRUE(player->ended());
  // Lose follows the fall by about 1 s: 0.9 s after Build the game is still at Home, and at 1.1 s
  // it has gone to Lose without having been played.
  world.StepSeconds(0.9);
  EXPECT_EQ(gameComp->state(), Game::States::Home);
  world.StepSeconds(0.2);
  EXPECT_EQ(gameComp->state(), Game::States::Lose);
}

TEST_F(RunnersTest, ARunnerAboveTheFallHeightStaysInTheRace) {
  test::RedlightScene::Options o;
  o.playerY = 1.0f;
  Build(o);
  Play();
  world.StepSeconds(1.5);
  EXPECT_TRUE(player->_alive);
  EXPECT_FALSE(player->ended());
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
}

TEST_F(RunnersTest, DieAfterTheFinishDoesNothingAndTheGameIsWon) {
  test::RedlightScene::Options o;
  o.finish = true;
  o.finishZ = 3;
  Build(o);
  Play();
  player->GesturePanDown();
  // At 3 units a second the finish at z = 3 is about 1 s away, so by 1.5 s the race has ended.
  // Die() then comes between the finish and the check for Win, where it could still spoil the
  // result.
  world.StepSeconds(1.5);
  ASSERT_TRUE(player->ended());
  player->Die();
  EXPECT_TRUE(player->_alive);
  EXPECT_FALSE(player->_ragdoll->activeSelf());
  world.StepSeconds(1.6);
  EXPECT_EQ(gameComp->state(), Game::States::Win);
  EXPECT_EQ(counter->sad, 1);
}

TEST_F(RunnersTest, OnlyAColliderTaggedEndFinishesTheRace) {
  test::RedlightScene::Options o;
  o.finish = true;
  o.finishZ = 3;
  Build(o);
  // The collider stays where it was and only its tag changes, so the runner still meets it. In 1.5
  // s it covers about 4.5 units, well past z = 3.
  MapObject()->Find("Finish")->tag = "Untagged";
  Play();
  player->GesturePanDown();
  world.StepSeconds(1.5);
  EXPECT_FALSE(player->ended());
  EXPECT_GT(player->transform()->position().z, 3.0f) << "it ran through";
}

// Computer runners. Each one's stop delay after Stop is random in [0, 1] s; red begins 0.5 s after
// Stop: those that stop before survive, the others die as ragdolls.
TEST_F(RunnersTest, ComputerRunnersThatStopBeforeRedSurviveAndTheOthersDie) {
  test::RedlightScene::Options o;
  o.computers = 12;
  Build(o);
  // A Ref tests false once its component is destroyed, which is how a death is noticed below. The
  // game objects outlive their SRAI, so plain pointers to them are enough.
  std::vector<engine::Ref<SRAI>> runners(computers.begin(), computers.end());
  std::vector<engine::GameObject*> objects;
  for (SRAI* c : computers) objects.push_back(c->gameObject());
  Play();
  StepTo(2.0);
  for (auto& r : runners) ASSERT_TRUE(r && r->isMoving) << "all started within 1.5 s";
  double stopAt = -1, redAt = -1;
  demon->onUpdate.Add(
      [&](SRDemon::e_onUpdate e) {
        if (e == SRDemon::e_onUpdate::Stop && stopAt < 0) stopAt = Now();
      },
      demon);
  std::map<size_t, double> halted;  // runner -> when it stopped (alive) or died
  // 5.5 s lies after the latest possible stop, 4.25 + 1 = 5.25, and before red ends at 6.25. Past
  // that, survivors start to run again and isMoving would no longer tell who stopped.
  while (Now() < 5.5) {
    world.StepFrames(1);
    if (!demon->canMove && redAt < 0) redAt = Now();
    // A runner counts as halted on the first frame after Stop at which it is gone or no longer
    // moving. The count(i) check keeps later frames from overwriting that time.
    for (size_t i = 0; i < runners.size(); ++i)
      if (!halted.count(i) && (!runners[i] || !runners[i]->isMoving) && stopAt >= 0) halted[i] = Now();
  }
  ASSERT_GT(stopAt, 0);
  ASSERT_NEAR(redAt - stopAt, 0.5, 2 * kFrame);
  int survivors = 0, dead = 0;
  for (size_t i = 0; i < runners.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(halted.count(i)) << "every runner stopped or died";
    engine::GameObject* g = objects[i];
    if (runners[i]) {
      ++survivors;
      EXPECT_LT(halted[i], redAt + kFrame) << "a survivor stopped before red";
      EXPECT_TRUE(runners[i]->isAlive);
      EXPECT_FALSE(g->Find("Ragdoll")->activeSelf());
    } else {
      ++dead;
      EXPECT_GE(halted[i], redAt) << "a runner dies only once red has begun";
      EXPECT_LE(halted[i], redAt + 2 * kFrame) << "and at once";
      EXPECT_TRUE(g->Find("Ragdoll")->activeSelf());
      EXPECT_FALSE(g->Find("Animated")->activeSelf());
      EXPECT_EQ(g->GetComponent<SRAI>(), nullptr) << "the component is removed, the body stays";
      for (const char* part : {"Ragdoll", "Ragdoll/Limb"})
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(g->Find(part)->GetComponent<engine::Collider>(),
                                                        gameComp->map->playerColSolarGame.get()))
            << part << ": the fallen body never blocks the player";
    }
  }
  // These keep the loop above from passing with one of its branches never taken: twelve runners
  // are used so that the random delays fall on both sides of the 0.5 s mark.
  EXPECT_GT(survivors, 0);
  EXPECT_GT(dead, 0);
}

TEST_F(RunnersTest, ADeadOrFallenComputerRunnerIgnoresLaterWatcherEvents) {
  test::RedlightScene::Options o;
  o.computers = 2;
  Build(o);
  SRAI* fallen = computers[0];
  SRAI* alive = computers[1];
  fallen->transform()->set_position({3, 0.1f, 0});
  world.StepFrames(2);
  ASSERT_FALSE(fallen->isAlive);
  Play();
  StepTo(4.3);               // just after Stop
  fallen->isMoving = false;  // set moving by the start of play, but never driven
  alive->StopMoving();       // stopped before red: it survives
  engine::Ref<SRAI> aliveRef(alive);
  // The red phase ends at 6.25 with CountFinished; a live runner restarts 0.5 to 1.5 s later.
  StepTo(8.0);
  EXPECT_FALSE(fallen->isMoving) << "the fallen runner is not restarted";
  EXPECT_FALSE(fallen->_ragdoll->activeSelf()) << "nor killed in red";
  // The handler is also called directly, so the fallen runner has to ignore these events itself
  // and not merely be absent from the watcher's listeners.
  fallen->OnDemonStateUpdate(SRDemon::e_onUpdate::CountFinished);
  fallen->OnDemonStateUpdate(SRDemon::e_onUpdate::Stop);
  // The live runner has restarted by 7.75 at the latest, and the next Stop comes at 11.0, one 6.75
  // s cycle after the first, so at 10.0 it should be running.
  StepTo(10.0);
  EXPECT_FALSE(fallen->isMoving);
  ASSERT_TRUE(aliveRef);
  EXPECT_TRUE(aliveRef->isMoving) << "a live runner that survived red runs again";
}

TEST_F(RunnersTest, AComputerRunnerAtItsTargetStopsAndStaysStopped) {
  test::RedlightScene::Options o;
  o.computers = 1;
  Build(o);
  SRAI* c = computers[0];
  // 0.3 units ahead is already within the runner's stopping distance: it stops as soon as it
  // starts, and at the end z is still within 0.05 of 0.
  c->_targetPos->set_position(c->transform()->position() + engine::Vector3(0, 0, 0.3f));
  Play();
  StepTo(2.0);
  EXPECT_FALSE(c->isMoving) << "it started and stopped at its target";
  EXPECT_FALSE(c->_animator->GetBool("Run"));
  StepTo(9.0);  // through red and the next green's restart
  engine::Ref<SRAI> ref(c);
  ASSERT_TRUE(ref) << "a runner standing at its target survives red";
  EXPECT_FALSE(c->isMoving);
  EXPECT_NEAR(c->transform()->position().z, 0.0f, 0.05f);
}

}  // namespace
