/*
 * Tests how the main camera takes its pose and field of view from the active virtual camera. The
 * fixture creates a world with one tagged Camera, and MakeVcam adds virtual cameras with a given
 * priority and pose. VirtualCamera::Active answers at once, while the real camera moves when a
 * frame is stepped or when CameraBrain::ApplyNow is called. The tests therefore change virtual
 * cameras, step the world and compare poses. Noise, follow targets, lens overrides and prefab
 * content are checked along the same path.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;
using rendertest::ExpectNear;

namespace {

class VirtualCameraTest : public ::testing::Test {
 protected:
  // The tests rely on the tag to mark this camera as the one that virtual cameras drive.
  void SetUp() override {
    RegisterRenderTypes();
    GameObject* g = world.CreateGameObject("Cam");
    g->tag = "MainCamera";
    cam = g->AddComponent<Camera>();
  }

  // The component becomes active as soon as it is added, so the order of calls decides ties
  // between equal priorities. Priority is assigned afterwards, so the choice must use its present
  // value and not the one at activation.
  VirtualCamera* MakeVcam(const std::string& name, int priority, const Vector3& pos, const Vector3& euler) {
    GameObject* g = world.CreateGameObject(name);
    g->transform()->set_position(pos);
    g->transform()->set_eulerAngles(euler);
    auto* vc = g->AddComponent<VirtualCamera>();
    vc->priority = priority;
    return vc;
  }

  // Allows for float rounding: 1e-5 in position and a hundredth of a degree in rotation.
  void ExpectCameraAt(const VirtualCamera* vc) {
    ExpectNear(cam->transform()->position(), vc->transform()->position(), 1e-5f);
    EXPECT_LT(Quaternion::Angle(cam->transform()->rotation(), vc->transform()->rotation()), 1e-2f);
  }

  // GoogleTest builds a new fixture for each test, so no virtual camera carries over. The world
  // owns the camera, and cam merely points to it.
  World world;
  Camera* cam = nullptr;
};

}  // namespace

TEST_F(VirtualCameraTest, MainCameraTakesTheHighestPriority) {
  VirtualCamera* low = MakeVcam("low", 10, {1, 2, 3}, {10, 20, 0});
  VirtualCamera* high = MakeVcam("high", 20, {-4, 5, 6}, {0, -90, 0});
  world.StepFrames(1);
  EXPECT_EQ(VirtualCamera::Active(), high);
  ExpectCameraAt(high);
  // Dropping from 20 to 5 puts this camera below the other's 10. Nothing is switched on or off, so
  // the change must be picked up from the priority alone.
  high->priority = 5;
  world.StepFrames(1);
  EXPECT_EQ(VirtualCamera::Active(), low);
  ExpectCameraAt(low);
  EXPECT_EQ(world.FindSystem<CameraBrain>()->lastApplied(), low);
}

TEST_F(VirtualCameraTest, TiesGoToTheMostRecentlyActivated) {
  VirtualCamera* a = MakeVcam("a", 10, {1, 0, 0}, {});
  VirtualCamera* b = MakeVcam("b", 10, {2, 0, 0}, {});
  EXPECT_EQ(VirtualCamera::Active(), b);
  // Switching the component off and on counts as a new activation, which moves it ahead of the
  // other camera at the same priority.
  a->set_enabled(false);
  a->set_enabled(true);
  EXPECT_EQ(VirtualCamera::Active(), a);
  a->gameObject()->SetActive(false);
  EXPECT_EQ(VirtualCamera::Active(), b);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(VirtualCamera::Active(), nullptr);
  Vector3 before = cam->transform()->position();
  world.StepFrames(1);  // no active virtual camera: the camera stays
  EXPECT_EQ(cam->transform()->position(), before);
  // Reactivated in this order, the second one is the most recent and wins the tie again.
  b->gameObject()->SetActive(true);
  a->gameObject()->SetActive(true);
  EXPECT_EQ(VirtualCamera::Active(), a);
  world.StepFrames(1);
  ExpectCameraAt(a);
}

TEST_F(VirtualCameraTest, AReplacedLevelAnswersWithItsNewCameraAtOnce) {
  VirtualCamera* oldCam = MakeVcam("old", 10, {1, 0, 0}, {});
  world.StepFrames(1);
  world.Destroy(oldCam->gameObject());
  // No frame has passed since Destroy, so a destroyed camera must stop being a candidate
  // immediately and not at the end of the frame.
  EXPECT_EQ(VirtualCamera::Active(), nullptr);
  VirtualCamera* newCam = MakeVcam("new", 10, {0, 3, 0}, {0, 45, 0});
  EXPECT_EQ(VirtualCamera::Active(), newCam);
  // Applies the new pose without stepping a frame, for code that needs the camera in place
  // straight after a level change.
  world.FindSystem<CameraBrain>()->ApplyNow();
  ExpectCameraAt(newCam);
}

TEST_F(VirtualCameraTest, NoiseGainZeroGivesTheExactPose) {
  VirtualCamera* vc = MakeVcam("v", 10, {3, 1, -2}, {15, 30, 0});
  // The noise channel is optional and absent by default. Calling emplace creates it with default
  // values and returns a reference for adjusting them.
  NoiseChannel& n = vc->noise.emplace();
  n.positionAmplitude = {0.2f, 0.2f, 0.2f};
  n.amplitudeGain = 0;
  for (int i = 0; i < 30; ++i) {
    world.StepFrames(1);
    // Position is compared for exact equality, so a zero gain must add nothing at all, not merely
    // a small amount.
    ASSERT_EQ(cam->transform()->position(), vc->transform()->position());
    ASSERT_LT(Quaternion::Angle(cam->transform()->rotation(), vc->transform()->rotation()), 1e-3f);
  }
}

TEST_F(VirtualCameraTest, NoiseWobblesWithinItsAmplitudeAndRepeatsExactly) {
  // Each run builds its own world, so time starts from zero both times. Identical results then
  // show that the noise does not depend on the wall clock or on state left by an earlier run.
  auto run = [](std::vector<Quaternion>& out) {
    World w;
    GameObject* g = w.CreateGameObject("Cam");
    g->tag = "MainCamera";
    Camera* c = g->AddComponent<Camera>();
    GameObject* v = w.CreateGameObject("v");
    v->transform()->set_eulerAngles({0, 90, 0});
    auto* vc = v->AddComponent<VirtualCamera>();
    NoiseChannel& n = vc->noise.emplace();
    n.rotationAmplitude = {2, 2, 1};
    n.frequency = {1, 1, 1};
    float maxAngle = 0;
    for (int i = 0; i < 120; ++i) {
      w.StepFrames(1);
      out.push_back(c->transform()->rotation());
      maxAngle = std::max(maxAngle, Quaternion::Angle(c->transform()->rotation(), v->transform()->rotation()));
    }
    // The virtual camera's own transform is never perturbed.
    EXPECT_LT(Quaternion::Angle(v->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 1e-3f);
    return maxAngle;
  };
  std::vector<Quaternion> first, second;
  float maxAngle = run(first);
  run(second);
  // The amplitudes 2, 2 and 1 add up to 5 degrees, and the upper limit of 7 leaves some room above
  // that. The lower limit catches noise that is never applied.
  EXPECT_GT(maxAngle, 0.05f);        // it does wobble
  EXPECT_LT(maxAngle, 2.0f * 3.5f);  // within about the sum of the amplitudes
  ASSERT_EQ(first.size(), second.size());
  // Rotations are compared exactly, frame by frame, so even a tiny drift between the two runs
  // fails.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(VirtualCameraTest, FieldOfViewIsTakenOnlyWhenSet) {
  VirtualCamera* vc = MakeVcam("v", 10, {}, {});
  world.StepFrames(1);
  // The virtual camera sets no field of view, so the camera keeps its default of 60.
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
  vc->fieldOfView = 40.0f;
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
}

// One level's camera sets its own field of view; the next level's sets none and must see the
// camera's own again, not the last level's (which a follow-up level once inherited).
TEST_F(VirtualCameraTest, AVirtualCameraThatSetsNoFieldOfViewGivesTheCamerasOwnBack) {
  // Set before any frame is stepped, so this is the value to restore once no virtual camera
  // overrides it.
  cam->fieldOfView = 55.0f;
  VirtualCamera* wide = MakeVcam("wide", 10, {}, {});
  wide->fieldOfView = 70.0f;
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 70.0f);
  // A second override takes over directly from the first. The remembered value must remain 55 and
  // must not be replaced by the 70 in force at this moment.
  VirtualCamera* narrow = MakeVcam("narrow", 20, {}, {});
  narrow->fieldOfView = 35.0f;
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 35.0f);
  world.Destroy(narrow->gameObject());
  world.Destroy(wide->gameObject());
  MakeVcam("plain", 10, {}, {});
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 55.0f) << "the camera's own, from before any virtual camera set one";
}

// Here the source and the target of the pose are one transform. Writing noise into it would feed
// back into the next frame's input and make the object drift, so the position must stay exact over
// ten frames.
TEST_F(VirtualCameraTest, ACameraOnTheVirtualCamerasObjectIsLeftAlone) {
  GameObject* g = cam->gameObject();
  g->transform()->set_position({1, 2, 3});
  auto* vc = g->AddComponent<VirtualCamera>();
  vc->noise.emplace().positionAmplitude = {1, 1, 1};
  world.StepFrames(10);
  EXPECT_EQ(g->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(VirtualCameraTest, FollowAndLookAtTrackAMovingYawingTarget) {
  GameObject* runner = world.CreateGameObject("runner");
  VirtualCamera* vc = MakeVcam("follow", 10, {}, {});
  vc->follow = runner->transform();
  vc->followOffset = {0, 3, -5};  // behind and above
  vc->lookAt = runner->transform();
  runner->transform()->set_position({0, 0, 10});
  runner->transform()->set_eulerAngles({0, 90, 0});  // now facing +x: "behind" is -x
  world.StepFrames(1);
  // The offset turns with the target: a yaw of 90 degrees carries (0, 3, -5) to (-5, 3, 0), and
  // adding the runner's (0, 0, 10) gives (-5, 3, 10). Following moves the virtual camera's own
  // transform, and the real camera then copies it.
  ExpectNear(vc->transform()->position(), {-5, 3, 10});
  ExpectNear(cam->transform()->position(), {-5, 3, 10});
  ExpectNear(cam->transform()->forward(), (Vector3{0, 0, 10} - Vector3{-5, 3, 10}).Normalized());
  world.Destroy(runner);
  world.StepFrames(1);  // a dead target is ignored
  // With its target gone, the virtual camera keeps the last pose and does not jump to the origin
  // or to the bare offset.
  ExpectNear(vc->transform()->position(), {-5, 3, 10});
}

TEST_F(VirtualCameraTest, ContentDeclaresNoiseAndFollowTargets) {
  rendertest::TempContent content("vcam");
  // Steady states no priority, so Shaky's 11 has to outrank the default. Only Shaky declares a
  // noise block, which lets the test tell a missing channel from one filled with defaults.
  content.Write("Prefabs/Level.json", R"({"kind": "prefab", "root": {"name": "Level", "children": [
      {"name": "Body"},
      {"name": "Shaky", "components": [{"type": "VirtualCamera", "priority": 11,
          "noise": {"amplitudeGain": 1, "frequencyGain": 2}}]},
      {"name": "Steady", "components": [{"type": "VirtualCamera", "follow": {"ref": "Body"},
          "followOffset": [0, 1.5, 0], "followOffsetSpace": "World"}]}]}})");
  auto prefab = Resources::Load<PrefabAsset>("Prefabs/Level");
  ASSERT_TRUE(prefab);
  GameObject* level = Instantiate(*prefab);
  ASSERT_TRUE(level);
  auto* shaky = level->Find("Shaky")->GetComponent<VirtualCamera>();
  auto* steady = level->Find("Steady")->GetComponent<VirtualCamera>();
  ASSERT_TRUE(shaky->noise.has_value());
  EXPECT_FLOAT_EQ(shaky->noise->frequencyGain, 2.0f);
  EXPECT_FALSE(steady->noise.has_value());
  // The reference names an object, and the field receives that object's transform.
  EXPECT_EQ(steady->follow.get(), level->Find("Body")->transform());
  EXPECT_EQ(VirtualCamera::Active(), shaky);
  // What the level code does after loading: silence the active camera's noise.
  VirtualCamera::Active()->noise->amplitudeGain = 0;
  // With the gain at 0 the camera must match the virtual camera's pose, which shows that a change
  // made after loading takes effect on the next frame.
  world.StepFrames(1);
  ExpectCameraAt(shaky);
  // A live copy keeps the optional channel as it is.
  GameObject* copy = Instantiate(level);
  ASSERT_TRUE(copy);
  // Copying must preserve presence as well as absence: a copy that always created the channel
  // would fail on Steady, and one that dropped it would fail on Shaky.
  EXPECT_TRUE(copy->Find("Shaky")->GetComponent<VirtualCamera>()->noise.has_value());
  EXPECT_FALSE(copy->Find("Steady")->GetComponent<VirtualCamera>()->noise.has_value());
  EXPECT_EQ(ContentErrors::Count(), 0);
}
