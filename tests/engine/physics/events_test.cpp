// Contact and trigger events: who receives them, when enter / stay / exit come, and what
// happens when colliders are disabled, moved by their transforms or destroyed mid-contact.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A static trigger box straddling the path of a ball that flies along +x without gravity.
struct TriggerCourse {
  BoxCollider* volume;
  Rigidbody* ball;
};

class EventsTest : public PhysicsTest {
 protected:
  TriggerCourse Course() {
    GameObject* v = Object("Volume", {0, 0, 0});
    auto* box = v->AddComponent<BoxCollider>();
    box->set_size({1, 1, 1});
    box->set_isTrigger(true);
    Rigidbody* ball = Ball("Ball", {-3, 0, 0}, 0.25f);
    ball->set_useGravity(false);
    ball->set_velocity({5, 0, 0});
    return {box, ball};
  }
};

TEST_F(EventsTest, BodyPassingThroughTriggerEntersOnceAndExitsOnce) {
  TriggerCourse c = Course();
  auto* onVolume = c.volume->gameObject()->AddComponent<Recorder>();
  auto* onBall = c.ball->gameObject()->AddComponent<Recorder>();
  world.StepSeconds(2);  // 10 m of flight: well past the volume
  for (Recorder* r : {onVolume, onBall}) {
    EXPECT_EQ(r->Count("TriggerEnter"), 1);
    EXPECT_EQ(r->Count("TriggerExit"), 1);
    EXPECT_GE(r->Count("TriggerStay"), 1);
    EXPECT_EQ(r->Count("CollisionEnter"), 0);
    ASSERT_FALSE(r->events.empty());
    EXPECT_EQ(r->events.front().kind, "TriggerEnter");
    EXPECT_EQ(r->events.back().kind, "TriggerExit");
  }
  EXPECT_EQ(onVolume->events.front().other, "Ball");
  EXPECT_EQ(onBall->events.front().other, "Volume");
  // A trigger never pushes: the ball kept its speed.
  EXPECT_NEAR(c.ball->velocity().x, 5.0f, 1e-3f);
}

TEST_F(EventsTest, CollisionReachesBothObjectsAndTheBodyObjectOfAChildCollider) {
  Recorder* onGround = Ground()->gameObject()->AddComponent<Recorder>();
  // The body sits on "Crate"; its only collider is on the child "Shell".
  GameObject* crate = Object("Crate", {0, 2, 0});
  crate->AddComponent<Rigidbody>();
  GameObject* shell = Object("Shell", {0, 2, 0}, crate);
  shell->AddComponent<BoxCollider>();
  Recorder* onCrate = crate->AddComponent<Recorder>();
  Recorder* onShell = shell->AddComponent<Recorder>();
  world.StepSeconds(2);
  EXPECT_EQ(onGround->Count("CollisionEnter", "Shell"), 1);
  EXPECT_EQ(onShell->Count("CollisionEnter", "Ground"), 1);
  EXPECT_EQ(onCrate->Count("CollisionEnter", "Ground"), 1);
  EXPECT_GE(onCrate->Count("CollisionStay"), 10);
  // Normals point from the other collider towards the receiver.
  const Event* e = nullptr;
  for (const auto& ev : onShell->events)
    if (ev.kind == "CollisionEnter") e = &ev;
  ASSERT_NE(e, nullptr);
  EXPECT_GT(e->contacts, 0);
  EXPECT_GT(e->normal.y, 0.9f);
  EXPECT_GT(e->collision.relativeVelocity.y, 1.0f);  // the ground approached it from below
  for (const auto& ev : onGround->events) {
    if (ev.kind == "CollisionEnter") {
      EXPECT_LT(ev.normal.y, -0.9f);
    }
  }
}

