// Bodies under gravity: falling, resting on static shapes, writing their poses back.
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

}  // namespace
}  // namespace physics_test
