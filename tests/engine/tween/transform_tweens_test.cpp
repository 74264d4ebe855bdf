/*
 * Plays rotation, look-at, move, scale and shake tweens on transforms and compares the pose at
 * chosen frames, 60 to the second. Rotations are compared by the angle between them, because one
 * orientation can be written as several Euler triples. Where the ease is linear, the pose part way
 * through can be worked out by hand and shows which way a turn went, which the end pose alone
 * cannot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::kTolerance;

namespace {

// The difference is wrapped before its sign is dropped, so 359.9 and 0.1 are 0.2 apart and not
// 359.8.
float AngleGap(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }

}  // namespace

TEST(TransformTweens, RotateGoesTheShortestWay) {
  struct Case {
    float fromYaw, toYaw, midYaw;
  };
  // midYaw is the start plus half the signed turn: 350 to 10 turns +20 and passes 360, which is 0;
  // 0 to 270 turns -90 and passes -45, which is 315.
  const Case cases[] = {
      {350, 10, 0},                  // across 0 upwards
      {10, 350, 0},                  // across 0 downwards
      {0, 270, 315},                 // a quarter turn back, not three quarters forward
      {30, 200, 115}, {0, 180, 90},  // half a turn goes the way the angle is written
      {0, -180, 270},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromYaw << " -> " << c.toYaw);
    World world;
    Transform* t = world.CreateGameObject("t")->transform();
    t->set_eulerAngles({0, c.fromYaw, 0});
    Tweens::Rotate(t, {0, c.toYaw, 0}, 1).SetEase(Ease::Linear);
    world.StepFrames(30);
    EXPECT_LT(AngleGap(t->eulerAngles().y, c.midYaw), 0.01f);
    world.StepFrames(30);
    EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, c.toYaw, 0)), 0.01f);
  }
}

TEST(TransformTweens, LocalRotateUnderATurnedParent) {
  World world;
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform()->set_eulerAngles({0, 90, 0});
  Transform* t = world.CreateGameObject("child", parent)->transform();
  Tweens::LocalRotate(t, {0, 0, 40}, 0.5f);
  world.StepSeconds(0.6);
  EXPECT_LT(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 0, 40)), 0.01f);
  // The world rotation is the parent's yaw of 90 followed by the local roll of 40, which is Euler
  // (0, 90, 40).
  EXPECT_LT(Quaternion::Angle(t->rotation(), Quaternion::Euler(0, 90, 40)), 0.01f);
}

TEST(TransformTweens, IncrementalLocalRotationKeepsTurning) {
  World world;
  Transform* t = world.CreateGameObject("pickup")->transform();
  // Each Incremental loop starts where the last one ended: after 1.5 loops the yaw is 90 + 45 =
  // 135, and after three it is 3 * 90 = 270.
  Tweens::LocalRotate(t, {0, 90, 0}, 1.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  world.StepFrames(135);  // 2.25 s: one loop and a half
  EXPECT_LT(AngleGap(t->localEulerAngles().y, 135), 0.05f);
  world.StepFrames(135);  // 4.5 s: three loops
  EXPECT_LT(AngleGap(t->localEulerAngles().y, 270), 0.05f);
}

TEST(TransformTweens, RotateAroundTurnsAboutTheOwnAxisTheWayTheSignSays) {
  struct Case {
    float degrees;
    int frames;
    float expectedTurn;  // about the object's own z at that time
  };
  // The turn is degrees * frames / 60, so 360 at frame 45 gives 270. Turns of 180 and -180 end in
  // the same orientation, so the sign is checked at frame 30, where they differ.
  const Case cases[] = {{180, 30, 90}, {-180, 30, -90}, {180, 60, 180}, {360, 45, 270}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.degrees << " deg, frame " << c.frames);
    World world;
    Transform* t = world.CreateGameObject("blade")->transform();
    Quaternion start = Quaternion::Euler(0, 90, 0);  // own z is world x
    t->set_rotation(start);
    Tweens::RotateAround(t, Vector3::Forward(), c.degrees, 1).SetEase(Ease::Linear);
    world.StepFrames(c.frames);
    // Multiplying on the right turns about the object's own z; on the left it would turn about the
    // world's z.
    Quaternion expected = start * Quaternion::AngleAxis(c.expectedTurn, Vector3::Forward());
    EXPECT_LT(Quaternion::Angle(t->rotation(), expected), 0.05f);
  }
}

TEST(TransformTweens, RotateAroundRestartsFromTheStartRotationEachLoop) {
  World world;
  Transform* t = world.CreateGameObject("obstacle")->transform();
  t->set_rotation(Quaternion::Euler(10, 0, 0));
  Tweens::RotateAround(t, Vector3::Forward(), 180, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  world.StepFrames(75);  // 1.25 s: a quarter into the second loop
  // A quarter of 180 is 45, measured again from the start rotation and not added to the first
  // loop's 180.
  Quaternion expected = Quaternion::Euler(10, 0, 0) * Quaternion::AngleAxis(45, Vector3::Forward());
  EXPECT_LT(Quaternion::Angle(t->rotation(), expected), 0.05f);
}

TEST(TransformTweens, LookAtTurnsTowardsThePointFixedAtStart) {
  World world;
  Transform* t = world.CreateGameObject("head")->transform();
  Tweens::LookAt(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
  world.StepFrames(30);
  // The head first faces +z and the point lies along +x, so half way it faces the diagonal. Only
  // direction counts, so the vector needs no unit length.
  EXPECT_LT(Vector3::Angle(t->forward(), {1, 0, 1}), 0.05f);
  world.StepFrames(30);
  EXPECT_LT(Vector3::Angle(t->forward(), {1, 0, 0}), 0.01f);

  Log::Clear();
  // A point at the object's own position gives no direction to face, so the tween must log that
  // and leave the rotation alone.
  Tweens::LookAt(t, t->position(), 0.5f);  // looking at itself: the rotation is kept
  Quaternion before = t->rotation();
  world.StepSeconds(0.6);
  EXPECT_TRUE(Log::Contains("LookAt"));
  EXPECT_LT(Quaternion::Angle(t->rotation(), before), 1e-3f);
}

TEST(TransformTweens, MovesAndScalesReachTheirEnds) {
  World world;
  GameObject* parent = world.CreateGameObject("parent");
  parent->transform()->set_position({0, 10, 0});
  Transform* t = world.CreateGameObject("child", parent)->transform();
  t->set_localPosition({1, 1, 1});
  // Both moves write the same position, one in local y and one in world z, so each must leave the
  // other axes alone; x has to stay 1. With the parent at height 10, local y 3 is world y 13.
  Tweens::LocalMoveY(t, 3, 0.5f);
  Tweens::MoveZ(t, -2, 0.5f);
  Tweens::Scale(t, Vector3{2, 3, 4}, 0.5f);
  world.StepSeconds(0.6);
  EXPECT_EQ(t->localPosition().y, 3);
  EXPECT_NEAR(t->position().y, 13, kTolerance);
  EXPECT_NEAR(t->position().z, -2, kTolerance);
  EXPECT_EQ(t->localPosition().x, 1);
  EXPECT_EQ(t->localScale(), Vector3(2, 3, 4));

  // Child and parent move at once; the child's target is local, so the parent's motion must not
  // disturb it.
  Tweens::LocalMove(t, {0, 0, 0}, 0.5f);
  Tweens::Move(parent->transform(), {5, 5, 5}, 0.5f);
  world.StepSeconds(0.6);
  EXPECT_EQ(t->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(parent->transform()->position(), Vector3(5, 5, 5));
}

TEST(TransformTweens, ShakeStaysWithinStrengthFadesAndEndsOnTheStart) {
  // Each run gets a fresh world, so the seed is the only difference between runs. The shake lasts
  // 60 frames and 70 are recorded, which makes the last entry a settled position.
  auto run = [](uint32_t seed, std::vector<Vector3>& path) {
    WorldOptions options;
    options.seed = seed;
    World world(options);
    Transform* t = world.CreateGameObject("warn")->transform();
    t->set_position({1, 2, 3});
    Tweens::Shake(t, 1, 0.1f, 10, 90, false, true);
    for (int i = 0; i < 70; ++i) {
      world.StepFrames(1);
      path.push_back(t->position());
    }
  };
  std::vector<Vector3> path, again, other;
  run(7, path);
  run(7, again);
  run(8, other);
  const Vector3 start{1, 2, 3};
  float largest = 0, lateLargest = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    float d = Vector3::Distance(path[i], start);
    largest = std::max(largest, d);
    // Entry i is taken after frame i + 1, so 48 to 59 are the shake's final 12 frames.
    if (i >= 48 && i < 60) lateLargest = std::max(lateLargest, d);
  }
  EXPECT_LE(largest, 0.1f + 1e-5f);
  // The lower bound keeps a shake that hardly moves from passing.
  EXPECT_GT(largest, 0.04f);
  EXPECT_LT(lateLargest, 0.035f);  // faded out over the last fifth
  EXPECT_EQ(path.back(), start);
  EXPECT_EQ(path, again);  // one seed, one shake
  EXPECT_NE(path, other);
}
