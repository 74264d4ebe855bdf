// The level furniture: soul switches, buttons and moving platforms.
#include <cmath>
#include <type_traits>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/souls/MovingPlatform.h"
#include "game/minigames/souls/PressButton.h"
#include "game/minigames/souls/SoulTrigger.h"
#include "tests/game/souls/souls_scene.h"

using namespace Brannoc;
using SoulsGame::Soul;

namespace {

// Counts its activations.
class CountingActivable : public Activable {
 public:
  // Tells a second activation from a first one, which a flag could not; the tests below compare it
  // with exact numbers.
  int count = 0;
  void Activate() override {
    Activable::Activate();
    ++count;
  }
};

// SetUp gives every test a running level. Its single demon sits behind the launcher at z = -50,
// still needs one soul and has 1000 s of patience, so the level is neither won nor lost while
// switches and platforms are tried out.
class Furniture : public test::SoulsScene {
 protected:
  void SetUp() override {
    test::SoulsScene::SetUp();
    MakeMap({test::DemonSpec{{0, 0, -50}, 1, 1000}});
    Play();
  }
  // Builds a switch as a solid box, 0.2 thick, so one placed at z = 5 has its front face at z =
  // 4.9. The returned pointer stays usable after the object is moved into the map, because only
  // its ownership changes hands.
  template <class T>
  T* Switch(const engine::Vector3& at, bool withCap = true) {
    auto g = std::make_unique<engine::GameObject>("Switch");
    g->transform()->set_position(at);
    g->AddComponent<engine::BoxCollider>()->set_size({2, 2, 0.2f});
    T* t = g->template AddComponent<T>();
    // The materials and the cap are members of PressButton, so this branch must be discarded at
    // compile time when T is a plain SoulTrigger. The two materials are separate instances, which
    // lets a test tell them apart by pointer.
    if constexpr (std::is_same_v<T, PressButton>) {
      t->deactivatedMaterial = std::make_shared<engine::Material>();
      t->activatedMaterial = std::make_shared<engine::Material>();
      if (withCap) {
        auto cap = std::make_unique<engine::GameObject>("Cap");
        cap->transform()->set_localPosition({0, 0.2f, 0.1f});
        cap->AddComponent<engine::MeshRenderer>();
        t->topButton.Reset(g->AddChild(std::move(cap)));
      }
    }
    MapObject()->AddChild(std::move(g));
    return t;
  }
  // Has no collider, so a soul cannot set it off directly and its count comes from switches alone.
  CountingActivable* Target() {
    auto g = std::make_unique<engine::GameObject>("Target");
    auto* a = g->AddComponent<CountingActivable>();
    MapObject()->AddChild(std::move(g));
    return a;
  }
  MovingPlatform* Platform(const engine::Vector3& start, const engine::Vector3& end, float travelTime) {
    auto g = std::make_unique<engine::GameObject>("Platform");
    g->transform()->set_localPosition(start);
    auto* p = g->AddComponent<MovingPlatform>();
    p->travelTime = travelTime;
    auto e = std::make_unique<engine::GameObject>("End");
    e->transform()->set_localPosition(end);
    // The end marker becomes a sibling of the platform, not its child; as a child it would travel
    // along and the platform would never reach it.
    p->endPosition.Reset(MapObject()->AddChild(std::move(e))->transform());
    MapObject()->AddChild(std::move(g));
    return p;
  }
};

TEST_F(Furniture, TwoSoulsHittingASwitchInOneStepActivateItsListOnce) {
  auto* sw = Switch<SoulTrigger>({0, 0, 5});
  CountingActivable* a = Target();
  CountingActivable* b = Target();
  sw->activables = {engine::Ref<Activable>(a), engine::Ref<Activable>(b), engine::Ref<Activable>(a)};
  // Both souls start at the same depth with the same speed and have less than 0.9 units to fly at
  // 5 units per second, so they arrive together, within 0.18 s.
  LooseSoul({-0.5f, 0, 4}, {0, 0, 5});
  LooseSoul({0.5f, 0, 4}, {0, 0, 5});
  world.StepSeconds(0.5);
  EXPECT_TRUE(sw->_isActivated);
  EXPECT_EQ(a->count, 2);  // listed twice, activated twice, in one firing
  EXPECT_EQ(b->count, 1);
  LooseSoul({0, 0, 4}, {0, 0, 5});  // a later hit
  world.StepSeconds(0.5);
  EXPECT_EQ(a->count, 2);
  EXPECT_EQ(b->count, 1);
}

TEST_F(Furniture, OnlySoulsFireASwitchAndOnlyThroughPhysicalContact) {
  auto* sw = Switch<SoulTrigger>({0, 0, 5});
  CountingActivable* a = Target();
  sw->activables = {engine::Ref<Activable>(a)};
  // a ball that is not a soul
  engine::GameObject* ball = world.CreateGameObject("Ball");
  ball->transform()->set_position({0, 0, 4});
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  // Without gravity the ball flies straight into the switch: its surface meets the face when its
  // centre is at z = 4.8, after 0.16 s. The zero count therefore comes from a real hit.
  rb->set_useGravity(false);
  rb->set_velocity({0, 0, 5});
  ball->AddComponent<engine::SphereCollider>()->set_radius(0.1f);
  world.StepSeconds(0.5);
  EXPECT_EQ(a->count, 0);
  // a soul through a trigger switch: no physical contact
  sw->GetComponent<engine::Collider>()->set_isTrigger(true);
  LooseSoul({0, 0, 4}, {0, 0, 5});
  world.StepSeconds(0.5);
  EXPECT_EQ(a->count, 0);
  EXPECT_FALSE(sw->_isActivated);
}

TEST_F(Furniture, AnEmptyListOnlyChangesTheSwitchAndItsButton) {
  auto* button = Switch<PressButton>({0, 0, 5});
  engine::MeshRenderer* r = button->topButton->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(r->sharedMaterial(), button->deactivatedMaterial);
  engine::Log::Clear();
  LooseSoul({0, 0, 4}, {0, 0, 5});
  // Contact comes within 0.18 s, which leaves at least 0.32 s for the 0.3 s press to finish before
  // the cap is measured.
  world.StepSeconds(0.5);
  EXPECT_TRUE(button->_isActivated);
  EXPECT_EQ(r->sharedMaterial(), button->activatedMaterial);
  // The cap began at (0, 0.2, 0.1), so the press shifts it by -0.3 along its local x and must keep
  // the other two coordinates. Their nonzero start values would expose a press that resets them.
  const engine::Vector3 cap = button->topButton->transform()->localPosition();
  EXPECT_NEAR(cap.x, -0.3f, 1e-4f);  // the 0.3 s press is over
  EXPECT_NEAR(cap.y, 0.2f, 1e-4f);
  EXPECT_NEAR(cap.z, 0.1f, 1e-4f);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning, "Switch"), 0);
}

