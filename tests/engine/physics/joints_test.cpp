// Joints: a chain of linked bodies falls as one, hinge limits hold, and a joint without its
// bodies logs once and does nothing.
#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace physics_test {
namespace {

enum class Kind { Fixed, Hinge, Character };

class JointsTest : public PhysicsTest {
 protected:
  // `count` small boxes in a horizontal row 0.6 m apart, each linked to the previous one at the
  // point halfway between them. The first hangs free too: the whole chain falls.
  std::vector<Rigidbody*> Chain(Kind kind, int count) {
    std::vector<Rigidbody*> links;
    for (int i = 0; i < count; ++i) {
      GameObject* g = Object("Link" + std::to_string(i), {0.6f * static_cast<float>(i), 10, 0});
      g->AddComponent<BoxCollider>()->set_size({0.4f, 0.4f, 0.4f});
      Rigidbody* rb = g->AddComponent<Rigidbody>();
      if (!links.empty()) {
        Joint* j = nullptr;
        switch (kind) {
          case Kind::Fixed:
            j = g->AddComponent<FixedJoint>();
            break;
          case Kind::Hinge:
            j = g->AddComponent<HingeJoint>();
            break;
          case Kind::Character:
            j = g->AddComponent<CharacterJoint>();
            break;
        }
        j->set_anchor({-0.3f, 0, 0});
        j->set_axis({0, 0, 1});
        j->set_connectedBody(links.back());
      }
      links.push_back(rb);
    }
    return links;
  }
};

TEST_F(JointsTest, ChainOfLinkedBodiesFallsAsOne) {
  for (Kind kind : {Kind::Fixed, Kind::Hinge, Kind::Character}) {
    std::vector<Rigidbody*> links = Chain(kind, 5);
    // Give the chain a kick at one end so free bodies would scatter.
    world.StepFrames(1);
    links.front()->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    links.back()->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    EXPECT_EQ(physics().ActiveJointCount(), 4);
    float worst = 0;
    for (int frame = 0; frame < 50; ++frame) {
      world.StepFrames(1);
      for (size_t i = 1; i < links.size(); ++i)
        worst = std::max(worst,
                         Vector3::Distance(links[i]->transform()->position(), links[i - 1]->transform()->position()));
    }
    EXPECT_LT(worst, 0.7f) << static_cast<int>(kind);
    // And it fell: the joints do not pin it in space.
    EXPECT_LT(links[2]->transform()->position().y, 8.0f) << static_cast<int>(kind);
    for (Rigidbody* rb : links) world.Destroy(rb->gameObject());
    EXPECT_EQ(physics().ActiveJointCount(), 0);
  }
}

TEST_F(JointsTest, FixedJointKeepsTheRelativePose) {
  std::vector<Rigidbody*> links = Chain(Kind::Fixed, 2);
  world.StepFrames(1);
  links[1]->AddTorque({0, 0, 3}, ForceMode::VelocityChange);
  world.StepSeconds(0.5);
  Quaternion relative = Quaternion::Inverse(links[0]->transform()->rotation()) * links[1]->transform()->rotation();
  EXPECT_LT(Quaternion::Angle(relative, Quaternion::Identity()), 3.0f);
}

TEST_F(JointsTest, HingeLimitsBoundTheAngle) {
  // A kinematic anchor and a bar hanging from a hinge about z; gravity swings it down (a negative
  // turn about z), the lower limit of -30 degrees stops it (the upper one is farther on purpose:
  // a sign error would stop it at -50).
  GameObject* post = Object("Post", {0, 5, 0});
  post->AddComponent<BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
  post->AddComponent<Rigidbody>()->set_isKinematic(true);
  GameObject* bar = Object("Bar", {1, 5, 0});
  bar->AddComponent<BoxCollider>()->set_size({1.6f, 0.1f, 0.1f});
  bar->AddComponent<Rigidbody>();
  auto* hinge = bar->AddComponent<HingeJoint>();
  hinge->set_anchor({-1, 0, 0});
  hinge->set_axis({0, 0, 1});
  hinge->set_connectedBody(post->GetComponent<Rigidbody>());
  hinge->set_useLimits(true);
  hinge->set_limits({-30, 50});
  world.StepSeconds(2);
  Vector3 dir = bar->transform()->right();
  float angle = Vector3::SignedAngle(Vector3::Right(), dir, Vector3::Forward());
  EXPECT_NEAR(angle, -30.0f, 3.0f);
  // The pivot stays where it was.
  EXPECT_LT(Vector3::Distance(bar->transform()->TransformPoint({-1, 0, 0}), {0, 5, 0}), 0.05f);
}

TEST_F(JointsTest, JointWithoutItsBodiesLogsOnceAndDoesNothing) {
  struct Case {
    const char* name;
    bool ownBody;
    bool connected;
    const char* reason;
  };
  const Case cases[] = {
      {"NoConnected", true, false, "connected body is missing"},
      {"NoOwnBody", false, true, "has no Rigidbody"},
  };
  Rigidbody* other = Ball("Other", {5, 5, 0});
  for (const Case& c : cases) {
    GameObject* g = Object(c.name, {0, 5, 0});
    g->AddComponent<SphereCollider>();
    if (c.ownBody) g->AddComponent<Rigidbody>();
    auto* j = g->AddComponent<HingeJoint>();
    if (c.connected) j->set_connectedBody(other);
    world.StepSeconds(0.2);
    j->set_anchor({0, 0.1f, 0});  // a change tries again, and logs again
    world.StepSeconds(0.2);
    EXPECT_FALSE(j->IsActive());
    EXPECT_EQ(Log::Count(LogLevel::Warning, c.reason), 2) << c.name;
  }
  EXPECT_EQ(physics().ActiveJointCount(), 0);
}

TEST_F(JointsTest, JointToADestroyedBodyStopsAndLogs) {
  std::vector<Rigidbody*> links = Chain(Kind::Hinge, 2);
  world.StepFrames(1);
  ASSERT_EQ(physics().ActiveJointCount(), 1);
  world.Destroy(links[0]->gameObject());
  world.StepFrames(3);
  EXPECT_EQ(physics().ActiveJointCount(), 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "connected body is missing"), 1);
  EXPECT_TRUE(links[1]->transform()->position().IsFinite());
}

