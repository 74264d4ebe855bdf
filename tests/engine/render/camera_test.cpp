/*
 * Checks the mapping between world, viewport and screen coordinates against geometry worked out by
 * hand, then checks which camera Camera::main() returns. The cases place cameras in the fixture's
 * world and compare projected points, rays and matrices with expected values, or send a point out
 * and back. Results also depend on two pieces of shared state: the screen size, which scales
 * pixels and shapes the aspect, and the current world, whose cameras Camera::main() looks through.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

using namespace engine;
using rendertest::ExpectNear;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  // The size is static state, and a case here changes it to 1000 x 500. Resetting before and after
  // keeps the cases that assume 1242 x 2688 independent of the order they run in.
  void SetUp() override { Screen::ResetSize(); }
  void TearDown() override { Screen::ResetSize(); }

  Camera* MakeCamera(const Vector3& pos, const Vector3& euler, const std::string& tag = "MainCamera") {
    GameObject* g = world.CreateGameObject("Cam");
    g->tag = tag;
    g->transform()->set_position(pos);
    g->transform()->set_eulerAngles(euler);
    return g->AddComponent<Camera>();
  }

  World world;
};

const Vector3 kRotations[] = {{0, 0, 0}, {0, 90, 0}, {30, -45, 10}, {-60, 180, 0}, {89, 10, -30}};

}  // namespace

TEST_F(CameraTest, ScreenCentreRayPointsAlongForward) {
  for (const Vector3& e : kRotations) {
    Camera* cam = MakeCamera({1, 2, 3}, e);
    Vector3 fwd = cam->transform()->forward();
    Ray r = cam->ScreenPointToRay(Vector2{Screen::width() * 0.5f, Screen::height() * 0.5f});
    ExpectNear(r.direction, fwd);
    // The ray starts on the near plane rather than at the camera, so the expected origin is moved
    // along forward by nearClipPlane.
    ExpectNear(r.origin, Vector3{1, 2, 3} + fwd * cam->nearClipPlane);
    ExpectNear(cam->ViewportPointToRay(Vector2{0.5f, 0.5f}).direction, fwd);
    world.Destroy(cam->gameObject());
  }
}

TEST_F(CameraTest, RightAndUpOnScreenAreRightAndUpInTheWorld) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  Vector3 right = cam->WorldToScreenPoint({1, 0, 10});
  Vector3 up = cam->WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, Screen::width() * 0.5f);
  EXPECT_NEAR(right.y, Screen::height() * 0.5f, 1e-2f);
  EXPECT_GT(up.y, Screen::height() * 0.5f);
  EXPECT_NEAR(up.z, 10.0f, 1e-5f);
  // Turned 90 degrees to the right, the camera sees +x straight ahead.
  cam->transform()->set_eulerAngles({0, 90, 0});
  Vector3 ahead = cam->WorldToScreenPoint({10, 0, 0});
  EXPECT_NEAR(ahead.x, Screen::width() * 0.5f, 1e-2f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // Behind the camera: negative depth.
  EXPECT_LT(cam->WorldToScreenPoint({-10, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
  const Vector3 points[] = {{0, 0, 10}, {3, -2, 8}, {-40, 15, 200}, {0.5f, 0.25f, 1}};
  for (bool ortho : {false, true})
    for (const Vector3& e : kRotations) {
      Camera* cam = MakeCamera({-3, 5, -7}, e);
      cam->orthographic = ortho;
      for (const Vector3& local : points) {
        // The points are given in camera space, so local.z is the depth that the projection must
        // report below.
        Vector3 p = cam->transform()->TransformPoint(local);
        Vector3 screen = cam->WorldToScreenPoint(p);
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        // The allowed error grows with depth: 0.004 at depth 1, 0.402 at depth 200.
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f * (1 + local.z));
        Vector3 vp = cam->WorldToViewportPoint(p);
        ExpectNear(cam->ViewportToWorldPoint(vp), p, 2e-3f * (1 + local.z));
        // The screen ray through the projected point passes through the point.
        Ray ray = cam->ScreenPointToRay(Vector2{screen.x, screen.y});
        Vector3 toPoint = p - ray.origin;
        ExpectNear(toPoint.Normalized(), ray.direction, 1e-3f);
      }
      world.Destroy(cam->gameObject());
    }
}

TEST_F(CameraTest, ViewportCornersAreTheFrustumEdges) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  // Half of a 60 degree vertical field of view, which a new camera is expected to have. At depth 1
  // the frustum reaches tan(30) = 0.577 above and below the axis, and 0.577 * 0.462 = 0.267 to
  // either side.
  float halfH = std::tan(30.0f * Mathf::Deg2Rad);
  float halfW = halfH * cam->aspect();
  EXPECT_NEAR(cam->aspect(), 1242.0f / 2688.0f, 1e-6f);
  struct Corner {
    Vector2 vp;
    Vector2 signs;
  };
  const Corner corners[] = {{{0, 0}, {-1, -1}}, {{1, 0}, {1, -1}}, {{0, 1}, {-1, 1}}, {{1, 1}, {1, 1}}};
  for (const Corner& c : corners) {
    Vector3 expected = Vector3{c.signs.x * halfW, c.signs.y * halfH, 1}.Normalized();
    ExpectNear(cam->ViewportPointToRay(c.vp).direction, expected);
    Vector3 pixel = cam->ViewportToScreenPoint({c.vp.x, c.vp.y, 0});
    EXPECT_NEAR(pixel.x, c.vp.x * Screen::width(), 1e-3f);
    EXPECT_NEAR(pixel.y, c.vp.y * Screen::height(), 1e-3f);
    // At depth 5 the half extents are five times larger, so these points lie on the frustum's
    // edges and must land on the viewport corners.
    Vector3 vp = cam->WorldToViewportPoint({c.signs.x * halfW * 5, c.signs.y * halfH * 5, 5});
    EXPECT_NEAR(vp.x, c.vp.x, 1e-4f);
    EXPECT_NEAR(vp.y, c.vp.y, 1e-4f);
  }
}

TEST_F(CameraTest, ViewportRectAndScreenSizeShapeThePixelMapping) {
  Screen::SetSize(1000, 500);
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->rect = Rect(0.5f, 0, 0.5f, 1);  // right half of the screen
  EXPECT_EQ(cam->pixelWidth(), 500);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  // The rect starts at pixel 500 and is 500 wide, so its centre is 500 + 250 = 750 across and 250
  // up.
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 4});
  EXPECT_NEAR(centre.x, 750.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 250.0f, 1e-3f);
  ExpectNear(cam->ScreenPointToRay(Vector2{750, 250}).direction, {0, 0, 1});
  Screen::SetSize(0, 10);  // refused
  EXPECT_EQ(Screen::width(), 1000);
  EXPECT_TRUE(Log::Contains("Screen.SetSize: refused"));
}

TEST_F(CameraTest, MatricesAgreeWithTheProjectionHelpers) {
  Camera* cam = MakeCamera({2, -1, 4}, {15, 40, 0});
  Vector3 p{5, 3, 20};
  // MultiplyPoint divides by w, giving coordinates from -1 to 1 inside the view; (ndc + 1) / 2
  // moves them to the viewport's 0 to 1, so -1 becomes 0 and 0 becomes 0.5.
  Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
  Vector3 vp = cam->WorldToViewportPoint(p);
  EXPECT_NEAR((ndc.x + 1) * 0.5f, vp.x, 1e-4f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f, vp.y, 1e-4f);
  ExpectNear(cam->worldToCameraMatrix() * cam->cameraToWorldMatrix(), Matrix4x4::Identity(), 1e-4f);
  // The object's scale does not affect the view.
  cam->transform()->set_localScale({3, 3, 3});
  ExpectNear(cam->WorldToViewportPoint(p), vp, 1e-5f);
}

TEST_F(CameraTest, NonFiniteInputIsLoggedAndNeutral) {
  Camera* cam = MakeCamera({1, 1, 1}, {0, 90, 0});
  float nan = std::nanf("");
  Log::Clear();
  Ray r = cam->ScreenPointToRay(Vector2{nan, 10});
  // With a bad pixel the ray falls back to the camera's own position, without the near plane
  // offset, and to forward, which is +x after the 90 degree turn.
  ExpectNear(r.origin, {1, 1, 1});
  ExpectNear(r.direction, {1, 0, 0});
  ExpectNear(cam->ScreenToWorldPoint({nan, 0, 5}), {1, 1, 1});
  ExpectNear(cam->WorldToScreenPoint({0, nan, 0}), {0, 0, 0});
  EXPECT_EQ(Log::Count(LogLevel::Warning, "non-finite"), 3);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraThenFallsBack) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera({}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), other);  // no tagged camera: the first enabled one
  Camera* tagged = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), tagged);
  tagged->set_enabled(false);
  EXPECT_EQ(Camera::main(), other);
  tagged->set_enabled(true);
  // Disabling the component and deactivating its object are separate switches, and either one
  // takes the camera out of the choice.
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), other);
  tagged->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), tagged);
  world.Destroy(tagged->gameObject());
  EXPECT_EQ(Camera::main(), other);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, MainBelongsToTheCurrentWorld) {
  Camera* first = MakeCamera({}, {});
  {
    World second;  // becomes current
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* g = second.CreateGameObject("Cam2");
    g->tag = "MainCamera";
    Camera* c2 = g->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), c2);
    // The second world is still alive here; only switching the current world changes the answer.
    world.MakeCurrent();
    EXPECT_EQ(Camera::main(), first);
  }
}
