#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

using namespace engine;

TEST(Math, EulerConventionsAndReadBack) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  };
  const Case cases[] = {
      {{0, 90, 0}, {1, 0, 0}},    // positive yaw turns forward towards right
      {{90, 0, 0}, {0, -1, 0}},   // positive pitch turns forward towards down
      {{0, -90, 0}, {-1, 0, 0}},  // read back as 270
      {{30, 45, 10}, {}},
  };
  for (const auto& c : cases) {
    Quaternion q = Quaternion::Euler(c.euler);
    if (c.forward.SqrLength() > 0) {
      Vector3 f = q * Vector3::Forward();
      EXPECT_NEAR(f.x, c.forward.x, 1e-5f);
      EXPECT_NEAR(f.y, c.forward.y, 1e-5f);
      EXPECT_NEAR(f.z, c.forward.z, 1e-5f);
    }
    Vector3 back = q.EulerAngles();
    Quaternion again = Quaternion::Euler(back);
    EXPECT_LT(Quaternion::Angle(q, again), 0.01f);
    EXPECT_GE(back.y, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
  EXPECT_NEAR(Quaternion::Euler(0, -90, 0).EulerAngles().y, 270.0f, 1e-3f);
  // roll first, then pitch, then yaw outermost
  Quaternion composed = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 20);
  EXPECT_LT(Quaternion::Angle(composed, Quaternion::Euler(30, 90, 20)), 0.01f);
}

TEST(Math, SignedAngleIsPositiveTowardsRight) {
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Left(), Vector3::Up()), -90.0f, 1e-4f);
}

TEST(Math, LookRotationPointsForward) {
  Vector3 dir = Vector3{1, 1, 1}.Normalized();
  Vector3 f = Quaternion::LookRotation(dir) * Vector3::Forward();
  EXPECT_NEAR(Vector3::Distance(f, dir), 0.0f, 1e-5f);
}

TEST(Math, SeededRandomRepeatsAndHonoursRanges) {
  RandomGenerator a(7), b(7);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.RangeInt(1, 4);
    EXPECT_EQ(x, b.RangeInt(1, 4));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 4);
    float f = a.Range(0.8f, 1.2f);
    b.Range(0.8f, 1.2f);
    EXPECT_GE(f, 0.8f);
    EXPECT_LE(f, 1.2f);
    float u = a.Value01();
    b.Value01();
    EXPECT_LT(u, 1.0f);
    sawMin |= x == 1;
    sawMax |= x == 3;
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(a.RangeInt(5, 5), 5);
}

TEST(Math, RandomIntegersAreTheSameWithEveryStandardLibrary) {
  // The generator's raw output is fixed by the C++ standard and the engine maps it onto ranges
  // with its own arithmetic, so these draws are what every build (desktop and web) gives for
  // seed 3; the standard distributions would give other numbers under another library.
  RandomGenerator g(3);
  std::vector<int> tens, wide, small;
  for (int i = 0; i < 8; ++i) tens.push_back(g.RangeInt(0, 10));
  for (int i = 0; i < 4; ++i)
    wide.push_back(g.RangeInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  for (int i = 0; i < 4; ++i) small.push_back(g.RangeInt(-5, 3));
  EXPECT_EQ(tens, (std::vector<int>{6, 8, 7, 7, 0, 0, 0, 5}));
  EXPECT_EQ(wide, (std::vector<int>{1687694333, -270316909, 1702065866, -2066961557}));
  EXPECT_EQ(small, (std::vector<int>{-4, -4, -3, 0}));
}

TEST(Math, RandomIntegersAreEquallyLikely) {
  // A span that does not divide 2^32 must not favour its low values (the redraw rule).
  RandomGenerator g(11);
  const int span = 3, draws = 30000;
  int counts[span] = {};
  for (int i = 0; i < draws; ++i) ++counts[g.RangeInt(0, span)];
  for (int c : counts) EXPECT_NEAR(c, draws / span, draws / span * 0.05);
}
