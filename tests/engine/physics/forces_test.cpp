// Forces and their modes, body axes, kinematic switches, constraints, the inertia frame, and
// rejected input.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Pushes, turns, freezes and re-poses single bodies, then compares velocity and pose with values
// that follow from mass 2 and a physics step of 0.02 s. Most tests start from a box that gravity
// does not move, so whatever motion appears comes from the call under test; those that need a fall
// use a ball instead. The usual path is to create the body, step one frame so that it enters the
// simulation, make the call, and read the result at once or after more steps.
class ForcesTest : public PhysicsTest {
 protected:
  // A 2 kg floating box (no gravity, no drag) whose effects are easy to predict.
  Rigidbody* Floater(const Vector3& position = {0, 5, 0}) {
    GameObject* g = Object("Floater", position);
    g->AddComponent<BoxCollider>();
    auto* rb = g->AddComponent<Rigidbody>();
    rb->set_mass(2);
    rb->set_useGravity(false);
    rb->set_angularDrag(0);
    return rb;
  }
};

TEST_F(ForcesTest, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one physics step, for a value of 10 on a 2 kg body
  };
  // Force and Impulse divide by the mass, the other two do not; Force and Acceleration also act
  // over the 0.02 s step. The value 10 thus gives 0.1, 0.2, 5 and 10 m/s.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = Floater();
    world.StepFrames(1);  // enters the simulation
    rb->AddForce({10, 0, 0}, c.mode);
    world.StepFrames(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    // The next case creates its box at the same spot, so this one must be gone or the two would
    // overlap.
    world.Destroy(rb->gameObject());
  }
}

