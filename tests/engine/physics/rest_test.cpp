// Bodies under gravity: resting on static shapes at the height their (scaled) shapes imply,
// and colliders attaching to the nearest body.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, SphereDroppedOnBoxComesToRestOnTop) {
  Ground({0, 0, 0}, {10, 1, 10});  // top face at y = 0.5
  Rigidbody* ball = Ball("Ball", {0, 3, 0}, 0.5f);
  world.StepSeconds(3);
  Vector3 p = ball->transform()->position();
  EXPECT_NEAR(p.y, 1.0f, 0.03f);
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  EXPECT_LT(ball->velocity().Length(), 0.05f);
}

TEST_F(PhysicsTest, EachShapeRestsAtTheHeightItsScaledSizeGives) {
  struct Case {
    const char* name;
    Vector3 scale;
    float restHeight;  // of the object's origin above the ground's top (y = 0.5)
  };
  const Case cases[] = {
      {"sphere", {1, 1, 1}, 0.5f},     {"sphere", {2, 1, 1}, 1.0f},  // radius by the largest axis
      {"box", {1, 1, 1}, 0.5f},        {"box", {1, 3, 1}, 1.5f},
      {"capsule-y", {1, 1, 1}, 1.0f},  {"capsule-y", {1, 2, 1}, 2.0f},
      {"capsule-x", {1, 1, 1}, 0.5f},  {"capsule-x", {1, 1, 3}, 1.5f},  // radius by the cross axes
      {"offset-box", {1, 1, 1}, 1.5f},                                  // centre 1 m below the origin
  };
  Ground({0, 0, 0}, {40, 1, 40});
  float x = -16;
  std::vector<std::pair<const Case*, Rigidbody*>> bodies;
  for (const Case& c : cases) {
    GameObject* g = Object(c.name, {x, 5, 0});
    x += 4;
    g->transform()->set_localScale(c.scale);
    std::string n = c.name;
    if (n == "sphere") {
      g->AddComponent<SphereCollider>();
    } else if (n == "box") {
      g->AddComponent<BoxCollider>();
    } else if (n == "offset-box") {
      g->AddComponent<BoxCollider>()->set_center({0, -1, 0});
    } else {
      auto* cap = g->AddComponent<CapsuleCollider>();
      cap->set_direction(n == "capsule-x" ? 0 : 1);
    }
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    rb->set_freezeRotation(true);
    bodies.emplace_back(&c, rb);
  }
  world.StepSeconds(3);
  for (auto& [c, rb] : bodies)
    EXPECT_NEAR(rb->transform()->position().y, 0.5f + c->restHeight, 0.03f) << c->name << " scale " << c->scale;
}

TEST_F(PhysicsTest, ColliderAttachesToTheNearestBodyAndBecomesStaticWithoutOne) {
  GameObject* root = Object("Root", {0, 5, 0});
  Rigidbody* outer = root->AddComponent<Rigidbody>();
  GameObject* mid = Object("Mid", {0, 5, 0}, root);
  GameObject* leaf = Object("Leaf", {0, 5, 0}, mid);
  auto* box = leaf->AddComponent<BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), outer);
  Rigidbody* inner = mid->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), inner);
  world.Destroy(inner);
  EXPECT_EQ(box->attachedRigidbody(), outer);
  world.Destroy(outer);
  world.StepFrames(1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(physics().BodyCount(), 0);
  EXPECT_EQ(physics().ColliderCount(), 1);
  world.StepSeconds(0.5);  // static now: it stays put and rays still find it
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject.get(), leaf);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST_F(PhysicsTest, ReparentingMovesAColliderToItsNewBody) {
  Rigidbody* a = Ball("A", {0, 5, 0});
  GameObject* extra = Object("Extra", {0, 20, 0});
  extra->AddComponent<BoxCollider>();
  world.StepFrames(1);
  EXPECT_EQ(extra->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  extra->SetParent(a->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(extra->GetComponent<Collider>()->attachedRigidbody(), a);
  // Its box now weighs in the body's centre of mass, far above the ball.
  EXPECT_GT(a->centerOfMass().y, 5.0f);
}

TEST_F(PhysicsTest, TimeScaleZeroHoldsTheSimulation) {
  Rigidbody* ball = Ball("Ball", {0, 5, 0});
  world.StepFrames(1);
  world.set_timeScale(0);
  Vector3 before = ball->transform()->position();
  world.StepSeconds(0.5);
  EXPECT_EQ(ball->transform()->position(), before);
  world.set_timeScale(1);
  world.StepSeconds(0.1);
  EXPECT_LT(ball->transform()->position().y, before.y);
}

TEST_F(PhysicsTest, ParentsWriteBackBeforeChildren) {
  // A falling parent body with a child body resting on its own collider: the child's world
  // pose must stay its own, not shift by the parent's motion.
  Rigidbody* parent = Ball("Parent", {0, 10, 0});
  GameObject* child = Object("Child", {5, 10, 0}, parent->gameObject());
  child->AddComponent<SphereCollider>();
  Rigidbody* rb = child->AddComponent<Rigidbody>();
  rb->set_useGravity(false);
  world.StepSeconds(0.5);
  Vector3 p = child->transform()->position();
  EXPECT_NEAR(p.y, 10.0f, 1e-3f);
  EXPECT_NEAR(p.x, 5.0f, 1e-3f);
  EXPECT_LT(parent->transform()->position().y, 9.0f);
}

}  // namespace
}  // namespace physics_test
