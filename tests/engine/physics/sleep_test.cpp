// Bodies at rest fall asleep, keep their contacts while asleep, and wake when what holds them
// goes away or something pushes them.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Steps a simulated world until a crate on the ground falls asleep, then checks what the sleeping
// body still does and what wakes it. Each test gets its crate from Sleeper(), which needs ground
// already in the world, and then disturbs it or counts events. Waking is mostly judged by
// movement, since a body wrongly left asleep would stay where it was.
class SleepTest : public PhysicsTest {
 protected:
  // A box resting on the ground long enough to fall asleep.
  Rigidbody* Sleeper() {
    GameObject* g = Object("Crate", {0, 1.0f, 0});
    g->AddComponent<BoxCollider>();
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    EXPECT_FALSE(rb->IsSleeping());
    world.StepSeconds(4);
    EXPECT_TRUE(rb->IsSleeping());
    return rb;
  }
  float Height(Rigidbody* rb) { return rb->transform()->position().y; }
};

TEST_F(SleepTest, SleepingBodyStillRaisesStayEvents) {
  auto* onGround = Ground()->gameObject()->AddComponent<Recorder>();
  Rigidbody* crate = Sleeper();
  int stays = onGround->Count("CollisionStay");
  world.StepSeconds(0.2);
  // Ten more events in 0.2 s means one per 0.02 s physics step, so sleeping must not skip a single
  // one.
  EXPECT_EQ(onGround->Count("CollisionStay"), stays + 10);
  EXPECT_EQ(onGround->Count("CollisionExit"), 0);
  EXPECT_NEAR(Height(crate), 1.0f, 0.02f);
}

TEST_F(SleepTest, SleepingBodyInsideATriggerKeepsRaisingTriggerStay) {
  GameObject* volume = Object("Volume", {0, 1, 0});
  auto* box = volume->AddComponent<BoxCollider>();
  // Centred on y = 1, the volume spans -0.5 to 2.5, so the crate rests inside it throughout.
  box->set_size({3, 3, 3});
  box->set_isTrigger(true);
  auto* onVolume = volume->AddComponent<Recorder>();
  Ground();
  Sleeper();
  int stays = onVolume->Count("TriggerStay");
  world.StepSeconds(0.2);
  EXPECT_EQ(onVolume->Count("TriggerStay"), stays + 10);
}

TEST_F(SleepTest, SleepingBodyWakesWhenItsSupportGoes) {
  struct Case {
    const char* how;
  };
  const Case cases[] = {{"disable"}, {"destroy"}, {"move"}, {"ignore"}};
  for (const Case& c : cases) {
    BoxCollider* ground = Ground();
    // Tests false once the object is destroyed, so the cleanup below does not destroy it twice in
    // the "destroy" case.
    Ref<GameObject> groundObject(ground->gameObject());
    Rigidbody* crate = Sleeper();
    std::string how = c.how;
    if (how == "disable")
      ground->set_enabled(false);
    else if (how == "destroy")
      world.Destroy(ground->gameObject());
    else if (how == "move")
      ground->transform()->set_position({0, -5, 0});
    else
      Physics::IgnoreCollision(ground, crate->GetComponent<Collider>());
    world.StepSeconds(0.5);
    EXPECT_LT(Height(crate), 0.0f) << c.how;
    // All cases share one world, so leftovers would disturb the next crate.
    world.Destroy(crate->gameObject());
    if (groundObject) world.Destroy(groundObject.get());
  }
}

TEST_F(SleepTest, SleepingBodyWakesWhenPushedOrMoved) {
  Ground();
  Rigidbody* crate = Sleeper();
  crate->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  EXPECT_FALSE(crate->IsSleeping());
  world.StepFrames(5);
  EXPECT_GT(Height(crate), 1.3f);
  world.StepSeconds(4);
  // Fatal on failure, because lifting a crate that is still awake would prove nothing.
  ASSERT_TRUE(crate->IsSleeping());
  crate->transform()->set_position({0, 3, 0});  // asleep again, then lifted by its transform
  world.StepSeconds(0.3);
  EXPECT_LT(Height(crate), 2.8f);
}

TEST_F(SleepTest, KinematicBodyWakesWhatItPushes) {
  Ground();
  Rigidbody* crate = Sleeper();
  GameObject* pusher = Object("Pusher", {-3, 1, 0});
  pusher->AddComponent<BoxCollider>();
  pusher->AddComponent<Rigidbody>()->set_isKinematic(true);
  for (int i = 0; i < 50; ++i) {
    // The last position is -3 + 0.05 * 49 = -0.55, short of the crate's starting x of 0, so the
    // crate moves only if contact wakes it.
    pusher->transform()->set_position({-3 + 0.05f * static_cast<float>(i), 1, 0});
    world.StepFrames(1);
  }
  EXPECT_GT(crate->transform()->position().x, 0.3f);
}

}  // namespace
}  // namespace physics_test
