/*
 * Exercises particle playback, emission and state queries by stepping a World in simulated time
 * and then reading counts and flags from ParticleSystem. MakeSystem supplies systems with a known
 * rate and lifetime, so expected counts follow from arithmetic. Tests change settings on the
 * returned pointer, start the system with Play or Emit, step the world, then check. Playing,
 * emitting and stopped are separate states: a system can have ceased to play while its particles
 * are still alive.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Settings are written before Attach hands the object to the world, so playOnAwake already has its
// final value when the object becomes live. The unique_ptr is moved away, so the returned pointer
// does not own anything and is valid only while the object exists.
ParticleSystem* MakeSystem(World& w, const std::string& name, GameObject* parent = nullptr, bool playOnAwake = false) {
  auto obj = std::make_unique<GameObject>(name);
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = playOnAwake;
  ps->main.startLifetime = 1.0f;
  ps->emission.rateOverTime = 20.0f;
  w.Attach(std::move(obj), parent);
  return ps;
}

}  // namespace

TEST(ParticleSystem, PlayEmitsAndStopLetsParticlesDie) {
  World w;
  ParticleSystem* ps = MakeSystem(w, "fx");
  w.StepFrames(2);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
  w.StepSeconds(0.5);
  EXPECT_NEAR(ps->particleCount(), 10, 1);  // 20 per second
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());  // particles still alive
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);
  // The youngest particle was emitted just before Stop, so the wait must exceed the full 1 s
  // lifetime, not just the remainder of the oldest one.
  w.StepSeconds(1.1);
  EXPECT_EQ(ps->particleCount(), 0);  // lifetime 1 s
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, StopWithClearAndClearRemoveParticlesAtOnce) {
  World w;
  ParticleSystem* ps = MakeSystem(w, "fx");
  ps->Play();
  w.StepSeconds(0.3);
  ASSERT_GT(ps->particleCount(), 0);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());  // clearing does not stop
  w.StepSeconds(0.3);
  ASSERT_GT(ps->particleCount(), 0);
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, NonLoopingSystemEndsAfterItsDurationAndLastParticle) {
  World w;
  ParticleSystem* ps = MakeSystem(w, "burst");
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->emission.rateOverTime = 0;
  // Burst entries are time and count. Seven particles appear at 0 s and three at 0.25 s, so the
  // checks at 0.1 s and 0.4 s see 7 and then 10.
  ps->emission.bursts = {{0.0f, 7}, {0.25f, 3}};
  ps->Play();
  w.StepSeconds(0.1);
  EXPECT_EQ(ps->particleCount(), 7);
  w.StepSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), 10);
  w.StepSeconds(0.3);  // past the duration: no more emission, particles live on
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  // Total time is now 1.7 s. The last burst came at 0.25 s and lived until about 1.25 s, so
  // nothing remains and the system ends by itself.
  w.StepSeconds(1.0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, LoopingSystemRepeatsItsBursts) {
  World w;
  ParticleSystem* ps = MakeSystem(w, "loop");
  ps->main.duration = 0.5f;
  // A lifetime longer than the test keeps every particle alive, so the count equals the total
  // emitted: three bursts of 2 make 6.
  ps->main.startLifetime = 10.0f;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0.1f, 2}};
  ps->Play();
  w.StepSeconds(1.25);  // bursts at 0.1, 0.6, 1.1
  EXPECT_EQ(ps->particleCount(), 6);
  EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystem, PlayWithChildrenAndStartColourReachChildSystems) {
  World w;
  ParticleSystem* root = MakeSystem(w, "root");
  ParticleSystem* child = MakeSystem(w, "child", root->gameObject());
  ParticleSystem* grandchild = MakeSystem(w, "grandchild", child->gameObject());
  root->Play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  root->Stop();
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(grandchild->isPlaying());

  SetParticleStartColor(root, Color::Red());
  for (ParticleSystem* p : {root, child, grandchild}) EXPECT_EQ(p->main.startColor, Color::Red());
  // The false argument keeps the change from passing down, so the grandchild stays red.
  child->SetStartColor(Color::Green(), false);
  EXPECT_EQ(grandchild->main.startColor, Color::Red());
  // No time has passed since Play, so the child's first particles are emitted after the colour
  // became green.
  w.StepSeconds(0.2);
  ASSERT_GT(child->particleCount(), 0);
  EXPECT_EQ(child->particles().back().color, Color::Green());
  SetParticleStartColor(nullptr, Color::Blue());  // a missing system is a no-op
}

TEST(ParticleSystem, PlayOnAwakeTimeScaleAndInactiveObjects) {
  World w;
  ParticleSystem* ps = MakeSystem(w, "auto", nullptr, true);
  EXPECT_TRUE(ps->isPlaying());
  w.StepSeconds(0.5);
  int n = ps->particleCount();
  EXPECT_GT(n, 0);
  Vector3 p0 = ps->WorldPosition(ps->particles()[0]);
  w.set_timeScale(0);
  w.StepSeconds(0.5);
  EXPECT_EQ(ps->particleCount(), n);  // frozen
  EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), p0);
  w.set_timeScale(1);
  ps->gameObject()->SetActive(false);
  w.StepSeconds(0.2);
  EXPECT_EQ(ps->particleCount(), n);  // inactive: not simulated
  // Stopping and clearing first ensures that the playing state seen below comes from the
  // activation itself.
  ps->Stop(true, true);
  ps->gameObject()->SetActive(true);  // plays again on activation
  EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystem, ParticlesLeaveAlongForwardWithinTheCone) {
  World w;
  ParticleSystem* ps = MakeSystem(w, "cone");
  ps->gameObject()->transform()->set_position({5, 0, 0});
  ps->gameObject()->transform()->set_eulerAngles({0, 90, 0});  // forward = +x
  ps->shape.angle = 10;
  ps->main.startSpeed = 2;
  // In world space, particle positions and velocities can be compared directly with the object's
  // position and the +x axis.
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->Emit(50);
  for (const Particle& p : ps->particles()) {
    EXPECT_LE(Vector3::Angle(p.velocity, {1, 0, 0}), 10.0f + 1e-3f);
    EXPECT_NEAR(p.velocity.Length(), 2.0f, 1e-4f);
    rendertest::ExpectNear(p.position, {5, 0, 0});
  }
  // Same seed, same particles.
  ParticleSystem* twin = MakeSystem(w, "twin");
  twin->Play();
  ps->Play();
  // The first system has already emitted 50 particles, so matching the twin requires its random
  // sequence to have started over. Clear also drops the old particles, which makes indices 0 to 2
  // the new ones.
  ps->Clear();
  twin->shape = ps->shape;
  twin->main = ps->main;
  twin->gameObject()->transform()->set_position({5, 0, 0});
  twin->gameObject()->transform()->set_eulerAngles({0, 90, 0});
  ps->Emit(3);
  twin->Emit(3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ps->particles()[i].velocity, twin->particles()[i].velocity);
}
