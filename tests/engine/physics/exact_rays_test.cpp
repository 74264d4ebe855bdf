// Ray casts against each collider shape, turned and placed: where the ray enters, its normal,
// and rays that start inside or pass beside. The answers are worked out by hand.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

// Builds one collider at a time from a table, casts a single ray at it and compares the result
// with hand-worked numbers; a second test lines up three shapes to see what a ray does from inside
// one. Each table row carries a function that adds its collider, so boxes, spheres and capsules
// share one loop. The loop places and turns the object, adds the shape, casts, then destroys the
// object, because the rows reuse the space around the origin.
class ExactRayTest : public PhysicsTest {};

struct Case {
  const char* what;
  std::function<void(GameObject*)> shape;  // adds the collider
  Vector3 position, euler;                 // of the collider's object
  Vector3 origin, direction;               // of the ray
  // When false, only the miss is checked; the row's distance and normal are not compared.
  bool hits;
  float distance;  // when it hits
  Vector3 normal;
};

void Box(GameObject* g, Vector3 size) { g->AddComponent<BoxCollider>()->set_size(size); }
void Sphere(GameObject* g, float r) { g->AddComponent<SphereCollider>()->set_radius(r); }
// The height spans the whole capsule, caps included: radius 0.5 and height 3 reach 1.5 from the
// centre, of which the straight part covers 1. Axis 0 lays it along x, 1 along y and 2 along z.
void Capsule(GameObject* g, float r, float h, int axis) {
  auto* c = g->AddComponent<CapsuleCollider>();
  c->set_radius(r);
  c->set_height(h);
  c->set_direction(axis);
}

