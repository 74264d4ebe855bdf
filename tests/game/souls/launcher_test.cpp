// The soul launcher: the pitch clamp, turning and firing by drags, the cooldown and the aim.
#include <cmath>

#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/game/souls/souls_scene.h"

using namespace Brannoc::SoulsGame;

namespace {

class Launcher : public test::SoulsScene {
 protected:
  void SetUp() override {
    test::SoulsScene::SetUp();
    // one hungry demon far behind, so that the level is not won while these tests run
    MakeMap({test::DemonSpec{{0, 0, -50}, 1, 1000}});
    Play();
  }
  float Pitch() const { return launcher->transform()->localEulerAngles().x; }
  float Yaw() const { return launcher->transform()->localEulerAngles().y; }
  void TearDown() override {
    engine::Screen::ResetSize();
    test::SoulsScene::TearDown();
  }
  engine::InputScript& script() { return world.System<engine::InputScript>(); }
};

TEST(SoulLauncherClamp, ClampAngleKeepsWithinFortyDegreesOfLevel) {
  struct Case {
    float angle, want;
  } cases[] = {
      {0, 0},     {10, 10},   {40, 40},   {41, 40},   {179, 40},  {180, 40},  {181, 320},
      {300, 320}, {320, 320}, {350, 350}, {-10, 350}, {-40, 320}, {-50, 320}, {359.5f, 359.5f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SoulLauncher::ClampAngle(c.angle, -40, 40), c.want) << c.angle;
}

TEST_F(Launcher, DragsTurnTheLauncherTheWayTheDeltaSays) {
  launcher->GesturePanDelta(50, 0);  // 0.1 degree per unit at the reference scale
  EXPECT_NEAR(Yaw(), 5, 1e-3f);
  EXPECT_NEAR(Pitch(), 0, 1e-3f);
  launcher->GesturePanDelta(0, 100);  // up lowers the pitch angle
  EXPECT_NEAR(Pitch(), 350, 1e-3f);
  launcher->GesturePanDelta(-100, -150);
  EXPECT_NEAR(Pitch(), 5, 1e-3f);
  EXPECT_NEAR(Yaw(), 355, 1e-3f);
}

TEST_F(Launcher, OnAScreenOfHalfTheReferenceHeightADragTurnsTwiceAsFarPerReceivedUnit) {
  engine::Screen::SetSize(621, 1344);  // scale 0.5
  launcher->GesturePanDelta(50, 0);    // the received delta is divided by the scale once more
  EXPECT_NEAR(Yaw(), 10, 1e-3f);
  // through the pan controller: 40 pixels become 80 received units, then 16 degrees
  script().Press({300, 600});
  script().Move({340, 600});
  world.StepFrames(3);
  EXPECT_NEAR(Yaw(), 26, 1e-3f);
  script().Release();
  world.StepFrames(2);
}

TEST_F(Launcher, ThePitchStopsAtFortyDegreesEitherSideAndNeverWraps) {
  for (int i = 0; i < 30; ++i) launcher->GesturePanDelta(0, -100);  // 10 degrees down each
  EXPECT_NEAR(Pitch(), 40, 1e-3f);
  for (int i = 0; i < 30; ++i) {
    launcher->GesturePanDelta(0, 100);
    const float p = Pitch();
    EXPECT_TRUE(p <= 40.001f || p >= 319.999f) << p;
  }
  EXPECT_NEAR(Pitch(), 320, 1e-3f);
}

TEST_F(Launcher, DragsOutsidePlayingDoNothing) {
  gameComp->set_state(Brannoc::Game::States::Lose);
  launcher->GesturePanDelta(100, 100);
  EXPECT_NEAR(Yaw(), 0, 1e-4f);
  EXPECT_TRUE(Souls().empty());
}

TEST_F(Launcher, WithFireRateZeroEveryDragUpdateFiresOneSoul) {
  for (int i = 1; i <= 4; ++i) {
    launcher->GesturePanDelta(1, 0);
    EXPECT_EQ(Souls().size(), static_cast<size_t>(i));
  }
}

TEST_F(Launcher, TheCooldownLetsOneSoulGoPerFireRate) {
  launcher->fireRate = 0.5f;
  int updates = 0;
  for (int frame = 0; frame < 60; ++frame) {  // one second, a drag update every frame
    launcher->GesturePanDelta(1, 0);
    ++updates;
    world.StepFrames(1);
  }
  EXPECT_EQ(updates, 60);
  // at 0, then once the 0.5 s have run out (frame timing may add one frame each time)
  EXPECT_EQ(Souls().size(), 2u);
}

TEST_F(Launcher, AHeldMotionlessFingerFiresNothing) {
  script().Press({600, 1300});
  script().WaitFrames(10);
  world.StepFrames(12);
  EXPECT_TRUE(Souls().empty());
  script().Move({640, 1300});  // a real drag through the pan controller
  world.StepFrames(2);
  EXPECT_EQ(Souls().size(), 1u);
  EXPECT_NEAR(Yaw(), 4, 1e-3f);
  script().WaitFrames(10);
  world.StepFrames(12);
  EXPECT_EQ(Souls().size(), 1u);
  script().Release();
  world.StepFrames(2);
}

TEST_F(Launcher, WithNothingOnTheProjectileLayerSoulsFlyTowardsThePoint200UnitsAhead) {
  // a solid wall on another layer does not stop the aim
  engine::GameObject* wall = world.CreateGameObject("Wall");
  wall->transform()->set_position({0, 0, 20});
  wall->AddComponent<engine::BoxCollider>()->set_size({10, 10, 1});
  world.StepFrames(1);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_TRUE(cam);
  const engine::Vector3 aim = launcher->Aim();
  EXPECT_NEAR(aim.x, 0, 1e-3f);
  EXPECT_NEAR(aim.y, 0, 1e-3f);
  EXPECT_NEAR(aim.z, 200 + cam->nearClipPlane, 1e-2f);

  launcher->GesturePanDelta(0, 0);
  ASSERT_EQ(Souls().size(), 1u);
  engine::Rigidbody* rb = Souls()[0]->body();
  ASSERT_TRUE(rb);
  const engine::Vector3 want = (aim - engine::Vector3{0, -0.5f, 1}).Normalized() * 10;
  world.StepFrames(1);
  EXPECT_NEAR(rb->velocity().x, want.x, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, want.y, 1e-3f);
  EXPECT_NEAR(rb->velocity().z, want.z, 1e-3f);
}

TEST_F(Launcher, AimStopsAtTheFirstColliderOnTheProjectileLayer) {
  engine::GameObject* target = world.CreateGameObject("Target");
  target->layer = engine::Layers::NameToLayer("Projectile");
  target->transform()->set_position({0, 0, 30});
  target->AddComponent<engine::BoxCollider>()->set_size({4, 4, 2});
  world.StepFrames(1);
  EXPECT_NEAR(launcher->Aim().z, 29, 1e-3f);
  launcher->GesturePanDelta(0, 0);
  ASSERT_EQ(Souls().size(), 1u);
  world.StepFrames(1);
  engine::Vector3 v = Souls()[0]->body()->velocity();
  EXPECT_NEAR(v.Length(), 10, 1e-3f);
  EXPECT_NEAR(v.y / v.z, 0.5f / 28, 1e-4f);  // from (0, -0.5, 1) up to (0, 0, 29)
}

TEST_F(Launcher, ASoulAppearsAtTheLaunchPointUnderTheCurrentMap) {
  launcher->GesturePanDelta(0, 0);
  ASSERT_EQ(Souls().size(), 1u);
  const engine::Vector3 at = Souls()[0]->transform()->position();
  EXPECT_NEAR(engine::Vector3::Distance(at, {0, -0.5f, 1}), 0, 1e-4f);
  EXPECT_EQ(Souls()[0]->gameObject()->parent(), MapObject());
}

TEST_F(Launcher, WithoutASoulTemplateFiringIsALoggedNoOp) {
  launcher->soul = {};
  engine::Log::Clear();
  launcher->GesturePanDelta(1, 0);
  launcher->GesturePanDelta(1, 0);
  EXPECT_TRUE(Souls().empty());
  EXPECT_EQ(engine::Log::Count("SoulLauncher"), 1);
}

}  // namespace