TEST_F(EventsTest, TriggerStayComesEveryStepWhileInside) {
  TriggerCourse c = Course();
  c.ball->set_velocity({0, 0, 0});
  c.ball->transform()->set_position({0, 0, 0});
  auto* r = c.volume->gameObject()->AddComponent<Recorder>();
  world.StepSeconds(0.2);  // ten physics steps
  EXPECT_EQ(r->Count("TriggerEnter"), 1);
  EXPECT_EQ(r->Count("TriggerStay"), 9);
}

TEST_F(EventsTest, KinematicBodyMovedByItsTransformRaisesTriggerEnter) {
  struct Case {
    bool gateIsTrigger, runnerIsTrigger;
  };
  const Case cases[] = {{true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    GameObject* gate = Object("Gate", {5, 0, 0});
    gate->AddComponent<BoxCollider>()->set_isTrigger(c.gateIsTrigger);
    auto* onGate = gate->AddComponent<Recorder>();
    GameObject* runner = Object("Runner", {0, 0, 0});
    runner->AddComponent<CapsuleCollider>()->set_isTrigger(c.runnerIsTrigger);
    runner->AddComponent<Rigidbody>()->set_isKinematic(true);
    auto* onRunner = runner->AddComponent<Recorder>();
    world.StepSeconds(0.2);
    EXPECT_EQ(onGate->Count("TriggerEnter"), 0);
    runner->transform()->set_position({5, 0, 0});  // a jump, as a tween or code would do
    world.StepFrames(1);
    EXPECT_EQ(onGate->Count("TriggerEnter", "Runner"), 1) << c.gateIsTrigger << c.runnerIsTrigger;
    EXPECT_EQ(onRunner->Count("TriggerEnter", "Gate"), 1) << c.gateIsTrigger << c.runnerIsTrigger;
    runner->transform()->set_position({10, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(onRunner->Count("TriggerExit", "Gate"), 1) << c.gateIsTrigger << c.runnerIsTrigger;
    world.Destroy(gate);
    world.Destroy(runner);
  }
}

TEST_F(EventsTest, KinematicAndStaticSolidsRaiseNoCollision) {
  auto* onGround = Ground()->gameObject()->AddComponent<Recorder>();
  GameObject* slab = Object("Slab", {0, 0.5f, 0});
  slab->AddComponent<BoxCollider>();
  slab->AddComponent<Rigidbody>()->set_isKinematic(true);
  world.StepSeconds(0.2);
  EXPECT_TRUE(onGround->events.empty());
}

TEST_F(EventsTest, DisabledColliderIsNotTouchedAndExitsAtOnce) {
  TriggerCourse c = Course();
  c.ball->set_velocity({0, 0, 0});
  c.ball->transform()->set_position({0, 0, 0});
  auto* onVolume = c.volume->gameObject()->AddComponent<Recorder>();
  auto* onBall = c.ball->gameObject()->AddComponent<Recorder>();
  world.StepFrames(3);
  ASSERT_EQ(onVolume->Count("TriggerEnter"), 1);

  c.volume->set_enabled(false);  // the exit comes inside this call
  EXPECT_EQ(onVolume->Count("TriggerExit"), 1);
  EXPECT_EQ(onBall->Count("TriggerExit"), 1);
  int before = static_cast<int>(onBall->events.size());
  world.StepSeconds(0.2);
  EXPECT_EQ(static_cast<int>(onBall->events.size()), before);

  c.volume->set_enabled(true);
  world.StepFrames(3);
  EXPECT_EQ(onBall->Count("TriggerEnter"), 2);

  c.volume->gameObject()->SetActive(false);  // an inactive object counts as disabled
  EXPECT_EQ(onBall->Count("TriggerExit"), 2);
}

// Destroys the other side's object when a collision begins.
class Smasher : public Component {
 public:
  int enters = 0;

 protected:
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    world()->Destroy(c.gameObject);
  }
};

// Writes every contact hook call to a log that outlives it, noting whether it was alive.
class Witness : public Component {
 public:
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

 protected:
  void OnCollisionEnter(const Collision&) override { Note("enter"); }
  void OnCollisionStay(const Collision&) override { Note("stay"); }
  void OnCollisionExit(const Collision&) override { Note("exit"); }

 private:
  void Note(const char* what) {
    log->push_back(std::string(what) + (IsAlive() && !gameObject()->IsDestroying() ? "" : " while dead"));
  }
};

TEST_F(EventsTest, DestroyingAnObjectMidContactRaisesNothingOnItsDeadComponents) {
  BoxCollider* ground = Ground();
  auto* smasher = ground->gameObject()->AddComponent<Smasher>();
  auto* onGround = ground->gameObject()->AddComponent<Recorder>();
  Rigidbody* ball = Ball("Ball", {0, 1.2f, 0});
  auto log = ball->gameObject()->AddComponent<Witness>()->log;
  Ref<Rigidbody> ballRef(ball);
  world.StepSeconds(1);
  EXPECT_EQ(smasher->enters, 1);
  EXPECT_FALSE(ballRef);
  // The ground's side is delivered first; the ball died in it, so its side got nothing.
  EXPECT_TRUE(log->empty()) << log->front();
  // The ground's recorder (after the smasher in the snapshot) still got the enter, then the
  // exit caused by the destruction.
  EXPECT_EQ(onGround->Count("CollisionEnter", "Ball"), 1);
  EXPECT_EQ(onGround->Count("CollisionExit", "Ball"), 1);
  EXPECT_EQ(physics().BodyCount(), 0);
  EXPECT_EQ(physics().TouchingPairCount(), 0);
  world.StepSeconds(0.5);  // and nothing refers to the freed objects later
  EXPECT_EQ(onGround->Count("CollisionStay", "Ball"), 0);
}

TEST_F(EventsTest, IgnoredPairNeitherTouchesNorRaisesEvents) {
  BoxCollider* ground = Ground();
  auto* onGround = ground->gameObject()->AddComponent<Recorder>();
  Rigidbody* ghost = Ball("Ghost", {0, 1.2f, 0});
  Rigidbody* solid = Ball("Solid", {3, 1.2f, 0});
  Physics::IgnoreCollision(ghost->GetComponent<Collider>(), ground);
  EXPECT_TRUE(Physics::GetIgnoreCollision(ground, ghost->GetComponent<Collider>()));
  world.StepSeconds(1);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);  // fell through
  EXPECT_NEAR(solid->transform()->position().y, 1.0f, 0.05f);
  EXPECT_EQ(onGround->Count("CollisionEnter", "Ghost"), 0);
  EXPECT_EQ(onGround->Count("CollisionEnter", "Solid"), 1);
}

TEST_F(EventsTest, IgnoreSettingSurvivesDeactivation) {
  BoxCollider* ground = Ground();
  Rigidbody* ghost = Ball("Ghost", {0, 1.2f, 0});
  Collider* ghostCollider = ghost->GetComponent<Collider>();
  ghost->gameObject()->SetActive(false);
  Physics::IgnoreCollision(ghostCollider, ground);
  ghost->gameObject()->SetActive(true);
  world.StepSeconds(1);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);
}

TEST_F(EventsTest, SwitchingToTriggerEndsTheCollisionAndStartsATriggerContact) {
  BoxCollider* ground = Ground();
  auto* onGround = ground->gameObject()->AddComponent<Recorder>();
  Rigidbody* ball = Ball("Ball", {0, 1.0f, 0});
  ball->set_useGravity(false);
  world.StepFrames(3);
  ASSERT_EQ(onGround->Count("CollisionEnter"), 1);
  ground->set_isTrigger(true);
  world.StepFrames(3);
  EXPECT_EQ(onGround->Count("CollisionExit"), 1);
  EXPECT_EQ(onGround->Count("TriggerEnter"), 1);
}

}  // namespace
}  // namespace physics_test
