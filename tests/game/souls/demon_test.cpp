// The demons: patience and approach, the lose range, catching, pulling and swallowing souls,
// being fed, and the hunger bar.
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/minigames/souls/FlyingDemon.h"
#include "tests/game/souls/souls_scene.h"

using namespace Brannoc::SoulsGame;
using Brannoc::Game;

namespace {

class Demons : public test::SoulsScene {
 protected:
  Brannoc::FillBar* Bar(Demon* d) { return d->fillBar.get(); }
  float Fill(Demon* d) { return Bar(d)->iFill->fillAmount(); }
  void Catch(Demon* d, Soul* s) { d->DeliverTriggerEnter(s->GetComponent<engine::Collider>()); }
};

TEST_F(Demons, ASoulEnteringTheVolumeOfADemonNeedingOneMoreFeedsItAtOnce) {
  MakeMap({test::DemonSpec{{0, 0, 10}, 2, 100}});
  Play();
  Demon* d = DemonAt(0);
  Catch(d, LooseSoul({0, 0, -5}));
  EXPECT_FALSE(d->IsFed());
  Soul* last = LooseSoul({0, 0, -3});
  Catch(d, last);
  EXPECT_TRUE(d->IsFed());  // counted before it is swallowed
  EXPECT_TRUE(last->isAbsorbed());
  EXPECT_FALSE(d->CatchVolume()->enabled());  // the catch volume is off
  EXPECT_TRUE(Bar(d)->iComplete->gameObject()->activeSelf());
  EXPECT_FALSE(Bar(d)->iFillBG->gameObject()->activeSelf());
  EXPECT_FALSE(Bar(d)->iOverlay->gameObject()->activeSelf());
  // a fed demon counts no further soul
  Soul* extra = LooseSoul({0, 0, -1});
  Catch(d, extra);
  EXPECT_EQ(d->_currentNbSouls, 2);
  EXPECT_FALSE(extra->isAbsorbed());
  // and the map wins at its next check (every 2 s)
  world.StepSeconds(2.1);
  EXPECT_EQ(State(), Game::States::Win);
}

TEST_F(Demons, ASoulFlyingIntoTheVolumeIsCaughtPulledAndSwallowed) {
  MakeMap({test::DemonSpec{{0, 0, 10}, 3, 100}});
  Play();
  Demon* d = DemonAt(0);
  Soul* s = LooseSoul({3, 0.5f, 10}, {-5, 0, 0}, 1000);  // heavy: the pull bends it gently
  engine::Ref<Soul> ref(s);
  world.StepSeconds(0.44);  // the spheres touch at x = 0.98, after 0.40 s
  EXPECT_EQ(d->_currentNbSouls, 1);
  EXPECT_TRUE(s->isAbsorbed());
  EXPECT_FLOAT_EQ(s->body()->drag(), 2);
  world.StepSeconds(1.0);
  EXPECT_FALSE(ref);  // swallowed at the mouth
  EXPECT_EQ(d->_currentNbSouls, 1);
  EXPECT_FALSE(d->IsFed());
}

TEST_F(Demons, ThePullIsWeakestNearTheMouthAndStrongestAtTheRim) {
  // The mouth is at (0, 0.5, 10); the rim distance is |local scale| x radius (sqrt(3) x 1 at
  // scale 1). {offset from the mouth, demon scale, expected force in N}
  struct Case {
    engine::Vector3 offset;
    float scale;
    float force;
  } cases[] = {
      {{0.8f, 0, 0}, 1, 13964},  // t = 0.462
      {{0, 0.6f, 0}, 1, 10523},  // t = 0.346
      {{0, 0, -2}, 1, 30000},    // beyond the rim: clamped
      {{0.8f, 0, 0}, 2, 7082},   // t = 0.231 (the mouth moves with the scale: offset from it)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.force);
    MakeMap({test::DemonSpec{{0, 0, 10}, 5, 100}});
    Play();
    Demon* d = DemonAt(0);
    d->transform()->set_localScale({c.scale, c.scale, c.scale});
    d->CatchVolume()->set_enabled(false);  // only the stay below, no contact of its own
    const engine::Vector3 mouth = d->tSuck->position();
    Soul* s = LooseSoul(mouth + c.offset, {}, 1000);
    world.StepFrames(1);
    d->DeliverTriggerStay(s->GetComponent<engine::Collider>());
    engine::Rigidbody* rb = s->body();
    EXPECT_FLOAT_EQ(rb->drag(), 2);
    for (int i = 0; i < 5 && rb->velocity().Length() == 0; ++i) world.StepFrames(1);
    // one 0.02 s step of force / mass, less the drag's 4 %
    const float want = c.force / 1000 * 0.02f * 0.96f;
    EXPECT_NEAR(rb->velocity().Length(), want, want * 0.05f);
    const engine::Vector3 dir = rb->velocity().Normalized();
    EXPECT_NEAR(engine::Vector3::Dot(dir, (-1.0f * c.offset).Normalized()), 1, 1e-3f);
    gameComp->set_state(Game::States::Home);
    world.StepFrames(1);
  }
}

TEST_F(Demons, ASoulAbsorbedByOneDemonIsNotCountedByASecond) {
  MakeMap({test::DemonSpec{{-3, 0, 10}, 2, 100}, test::DemonSpec{{3, 0, 10}, 2, 100}});
  Play();
  Soul* s = LooseSoul({0, 0, 10});
  Catch(DemonAt(0), s);
  Catch(DemonAt(1), s);
  EXPECT_EQ(DemonAt(0)->_currentNbSouls, 1);
  EXPECT_EQ(DemonAt(1)->_currentNbSouls, 0);
}

TEST_F(Demons, NbSoulsRequiredZeroIsFedFromTheStart) {
  MakeMap({test::DemonSpec{{0, 0, 2}, 0, 0, 100, 1}});
  world.StepFrames(1);
  Demon* d = DemonAt(0);
  EXPECT_TRUE(d->IsFed());
  EXPECT_EQ(State(), Game::States::Win);  // the map's first check
  Catch(d, LooseSoul({0, 0, 0}));
  EXPECT_EQ(d->_currentNbSouls, 0);
}

TEST_F(Demons, ADemonWaitsItsPatienceThenApproachesAndEverySoulRestartsIt) {
  MakeMap({test::DemonSpec{{0, 0, 20}, 5, 1.0f, 0.5f, 1}});
  Play();
  Demon* d = DemonAt(0);
  world.StepSeconds(0.9);
  EXPECT_NEAR(d->transform()->position().z, 20, 1e-4f);
  world.StepSeconds(0.3);
  const float z = d->transform()->position().z;
  EXPECT_LT(z, 20);
  Catch(d, LooseSoul({0, 0, -5}));
  EXPECT_NEAR(d->_patienceTimer, 1.0f, 1e-4f);
  world.StepSeconds(0.5);
  EXPECT_NEAR(d->transform()->position().z, z, 1e-4f);  // waiting again
}

TEST_F(Demons, MoveToCoversClampedFractionsOfTheRemainingDistance) {
  // {speed, frames, expected z}: each 1/60 s frame covers min(speed / 60, 1) of what is left
  struct Case {
    float speed;
    int frames;
    float z;
  } cases[] = {{0, 10, 30}, {6, 1, 27}, {6, 2, 24.3f}, {60, 1, 0}, {600, 1, 0}, {-5, 3, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    MakeMap({test::DemonSpec{{0, 0, 30}, 1, 100, c.speed, 0.01f}});
    Play();
    Demon* d = DemonAt(0);
    d->_patienceTimer = 0;  // it walks from the next frame on
    world.StepFrames(c.frames);
    EXPECT_NEAR(d->transform()->position().z, c.z, 1e-3f);
    EXPECT_EQ(State(), c.z == 0 ? Game::States::Lose : Game::States::Playing);
    gameComp->set_state(Game::States::Home);
    world.StepFrames(1);
  }
}

TEST_F(Demons, ADemonAtTheLauncherWhenItsPatienceEndsLosesOnItsFirstStep) {
  MakeMap({test::DemonSpec{{0, 0, 0.5f}, 1, 0.5f, 0.001f, 1}});
  Play();
  world.StepSeconds(0.45);
  EXPECT_EQ(State(), Game::States::Playing);  // still waiting
  world.StepSeconds(0.1);
  EXPECT_EQ(State(), Game::States::Lose);
}

TEST_F(Demons, ADeactivatedDemonDoesNothingUntilActivated) {
  test::DemonSpec spec{{0, 0, 5}, 1, 0, 60, 1};
  spec.activeByDefault = false;
  MakeMap({spec});
  Play();
  Demon* d = DemonAt(0);
  world.StepSeconds(1);
  EXPECT_NEAR(d->transform()->position().z, 5, 1e-4f);
  d->Activate();
  world.StepFrames(1);
  EXPECT_EQ(State(), Game::States::Lose);
}

TEST_F(Demons, NothingMovesOutsidePlaying) {
  MakeMap({test::DemonSpec{{0, 0, 5}, 1, 0, 60, 1}});
  world.StepSeconds(1);  // Home
  EXPECT_NEAR(DemonAt(0)->transform()->position().z, 5, 1e-4f);
  EXPECT_EQ(State(), Game::States::Home);
}

TEST_F(Demons, AFlyingDemonFliesStraightAtTheLauncherHeightIncluded) {
  test::DemonSpec spec{{0, 6, 8}, 1, 100, 30, 0.5f};
  spec.flying = true;
  MakeMap({spec});
  Play();
  Demon* d = DemonAt(0);
  ASSERT_TRUE(dynamic_cast<Brannoc::FlyingDemon*>(d));
  d->_patienceTimer = 0;
  world.StepFrames(1);
  const engine::Vector3 p = d->transform()->position();
  EXPECT_NEAR(p.y, 3, 1e-3f);  // half of the way (30 / 60) in one frame
  EXPECT_NEAR(p.z, 4, 1e-3f);
}

TEST_F(Demons, TheHungerBarStartsFullAndEmptiesOverHalfASecondPerSoul) {
  MakeMap({test::DemonSpec{{0, 0, 10}, 4, 100}});
  Play();
  Demon* d = DemonAt(0);
  EXPECT_FLOAT_EQ(Fill(d), 1);
  Catch(d, LooseSoul({0, 0, -5}));
  world.StepSeconds(0.25);
  EXPECT_GT(Fill(d), 0.75f);
  EXPECT_LT(Fill(d), 1.0f);
  world.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(Fill(d), 0.75f);
}

TEST_F(Demons, ADemonWithoutCatchVolumeOrMouthLogsOnceAndCatchesNothing) {
  MakeMap({test::DemonSpec{{0, 0, 10}, 2, 100}});
  Demon* d = DemonAt(0);
  d->tSuck = {};
  Play();
  engine::Log::Clear();
  Soul* s = LooseSoul({0, 0, 10});
  Catch(d, s);
  for (int i = 0; i < 3; ++i) d->DeliverTriggerStay(s->GetComponent<engine::Collider>());
  EXPECT_EQ(engine::Log::Count("tSuck"), 1);
  EXPECT_TRUE(s->gameObject()->IsAlive());
}

}  // namespace
