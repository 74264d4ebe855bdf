// The player's viewpoint: who is lit under the screen centre, and look-around blocked while
// the finger rests on the notebook.
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "game/people/IInteractable.h"
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;

namespace {

// These tests turn or walk the player's body and check what the ray through the screen centre
// finds, whether that person is lit and whether the view may turn. The scene is already playing,
// with John straight ahead and within reach, so Yaw(0) looks at him and Yaw(90) or Yaw(180) looks
// past him. Being found and being lit are separate results: interactable() can return John while
// his highlight is off.
class Viewpoint : public NotebookScene {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    Build({{"John", {0, 0, 2.5f}, {{"Poison", false}}}});
    Play();
    john = PersonAt(0);
  }
  bool Lit() const { return john->highlighter()->isOn(); }
  void Yaw(float degrees) {
    body->transform()->set_localEulerAngles({0, degrees, 0});
    // The view is evaluated frame by frame, so a turn shows in the highlight only after stepping.
    world.StepFrames(2);
  }
  engine::Vector2 NotebookOnScreen() const {
    bool ok = false;
    engine::Vector2 p = engine::UiQuery::ScreenCenter(book->_bookCanvas.get(), &ok);
    // ScreenCenter reports failure through the flag; without this check a useless point could pass
    // for a place on the notebook.
    EXPECT_TRUE(ok);
    return p;
  }
  Brannoc::CharacterInteraction* john = nullptr;
};

TEST_F(Viewpoint, SetsUpItsCameraAndTheHighlightRenderer) {
  engine::Transform* vc = body->VirtualCamera()->transform();
  EXPECT_EQ(vc->localPosition(), body->_cameraOffset);
  EXPECT_NEAR(engine::Quaternion::Angle(vc->localRotation(), engine::Quaternion::Identity()), 0, 1e-3);
  EXPECT_EQ(highlight->blurIterations, body->_defaultHighlightSize);
  EXPECT_EQ(body->book(), book);
}

TEST_F(Viewpoint, LightsALivingPersonOnlyWhileTheNotebookCanTakeANewTarget) {
  struct Case {
    const char* what;
    bool writing;
    bool hasName;
    bool lit;
  } cases[] = {{"idle", false, false, true}, {"writing", true, false, false}, {"name written", false, true, false}};
  for (const Case& c : cases) {
    // Looking away first makes each row start unlit, so the light seen after Yaw(0) comes from
    // this row's flags and not from the row before.
    Yaw(90);  // away: the light goes off
    ASSERT_FALSE(Lit()) << c.what;
    book->set_Writting(c.writing);
    book->set_HasName(c.hasName);
    Yaw(0);
    EXPECT_EQ(Lit(), c.lit) << c.what;
    EXPECT_EQ(body->interactable(), static_cast<Brannoc::IInteractable*>(john)) << c.what;
  }
}

TEST_F(Viewpoint, EmptySkyAfterALitPersonSwitchesItOffAndForgetsIt) {
  world.StepFrames(2);
  ASSERT_TRUE(Lit());
  Yaw(180);
  EXPECT_FALSE(Lit());
  EXPECT_EQ(body->interactable(), nullptr);
}

TEST_F(Viewpoint, ADeadOrFarPersonIsNotLit) {
  john->set_IsDead(true);
  world.StepFrames(2);
  EXPECT_FALSE(Lit());
  EXPECT_EQ(body->interactable(), static_cast<Brannoc::IInteractable*>(john));  // seen, not lit

  // He is brought back to life before he is moved, so that distance alone can keep him dark.
  john->set_IsDead(false);
  john->transform()->set_position({0, 0, 5.5f});  // beyond the 3.5 units of reach
  Yaw(90);
  Yaw(0);
  EXPECT_FALSE(Lit());
  EXPECT_EQ(body->interactable(), nullptr);
}

