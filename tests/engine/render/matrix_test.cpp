/*
 * Checks the 4x4 matrix type against results reached without it: quaternion arithmetic, points
 * worked out by hand, and identities such as a matrix times its inverse. The cases share no
 * changing state and can run in any order. Together they pin down the conventions that callers
 * depend on: column-major storage, the right factor applied first, +z as the viewing direction and
 * clip depth from -1 to 1.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/math/Matrix4x4.h"

using namespace engine;
using rendertest::ExpectNear;

namespace {

struct Pose {
  Vector3 t;
  Vector3 euler;
  Vector3 s;
};

// The last pose mixes large offsets with tiny scales: its determinant is 0.01 * 0.02 * 0.03 =
// 0.000006, so an inverse that took small determinants for zero would fail on it.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 7}, {30, -45, 10}, {2, 0.5f, 3}},
    {{100, -200, 50}, {-80, 170, 95}, {0.01f, 0.02f, 0.03f}},
};

}  // namespace

TEST(Matrix4x4, TrsTransformsPointsLikeScaleThenRotateThenMove) {
  const Vector3 probes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.3f, -2, 5}};
  for (const Pose& p : kPoses) {
    Quaternion q = Quaternion::Euler(p.euler);
    Matrix4x4 m = Matrix4x4::TRS(p.t, q, p.s);
    for (const Vector3& v : probes) {
      Vector3 expected = p.t + q * Vector3::Scale(v, p.s);
      ExpectNear(m.MultiplyPoint3x4(v), expected, 1e-3f);
      ExpectNear(m.MultiplyPoint(v), expected, 1e-3f);
      ExpectNear(m.MultiplyVector(v), q * Vector3::Scale(v, p.s), 1e-3f);
    }
  }
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
  Matrix4x4 move = Matrix4x4::Translate({5, 0, 0});
  Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
  // Turn first: forward becomes right, then moved by 5 along x.
  ExpectNear((move * turn).MultiplyPoint({0, 0, 1}), {6, 0, 0});
  // Move first, then turn the moved point (5, 0, 1) about the origin: x -> -z, z -> x.
  ExpectNear((turn * move).MultiplyPoint({0, 0, 1}), {1, 0, -5});
}

TEST(Matrix4x4, InverseUndoesEveryPose) {
  for (const Pose& p : kPoses) {
    Matrix4x4 m = Matrix4x4::TRS(p.t, Quaternion::Euler(p.euler), p.s);
    bool ok = false;
    Matrix4x4 inv = m.Inverse(&ok);
    ASSERT_TRUE(ok);
    ExpectNear(m * inv, Matrix4x4::Identity(), 1e-3f);
    ExpectNear(inv * m, Matrix4x4::Identity(), 1e-3f);
  }
}

TEST(Matrix4x4, InverseOfAGeneralMatrixWithProjectiveRow) {
  Matrix4x4 a;
  // Storage runs down the columns, so m[3], m[7], m[11] and m[15] make the bottom row 3, 0, 1, 5.
  // An inverse that assumed 0, 0, 0, 1 there would fail.
  const float values[16] = {2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, 2, -1, 5};
  for (int i = 0; i < 16; ++i) a.m[i] = values[i];
  bool ok = false;
  Matrix4x4 inv = a.Inverse(&ok);
  ASSERT_TRUE(ok);
  ExpectNear(a * inv, Matrix4x4::Identity(), 1e-4f);
  EXPECT_NEAR(a.Determinant() * inv.Determinant(), 1.0f, 1e-4f);
}

TEST(Matrix4x4, SingularOrNonFiniteInverseIsZeroAndReported) {
  Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  Matrix4x4 nan = Matrix4x4::Identity();
  nan.m[5] = std::nanf("");
  for (const Matrix4x4& m : {flat, nan}) {
    // Starts as true so that a call that never writes the flag is caught.
    bool ok = true;
    EXPECT_EQ(m.Inverse(&ok), Matrix4x4::Zero());
    EXPECT_FALSE(ok);
  }
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
  Matrix4x4 a;
  for (int i = 0; i < 16; ++i) a.m[i] = static_cast<float>(i);
  Matrix4x4 t = a.Transposed();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), a(c, r));
  EXPECT_EQ(t.Transposed(), a);
  // Column-major storage: element (row 1, column 2) is m[9].
  EXPECT_EQ(a(1, 2), 9.0f);
}

TEST(Matrix4x4, PerspectiveMapsTheDepthRangeToClipMinusOneToOne) {
  Matrix4x4 p = Matrix4x4::Perspective(60, 0.5f, 0.3f, 1000);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 1000}).z, 1.0f, 1e-4f);
  Vector4 clip = p * Vector4(0, 0, 7, 1);
  EXPECT_FLOAT_EQ(clip.w, 7.0f);  // w carries the view depth
  // A point on the top edge of the field of view lands on clip y = 1.
  float halfH = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
  EXPECT_NEAR(p.MultiplyPoint({0, halfH, 10}).y, 1.0f, 1e-4f);
  // The aspect is 0.5, so at depth 10 the side edge is half as far out as the top one: 5.77 * 0.5
  // = 2.89.
  EXPECT_NEAR(p.MultiplyPoint({halfH * 0.5f, 0, 10}).x, 1.0f, 1e-4f);
}

TEST(Matrix4x4, DegenerateProjectionsAreIdentity) {
  // In turn: no field of view, no width, near equal to far, left equal to right. Each would make
  // the projection formula divide by zero, so identity is expected instead.
  EXPECT_TRUE(Matrix4x4::Perspective(0, 1, 0.3f, 10).IsIdentity());
  EXPECT_TRUE(Matrix4x4::Perspective(60, 0, 0.3f, 10).IsIdentity());
  EXPECT_TRUE(Matrix4x4::Perspective(60, 1, 5, 5).IsIdentity());
  EXPECT_TRUE(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1).IsIdentity());
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheClipCube) {
  Matrix4x4 o = Matrix4x4::Ortho(-2, 4, -1, 3, 1, 11);
  ExpectNear(o.MultiplyPoint({-2, -1, 1}), {-1, -1, -1});
  ExpectNear(o.MultiplyPoint({4, 3, 11}), {1, 1, 1});
  // The middle of the box: (-2 + 4) / 2 = 1, (-1 + 3) / 2 = 1 and (1 + 11) / 2 = 6.
  ExpectNear(o.MultiplyPoint({1, 1, 6}), {0, 0, 0});
}

TEST(Matrix4x4, ViewAndLookAtPutTheTargetOnThePositiveZAxis) {
  Vector3 eye{3, 4, -5};
  Vector3 target{-2, 1, 8};
  Matrix4x4 v = Matrix4x4::LookAt(eye, target);
  ExpectNear(v.MultiplyPoint(eye), {0, 0, 0});
  // The target lies straight ahead, so x and y vanish and z is the full distance, sqrt(25 + 9 +
  // 169) = 14.25.
  ExpectNear(v.MultiplyPoint(target), {0, 0, Vector3::Distance(eye, target)}, 1e-3f);
  // View is the inverse of the eye's pose.
  Quaternion q = Quaternion::Euler(20, -70, 5);
  ExpectNear(Matrix4x4::View(eye, q), Matrix4x4::TRS(eye, q, Vector3::One()).Inverse(), 1e-4f);
  // A target at the eye keeps looking along +z.
  ExpectNear(Matrix4x4::LookAt(eye, eye).MultiplyPoint(eye + Vector3{0, 0, 2}), {0, 0, 2});
}