TEST_F(Furniture, AButtonWithoutCapOrASwitchWithAMissingTargetLogsOnceAndGoesOn) {
  // Has to come before the switch is built, since the message about the absent cap is logged
  // during creation.
  engine::Log::Clear();
  auto* button = Switch<PressButton>({0, 0, 5}, false);
  CountingActivable* a = Target();
  CountingActivable* gone = Target();
  // The destroyed target is listed first, so the count of 1 for the second one proves that the
  // loop carries on past a dead reference.
  button->activables = {engine::Ref<Activable>(gone), engine::Ref<Activable>(a)};
  world.Destroy(gone->gameObject());
  button->Activate();
  EXPECT_EQ(a->count, 1);
  EXPECT_EQ(engine::Log::Count("no topButton"), 1);  // at creation; not again on activation
  EXPECT_EQ(engine::Log::Count("activables is missing"), 1);
}

TEST_F(Furniture, APlatformMovesInTimeProportionalToTheWayLeft) {
  // {start, end, where it is when activated, travelTime, expected duration}
  struct Case {
    const char* what;
    engine::Vector3 start, end, at;
    float travelTime, duration;
  } cases[] = {
      {"from its start", {0, 0, 0}, {0, 4, 0}, {0, 0, 0}, 2, 2},
      {"halfway", {0, 0, 0}, {0, 4, 0}, {0, 2, 0}, 2, 1},
      {"already at its end", {0, 0, 0}, {0, 4, 0}, {0, 4, 0}, 2, 0},
      {"a way of length 0", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 3, 0},
  };
  // The expected duration is travelTime times the distance left divided by the whole distance:
  // halfway that is 2 * 2 / 4 = 1 s. The platform is moved to its test position only after
  // creation, so the whole distance must still be measured from the original start. With start and
  // end equal the division would be 0 / 0, and the expected result is a valid tween of 0 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MovingPlatform* p = Platform(c.start, c.end, c.travelTime);
    p->transform()->set_localPosition(c.at);
    p->Activate();
    EXPECT_TRUE(p->tween().IsValid());
    EXPECT_FLOAT_EQ(p->tween().Duration(), c.duration);
    world.StepSeconds(c.duration + 0.05);
    const engine::Vector3 q = p->transform()->localPosition();
    EXPECT_NEAR(engine::Vector3::Distance(q, c.end), 0, 1e-4f);
  }
}

