// Ray casts: closest and all hits, layer masks, the trigger rule, disabled colliders, colliders
// on child objects of bodies, and bad rays.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Casts rays through a fixed row of three boxes and checks which one answers as masks, triggers,
// range and enabled state change. The set-up builds the row afresh for each fixture test, and a
// small helper reduces a cast from the origin along +z to the name of the first object hit, or
// "none". The boxes' near faces lie at z = 1.5, 3.5 and 5.5, which explains most of the distances
// used. The last two tests do without the fixture: one looks at a bare hit record, the other casts
// in a world that has no physics.
class RaycastTest : public PhysicsTest {
 protected:
  // Three 1 m boxes along +z at z = 2, 4, 6: "Near" on layer 0, "Mid" (a trigger) on layer 1,
  // "Far" on layer 2.
  void SetUp() override {
    PhysicsTest::SetUp();
    near_ = Box("Near", 2, 0, false);
    mid_ = Box("Mid", 4, 1, true);
    far_ = Box("Far", 6, 2, false);
  }
  BoxCollider* Box(const std::string& name, float z, int layer, bool trigger) {
    GameObject* g = Object(name, {0, 0, z});
    g->layer = layer;
    auto* b = g->AddComponent<BoxCollider>();
    b->set_isTrigger(trigger);
    return b;
  }
  // The "none" result lets a miss sit in the same table column as a name.
  std::string FirstHit(int mask, QueryTriggers q, float maxDistance = Physics::kInfinity) {
    RaycastHit hit;
    if (!Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, maxDistance, mask, q)) return "none";
    return hit.gameObject->name;
  }
  BoxCollider *near_ = nullptr, *mid_ = nullptr, *far_ = nullptr;
};

TEST_F(RaycastTest, ClosestHitReportsPointNormalDistanceAndCollider) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.2f, 0}, {0, 0, 3}, hit));  // direction need not be unit
  // The direction has length 3, yet the distance is in metres along the ray, not in multiples of
  // that vector, which would give 0.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.2f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.collider.get(), near_);
  EXPECT_EQ(hit.gameObject.get(), near_->gameObject());
  // Near has a collider but no Rigidbody, so the hit names no body.
  EXPECT_FALSE(hit.rigidbody);
}

TEST_F(RaycastTest, LayerMaskAndTriggerRuleChooseTheHit) {
  struct Case {
    int mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;
  };
  // The mask ~1 clears bit 0 and so leaves out Near, while 1 << 2 keeps only Far's layer. The
  // limit 5 fails because Far's face is at 5.5, although its centre is at 6.
  const Case cases[] = {
      {Layers::kAll, QueryTriggers::Collide, Physics::kInfinity, "Near"},
      {~1, QueryTriggers::Collide, Physics::kInfinity, "Mid"},  // triggers count by default
      {~1, QueryTriggers::Ignore, Physics::kInfinity, "Far"},   // unless the query ignores them
      {1 << 2, QueryTriggers::Collide, Physics::kInfinity, "Far"},
      {1 << 1, QueryTriggers::Ignore, Physics::kInfinity, "none"},
      {0, QueryTriggers::Collide, Physics::kInfinity, "none"},
      {Layers::kAll, QueryTriggers::Collide, 1.4f, "none"},  // stops short of Near's face
      {~1, QueryTriggers::Ignore, 5.0f, "none"},             // Far lies beyond 5
  };
  for (const Case& c : cases)
    EXPECT_EQ(FirstHit(c.mask, c.triggers, c.maxDistance), c.expected)
        << "mask " << c.mask << " triggers " << static_cast<int>(c.triggers) << " max " << c.maxDistance;
}

TEST_F(RaycastTest, RaycastAllReturnsEveryHitSortedByDistance) {
  // Looking back from z = 10, the ray enters by the other faces, at 6.5, 4.5 and 2.5, so the
  // distances are 3.5, 5.5 and 7.5 and the order is the reverse of creation.
  auto hits = Physics::RaycastAll(Ray({0, 0, 10}, {0, 0, -1}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name, "Far");
  EXPECT_EQ(hits[1].gameObject->name, "Mid");
  EXPECT_EQ(hits[2].gameObject->name, "Near");
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_LT(hits[1].distance, hits[2].distance);
  // Mid is a trigger, so ignoring triggers leaves two hits.
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, 10}, {0, 0, -1}), 100, Layers::kAll, QueryTriggers::Ignore).size(), 2u);
}