TEST_F(ExactRayTest, EachShapeIsEnteredWhereItsSurfaceIs) {
  // The straight part ends at y = 1, so a ray at y = 1.2 meets the round cap at x = -k. From x =
  // -5 that is 5 - 0.458 = 4.542 away.
  const float k = 0.4582576f;  // sqrt(0.5^2 - 0.2^2): a cap met 0.2 above the cylinder's end
  const Case cases[] = {
      {"a box's face",
       [](GameObject* g) {
         Box(g, {2, 4, 6});
       },
       {0, 0, 0},
       {0, 0, 0},
       {-5, 0, 0},
       {1, 0, 0},
       true,
       4,
       {-1, 0, 0}},
      {"a box turned a quarter about y shows its long side",
       [](GameObject* g) {
         // The edge of 6 now lies along x, so the face is at x = -3 and the distance is 5 - 3 = 2.
         Box(g, {2, 4, 6});
       },
       {0, 0, 0},
       {0, 90, 0},
       {-5, 0, 0},
       {1, 0, 0},
       true,
       2,
       {-1, 0, 0}},
      {"a box from above, off centre",
       [](GameObject* g) {
         // The top face is at y = 2 and the ray comes down inside its edges, so it travels 9 - 2 =
         // 7.
         Box(g, {2, 4, 6});
       },
       {1, 0, 0},
       {0, 0, 0},
       {1.5f, 9, 2},
       {0, -1, 0},
       true,
       7,
       {0, 1, 0}},
      {"a ray beside a box",
       [](GameObject* g) {
         // Half the height is 2, so the ray clears the top face by 0.1.
         Box(g, {2, 4, 6});
       },
       {0, 0, 0},
       {0, 0, 0},
       {-5, 2.1f, 0},
       {1, 0, 0},
       false,
       0,
       {}},
      {"a sphere ahead",
       [](GameObject* g) { Sphere(g, 2); },
       {0, 0, 10},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0, 1},
       true,
       8,
       {0, 0, -1}},
      {"a sphere behind the ray",
       [](GameObject* g) { Sphere(g, 2); },
       {0, 0, -10},
       {0, 0, 0},
       {0, 0, 0},
       {0, 0, 1},
       false,
       0,
       {}},
      {"an upright capsule's top cap",
       [](GameObject* g) { Capsule(g, 0.5f, 3, 1); },
       {0, 0, 0},
       {0, 0, 0},
       {0, 5, 0},
       {0, -1, 0},
       true,
       3.5f,
       {0, 1, 0}},
      {"an upright capsule's side",
       [](GameObject* g) { Capsule(g, 0.5f, 3, 1); },
       {0, 0, 0},
       {0, 0, 0},
       {-5, 0.9f, 0},
       {1, 0, 0},
       true,
       4.5f,
       {-1, 0, 0}},
      {"an upright capsule's cap from the side",
       [](GameObject* g) { Capsule(g, 0.5f, 3, 1); },
       {0, 0, 0},
       {0, 0, 0},
       {-5, 1.2f, 0},
       {1, 0, 0},
       true,
       5 - k,
       {-k / 0.5f, 0.2f / 0.5f, 0}},
      {"a capsule along x, end on",
       [](GameObject* g) { Capsule(g, 0.5f, 3, 0); },
       {0, 0, 0},
       {0, 0, 0},
       {-5, 0, 0},
       {1, 0, 0},
       true,
       3.5f,
       {-1, 0, 0}},
      {"a capsule along z, from below",
       [](GameObject* g) { Capsule(g, 0.5f, 3, 2); },
       {0, 0, 0},
       {0, 0, 0},
       {0, -5, 0.9f},
       {0, 1, 0},
       true,
       4.5f,
       {0, -1, 0}},
      {"an upright capsule laid down by its object",
       [](GameObject* g) { Capsule(g, 0.5f, 3, 1); },
       {0, 0, 0},
       {0, 0, 90},
       {-5, 0, 0},
       {1, 0, 0},
       true,
       3.5f,
       {-1, 0, 0}},
      {"a ray past a capsule's cap",
       [](GameObject* g) { Capsule(g, 0.5f, 3, 1); },
       {0, 0, 0},
       {0, 0, 0},
       {-5, 1.6f, 0},
       {1, 0, 0},
       false,
       0,
       {}},
  };
  for (const Case& c : cases) {
    GameObject* g = Object(c.what, c.position);
    g->transform()->set_eulerAngles(c.euler);
    c.shape(g);
    RaycastHit hit;
    bool got = Physics::Raycast(c.origin, c.direction, hit);
    EXPECT_EQ(got, c.hits) << c.what;
    if (got && c.hits) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
      EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3f) << c.what;
      EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f) << c.what;
      EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-3f) << c.what;
      EXPECT_EQ(hit.gameObject.get(), g) << c.what;
    }
    world.Destroy(g);
    world.StepFrames(1);
  }
}

TEST_F(ExactRayTest, ARayStartingInsideAShapeDoesNotHitItButHitsTheNextOne) {
  // Along z the ball covers -1 to 1, the pill 4.5 to 7.5 and the wall 19.5 to 20.5; the distances
  // below follow from these.
  GameObject* ball = Object("Ball", {0, 0, 0});
  Sphere(ball, 1);
  GameObject* pill = Object("Pill", {0, 0, 6});
  Capsule(pill, 0.5f, 3, 2);
  GameObject* wall = Object("Wall", {0, 0, 20});
  Box(wall, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0.2f}, {0, 0, 1}, hit));  // from inside the ball
  EXPECT_EQ(hit.gameObject.get(), pill);
  EXPECT_NEAR(hit.distance, 6 - 1.5f - 0.2f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit));  // from inside the pill
  EXPECT_EQ(hit.gameObject.get(), wall);
  EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);
  // Nothing lies beyond the wall, and its far face, met from inside, does not count as a hit.
  EXPECT_FALSE(Physics::Raycast({0, 0, 20}, {0, 0, 1}, hit));  // from inside the wall
  // Each shape gives one hit, at its near side: z = -1, 4.5 and 19.5 are 4, 9.5 and 24.5 away from
  // z = -5.
  std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, -5}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NEAR(all[0].distance, 4, 1e-3f);
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
  EXPECT_NEAR(all[2].distance, 24.5f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