TEST_F(JointsTest, JointWaitsForAnInactiveBodyAndLinksWhenItReturns) {
  std::vector<Rigidbody*> links = Chain(Kind::Fixed, 2);
  links[0]->gameObject()->SetActive(false);
  world.StepFrames(2);
  EXPECT_EQ(physics().ActiveJointCount(), 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "HingeJoint"), 0);
  links[0]->gameObject()->SetActive(true);
  world.StepFrames(1);
  EXPECT_EQ(physics().ActiveJointCount(), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(JointsTest, CharacterJointTwistStopsAtItsOwnLimitEachWay) {
  struct Case {
    float push;      // angular acceleration about the twist axis, kept on this body
    float expected;  // degrees of twist where it comes to rest
  };
  const Case cases[] = {{20, 60}, {-20, -10}};
  for (const Case& c : cases) {
    GameObject* post = Object("Post", {0, 5, 0});
    post->AddComponent<BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
    post->AddComponent<Rigidbody>()->set_isKinematic(true);
    GameObject* arm = Object("Arm", {0.5f, 5, 0});
    arm->AddComponent<BoxCollider>()->set_size({0.6f, 0.1f, 0.1f});
    auto* rb = arm->AddComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_angularDrag(1);
    auto* j = arm->AddComponent<CharacterJoint>();
    j->set_anchor({-0.5f, 0, 0});
    j->set_axis({1, 0, 0});
    j->set_lowTwistLimit(-10);
    j->set_highTwistLimit(60);
    j->set_connectedBody(post->GetComponent<Rigidbody>());
    for (int i = 0; i < 75; ++i) {
      rb->AddTorque({c.push, 0, 0}, ForceMode::Acceleration);
      world.StepFrames(1);
    }
    float twist = Vector3::SignedAngle(Vector3::Up(), arm->transform()->up(), Vector3::Right());
    EXPECT_NEAR(twist, c.expected, 6.0f) << c.push;
    world.Destroy(post);
    world.Destroy(arm);
  }
}

}  // namespace
}  // namespace physics_test
