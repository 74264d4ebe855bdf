/*
 * Checks that local and world poses stay consistent when a transform is set, reparented or given
 * bad values. World values are derived through the parents, so setting one in world space writes
 * back a local value; refused changes leave the old state in place.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPoseDerivesThroughParents) {
  World world;
  GameObject* p = world.CreateGameObject("p");
  p->transform()->set_localPosition({1, 0, 0});
  p->transform()->set_localEulerAngles({0, 90, 0});
  p->transform()->set_localScale({2, 2, 2});
  GameObject* c = world.CreateGameObject("c", p);
  c->transform()->set_localPosition({0, 0, 1});
  // yaw 90 turns forward to right; scale 2 doubles the offset
  ExpectNear(c->transform()->position(), {3, 0, 0});
  ExpectNear(c->transform()->forward(), {1, 0, 0});
  // The inverse path: (1, 5, 0) minus the parent's (1, 0, 0) is (0, 5, 0), which the yaw leaves
  // alone and the scale of 2 halves to (0, 2.5, 0).
  c->transform()->set_position({1, 5, 0});
  ExpectNear(c->transform()->localPosition(), {0, 2.5f, 0});
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  World world;
  GameObject* a = world.CreateGameObject("a");
  a->transform()->set_position({10, 0, 0});
  a->transform()->set_eulerAngles({0, 45, 0});
  GameObject* b = world.CreateGameObject("b");
  b->transform()->set_position({1, 2, 3});
  b->transform()->set_eulerAngles({10, 20, 0});
  Vector3 wp = b->transform()->position();
  Vector3 wf = b->transform()->forward();
  b->SetParent(a);
  ExpectNear(b->transform()->position(), wp);
  ExpectNear(b->transform()->forward(), wf);
  b->SetParent(nullptr, false);
  EXPECT_EQ(world.RootObjects().size(), 2u);
}

TEST(Transform, NonFiniteValuesAreRejected) {
  World world;
  GameObject* g = world.CreateGameObject("g");
  g->transform()->set_position({1, 2, 3});
  // One NaN rejects the whole vector, so y and z keep 2 and 3.
  g->transform()->set_position({std::nanf(""), 0, 0});
  ExpectNear(g->transform()->position(), {1, 2, 3});
  EXPECT_TRUE(Log::Contains("non-finite position"));
}

TEST(Transform, ParentingIntoOwnSubtreeIsRefused) {
  World world;
  GameObject* a = world.CreateGameObject("a");
  GameObject* b = world.CreateGameObject("b", a);
  // b is a's child, so this would close a loop; both links stay as they were.
  a->SetParent(b);
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->parent(), nullptr);
}