TEST_F(RaycastTest, DisabledOrInactiveColliderIsNotHitAndReEnablingRestoresIt) {
  // No frame is stepped anywhere in this test: disabling, deactivating and destroying must each
  // show in the very next cast.
  near_->set_enabled(false);
  EXPECT_EQ(FirstHit(Layers::kAll, QueryTriggers::Collide), "Mid");
  mid_->gameObject()->SetActive(false);
  EXPECT_EQ(FirstHit(Layers::kAll, QueryTriggers::Collide), "Far");
  near_->set_enabled(true);
  mid_->gameObject()->SetActive(true);
  EXPECT_EQ(FirstHit(Layers::kAll, QueryTriggers::Collide), "Near");
  world.Destroy(near_->gameObject());
  EXPECT_EQ(FirstHit(Layers::kAll, QueryTriggers::Collide), "Mid");
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  RaycastHit hit;
  // Starts at Near's centre, so Near is passed over and the next box along the ray is reported.
  ASSERT_TRUE(Physics::Raycast({0, 0, 2}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.gameObject->name, "Mid");
}

TEST_F(RaycastTest, HitOnAChildColliderNamesTheChildAndItsBody) {
  GameObject* body = Object("Body", {5, 0, 0});
  body->AddComponent<Rigidbody>()->set_isKinematic(true);
  // The ray at x = 5, z = 1 finds the arm there, so the position given is in world space, not
  // relative to the parent.
  GameObject* arm = Object("Arm", {5, 0, 1}, body);
  arm->layer = 3;
  arm->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 5, 1}, {0, -1, 0}, hit, 10, 1 << 3));
  EXPECT_EQ(hit.gameObject.get(), arm);
  EXPECT_EQ(hit.rigidbody.get(), body->GetComponent<Rigidbody>());
  // The sphere is centred on y = 0 with its default radius of 0.5, so a ray from above meets it at
  // 0.5.
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  // The body's other layers do not block: the child's own layer decides.
  EXPECT_FALSE(Physics::Raycast({5, 5, 1}, {0, -1, 0}, hit, 10, 1 << 0));
}

TEST_F(RaycastTest, RaysSeeMovedObjectsOnTheNextFrameOrAfterSync) {
  near_->transform()->set_position({0, 10, 2});
  // Stepping a frame carries the move to the ray casts; the sync call further down does the same
  // without advancing time.
  world.StepFrames(1);
  EXPECT_EQ(FirstHit(Layers::kAll, QueryTriggers::Collide), "Mid");
  near_->transform()->set_position({0, 0, 2});
  Physics::SyncTransforms();
  EXPECT_EQ(FirstHit(Layers::kAll, QueryTriggers::Collide), "Near");
}

TEST_F(RaycastTest, BadRaysMissAndLogOncePerCallSite) {
  const float nan = std::nanf("");
  struct Case {
    Vector3 origin, direction;
  };
  // A zero direction, a NaN in the direction, a NaN in the origin and an infinite direction: one
  // bad component is enough for a miss.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, nan, 1}},
      {{nan, 0, 0}, {0, 0, 1}},
      {{0, 0, 0}, {0, 0, Physics::kInfinity}},
  };
  RaycastHit hit;
  for (const Case& c : cases) {
    EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, hit));  // one call site for all cases
    EXPECT_TRUE(Physics::RaycastAll(c.origin, c.direction).empty());
  }
  // Eight bad casts were made, but from two places in the code, Raycast and RaycastAll, so only
  // two errors are logged.
  EXPECT_EQ(Log::Count(LogLevel::Error, "Physics.Raycast: zero or non-finite ray"), 2);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));  // another call site
  EXPECT_EQ(Log::Count(LogLevel::Error, "Physics.Raycast: zero or non-finite ray"), 3);
  // The ray is valid this time; a range of zero, or of NaN, makes it miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, nan));
}

TEST(RaycastHitTest, EmptyHitCarriesOnlyItsPoint) {
  engine::RaycastHit hit(engine::Vector3{1, 2, 3});
  EXPECT_EQ(hit.point, (engine::Vector3{1, 2, 3}));
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(hit.gameObject);
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST(RaycastNoWorldTest, WithoutPhysicsEveryCastMisses) {
  engine::World world;
  engine::RaycastHit hit;
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The cast must not create a physics system as a side effect.
  EXPECT_EQ(world.FindSystem<engine::PhysicsWorld>(), nullptr);
}

}  // namespace
}  // namespace physics_test