TEST_F(Furniture, APlatformEasesInOutAndGoesBackOnDeactivate) {
  MovingPlatform* p = Platform({0, 0, 0}, {4, 0, 0}, 2);
  const bool wasActivated = p->isActivated;
  p->Activate();
  EXPECT_EQ(p->isActivated, wasActivated);  // moving leaves the flag alone
  world.StepSeconds(0.25);
  // Linear motion would be at 0.25 / 2 * 4 = 0.5 by now; the bound is half of that, 0.25.
  EXPECT_LT(p->transform()->localPosition().x, 0.5f * 0.25f / 2 * 4);  // slower than linear at first
  world.StepSeconds(0.75);
  EXPECT_NEAR(p->transform()->localPosition().x, 2, 0.1f);  // halfway at half the time
  p->Deactivate();                                          // 2 units back: 1 s
  // The tolerance is there because the platform is only roughly at x = 2 when it turns round, and
  // the duration follows from where it really is.
  EXPECT_NEAR(p->tween().Duration(), 1, 0.05f);
  world.StepSeconds(1.05);
  EXPECT_NEAR(p->transform()->localPosition().x, 0, 1e-4f);
}

TEST_F(Furniture, APlatformWithABadTravelTimeOrNoEndStaysAndLogsOnce) {
  struct Case {
    const char* what;
    float travelTime;
    bool end;
  } cases[] = {{"zero", 0, true}, {"negative", -1, true}, {"infinite", INFINITY, true}, {"no end", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so the single message expected below belongs to this platform alone,
    // even though it is activated twice.
    engine::Log::Clear();
    MovingPlatform* p = Platform({0, 0, 0}, {4, 0, 0}, c.travelTime);
    // The end is removed after creation, so in this case the message can only come from an
    // activation.
    if (!c.end) p->endPosition = {};
    p->Activate();
    p->Activate();
    world.StepSeconds(0.5);
    EXPECT_NEAR(p->transform()->localPosition().x, 0, 1e-6f);
    EXPECT_EQ(engine::Log::Count("MovingPlatform"), 1);
  }
}

TEST_F(Furniture, ADestroyedPlatformStopsItsTween) {
  MovingPlatform* p = Platform({0, 0, 0}, {4, 0, 0}, 2);
  p->Activate();
  // The handle is copied out first because the platform must not be touched once it is destroyed.
  // The tween is checked to be running 0.2 s into its 2 s, as otherwise the last expectation would
  // prove nothing.
  engine::Tween t = p->tween();
  world.StepSeconds(0.2);
  ASSERT_TRUE(t.IsActive());
  world.Destroy(p->gameObject());
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