TEST_F(ForcesTest, RelativeImpulseFollowsTheBodyRotation) {
  Rigidbody* rb = Floater();
  rb->transform()->set_rotation(Quaternion::Euler(0, 90, 0));  // forward now points along +x
  world.StepFrames(1);
  // Impulse 4 on 2 kg gives 2 m/s, and it shows in the velocity without a step in between.
  rb->AddRelativeForce({0, 0, 4}, ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
  rb->AddForce({0, 0, 4}, ForceMode::Impulse);  // world axes: along +z
  EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
  // At 2 m/s along both axes the box covers about 1 m in half a second; the bound of 0.9 leaves
  // some slack.
  world.StepSeconds(0.5);
  Vector3 p = rb->transform()->position();
  EXPECT_GT(p.x, 0.9f);
  EXPECT_GT(p.z, 0.9f);
}

TEST_F(ForcesTest, RelativeTorqueImpulseSpinsAboutTheBodyAxis) {
  Rigidbody* rb = Floater();
  rb->transform()->set_rotation(Quaternion::Euler(0, 0, 90));  // local up now lies along -x
  world.StepFrames(1);
  // A velocity change leaves the inertia out of the sum, so the result is exactly 1 rad/s about
  // the turned axis.
  rb->AddRelativeTorque({0, 1, 0}, ForceMode::VelocityChange);
  Vector3 w = rb->angularVelocity();
  EXPECT_NEAR(w.x, -1.0f, 1e-4f);
  EXPECT_NEAR(w.y, 0.0f, 1e-4f);
}

TEST_F(ForcesTest, AngularSpeedIsClampedToItsMaximum) {
  Rigidbody* rb = Floater();
  world.StepFrames(1);
  rb->AddTorque({0, 50, 0}, ForceMode::VelocityChange);
  world.StepFrames(1);
  // The test sets no limit itself, so 7 rad/s is the one the body starts with; the 50 asked for is
  // cut down to it.
  EXPECT_NEAR(rb->angularVelocity().Length(), 7.0f, 1e-3f);
}

TEST_F(ForcesTest, SwitchingKinematicKeepsThePoseAndZeroesTheVelocity) {
  Ground();
  Rigidbody* ball = Ball("Ball", {0, 5, 0});
  world.StepSeconds(0.5);
  // The ball must really be falling here, or the zero velocity after the switch would prove
  // nothing.
  ASSERT_LT(ball->velocity().y, -2.0f);
  Vector3 atSwitch = ball->transform()->position();
  ball->set_isKinematic(true);
  EXPECT_EQ(ball->velocity(), Vector3::Zero());
  world.StepSeconds(0.5);
  EXPECT_EQ(ball->transform()->position(), atSwitch);
  // Moved by its transform while kinematic, it starts falling from there when released, at rest.
  ball->transform()->set_position({1, 4, 0});
  ball->set_isKinematic(false);
  EXPECT_EQ(ball->velocity(), Vector3::Zero());
  world.StepFrames(1);
  Vector3 p = ball->transform()->position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  // One step from rest drops the ball by only some 0.004 m. Had it kept its earlier fall of more
  // than 2 m/s, it would drop over 0.04 m and fail the lower bound.
  EXPECT_LT(p.y, 4.0f);
  EXPECT_GT(p.y, 3.99f);
}

TEST_F(ForcesTest, SettingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
  Rigidbody* rb = Floater();
  world.StepFrames(1);
  rb->set_velocity({1, 0, 0});
  rb->transform()->set_position({10, 5, 0});
  world.StepFrames(1);
  // The step starts from the new place and adds 1 m/s * 0.02 s = 0.02 m.
  EXPECT_NEAR(rb->transform()->position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

TEST_F(ForcesTest, GravityFlagAndFreezeConstraints) {
  struct Case {
    bool gravity;
    int constraints;
    bool falls;
  };
  const Case cases[] = {
      {true, kConstraintNone, true},
      {false, kConstraintNone, false},
      {true, kFreezePositionY, false},
      {true, kFreezePositionX | kFreezePositionZ, true},
  };
  for (const Case& c : cases) {
    Rigidbody* rb = Ball("Ball", {0, 5, 0});
    rb->set_useGravity(c.gravity);
    rb->set_constraints(c.constraints);
    world.StepSeconds(0.5);
    // Half a second of free fall is about 1.2 m, well past the 0.5 m that separates falling from
    // staying put.
    EXPECT_EQ(rb->transform()->position().y < 4.5f, c.falls) << c.gravity << " " << c.constraints;
    world.Destroy(rb->gameObject());
  }
}

TEST_F(ForcesTest, FrozenRotationIgnoresTorque) {
  Rigidbody* rb = Floater();
  rb->set_freezeRotation(true);
  world.StepFrames(1);
  rb->AddTorque({0, 5, 0}, ForceMode::Impulse);
  world.StepSeconds(0.2);
  EXPECT_EQ(rb->angularVelocity(), Vector3::Zero());
  EXPECT_NEAR(Quaternion::Angle(rb->transform()->rotation(), Quaternion::Identity()), 0.0f, 1e-3f);
}

TEST_F(ForcesTest, InertiaFrameFollowsTheCollidersAndCanBeReset) {
  // Two spheres, one heavier by volume, on one body: the centre of mass moves towards it.
  GameObject* g = Object("Dumbbell", {0, 5, 0});
  g->AddComponent<SphereCollider>()->set_center({-1, 0, 0});
  // With radius 1 against the other sphere's 0.5 it has 8 times the volume, so the centre of mass
  // lies near (8 - 1) / 9 = 0.78 along x, above the 0.5 checked below.
  auto* big = g->AddComponent<SphereCollider>();
  big->set_center({1, 0, 0});
  big->set_radius(1.0f);
  auto* rb = g->AddComponent<Rigidbody>();
  rb->set_useGravity(false);
  EXPECT_GT(rb->centerOfMass().x, 0.5f);
  EXPECT_NEAR(rb->centerOfMass().y, 0.0f, 1e-5f);
  // Along the bar the moment is the smallest.
  Vector3 axisOfBar = rb->inertiaTensorRotation() * Vector3::Right();
  Vector3 i = rb->inertiaTensor();
  float alongBar = std::fabs(axisOfBar.x) > 0.99f ? i.x : std::fabs(axisOfBar.y) > 0.99f ? i.y : i.z;
  EXPECT_LE(alongBar, std::min({i.x, i.y, i.z}) + 1e-5f);

  // A per-step reset to the identity keeps the object's pose and leaves it spinning as set.
  world.StepFrames(1);
  Vector3 before = rb->transform()->position();
  rb->set_angularVelocity(Vector3::Zero());
  rb->set_inertiaTensorRotation(Quaternion::Identity());
  EXPECT_EQ(rb->inertiaTensorRotation(), Quaternion::Identity());
  EXPECT_LT(Vector3::Distance(rb->transform()->position(), before), 1e-5f);
  rb->set_centerOfMass({0, 0, 0});
  EXPECT_EQ(rb->centerOfMass(), Vector3::Zero());
  // Drops the centre set by hand and works it out from the colliders again, so it returns to the
  // big sphere's side.
  rb->ResetCenterOfMass();
  EXPECT_GT(rb->centerOfMass().x, 0.5f);
}

TEST_F(ForcesTest, NonFiniteInputIsRejectedAndNeverReachesTheTransform) {
  Rigidbody* rb = Floater();
  world.StepFrames(1);
  const float nan = std::nanf("");
  const Vector3 bad{nan, 0, 0};
  rb->AddForce(bad, ForceMode::Impulse);
  rb->AddRelativeForce(bad);
  rb->AddTorque(bad);
  // The force itself is valid here; a bad position alone is enough for the call to be refused.
  rb->AddForceAtPosition({1, 0, 0}, bad);
  rb->set_velocity(bad);
  rb->set_angularVelocity(bad);
  rb->set_mass(nan);
  rb->set_mass(-1);
  // One error for each of the eight calls above, the two set_mass calls included.
  EXPECT_EQ(Log::Count(LogLevel::Error, "Rigidbody."), 8);
  EXPECT_EQ(rb->mass(), 2.0f);
  world.StepSeconds(0.2);
  EXPECT_TRUE(rb->transform()->position().IsFinite());
  EXPECT_TRUE(rb->transform()->rotation().IsFinite());
  EXPECT_EQ(rb->velocity(), Vector3::Zero());
}

TEST_F(ForcesTest, ValuesSetWhileOutOfTheSimulationApplyOnEntry) {
  Rigidbody* rb = Floater();
  rb->gameObject()->SetActive(false);
  EXPECT_FALSE(rb->IsSimulated());
  rb->set_velocity({0, 0, 3});
  rb->AddForce({100, 0, 0}, ForceMode::Impulse);  // nothing to push: ignored
  rb->gameObject()->SetActive(true);
  world.StepFrames(1);
  // The stored velocity survives activation but the impulse does not: had it been kept, x would
  // show 100 / 2 = 50.
  EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(ForcesTest, SecondRigidbodyOnAnObjectIsIgnored) {
  Rigidbody* first = Ball("Ball", {0, 5, 0});
  Rigidbody* second = first->gameObject()->AddComponent<Rigidbody>();
  EXPECT_EQ(Log::Count(LogLevel::Error, "already has a Rigidbody"), 1);
  EXPECT_TRUE(first->IsSimulated());
  // The component is still added and returned, but it stays out of the simulation and the first
  // body carries on.
  EXPECT_FALSE(second->IsSimulated());
  EXPECT_EQ(physics().BodyCount(), 1);
}

}  // namespace
}  // namespace physics_test