TEST_F(Viewpoint, APlayerLayerColliderNeverBlocksTheCentreRay) {
  engine::GameObject* wall = world.CreateGameObject("PlayerLayerWall", map->gameObject());
  wall->layer = engine::Layers::NameToLayer("Player");
  // The wall stands at 1.2, between the player and John at 2.5, and covers the centre of the view.
  // Only its layer differs between the two halves of the test.
  wall->transform()->set_position({0, 1.5f, 1.2f});
  wall->AddComponent<engine::BoxCollider>()->set_size({2, 2, 0.1f});
  Yaw(90);
  Yaw(0);
  EXPECT_TRUE(Lit());
  wall->layer = 0;  // the same wall on another layer hides him
  Yaw(90);
  Yaw(0);
  EXPECT_FALSE(Lit());
}

TEST_F(Viewpoint, AFingerOnTheNotebookBlocksLookAroundInTheSameFrame) {
  engine::Vector2 onBook = NotebookOnScreen();
  // A point high on the screen, well away from the notebook, for the drag that should turn the
  // view.
  engine::Vector2 sky{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.9f};
  ASSERT_TRUE(player->IsControllable);
  Script().Press(onBook);
  // Exactly one frame: if the block came a frame later, the start of the drag would already turn
  // the view.
  world.StepFrames(1);  // the press frame
  EXPECT_FALSE(player->IsControllable);
  float yaw = body->transform()->localEulerAngles().y;
  // The same 300 units as the free drag below, so the two differ only in where the finger went
  // down.
  Script().MoveAlong({onBook, onBook + engine::Vector2{300, 0}}, 0.3f);
  Script().Release();
  world.StepUntil([&] { return Script().IsIdle(); }, 2);
  world.StepFrames(1);
  EXPECT_NEAR(body->transform()->localEulerAngles().y, yaw, 1e-3);  // the view did not turn

  Script().Drag({sky, sky + engine::Vector2{300, 0}}, 0.3f);  // off the notebook it turns
  world.StepUntil([&] { return Script().IsIdle(); }, 2);
  world.StepFrames(1);
  EXPECT_TRUE(player->IsControllable);
  // The turn is proportional to the drag: 300 units times PAN_SENSITIVITY, added to the yaw from
  // before.
  EXPECT_NEAR(body->transform()->localEulerAngles().y, yaw + 300 * Brannoc::Player::PAN_SENSITIVITY, 0.05);
}

TEST_F(Viewpoint, AScriptedWalkKeepsTheViewLockedUntilItEnds) {
  int done = 0;
  body->MoveTo({1, 0, 0}, {0, 45, 0}, 1.0f, [&] { ++done; });
  // Halfway through the one-second walk; the further 0.6 s below bring the total to 1.1 s, just
  // past its end.
  world.StepSeconds(0.5);
  EXPECT_FALSE(player->IsControllable);  // the per-frame check does not unlock it
  world.StepSeconds(0.6);
  // The count also catches a callback that runs more than once.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(player->IsControllable);
  EXPECT_NEAR(body->transform()->eulerAngles().y, 45, 0.5);
}

TEST_F(Viewpoint, ContactsNeverSpinTheBody) {
  auto* rb = body->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(rb);
  engine::Quaternion before = body->transform()->rotation();
  // What a glancing contact leaves behind: a spin and a turned inertia frame.
  rb->set_angularVelocity({0, 3, 0});
  rb->set_inertiaTensorRotation(engine::Quaternion::Euler(0, 40, 0));
  // Both values must be reset by the body's own update, since nothing else in the test touches
  // them.
  world.StepFrames(2);
  EXPECT_EQ(rb->angularVelocity(), engine::Vector3::Zero());
  EXPECT_EQ(rb->inertiaTensorRotation(), engine::Quaternion::Identity());
  // Zero spin alone does not prove enough: a reset after the physics step would leave the body
  // already turned.
  EXPECT_LT(engine::Quaternion::Angle(before, body->transform()->rotation()), 0.01f) << "the body turned";
}

}  // namespace
