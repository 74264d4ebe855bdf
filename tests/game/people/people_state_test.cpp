// A person's own state: ragdoll switching, death effects, label and highlight, and the actions
// it offers.
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Highlighter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/people/AnimLauncher.h"
#include "game/people/CharacterFxs.h"
#include "game/people/PeopleSupport.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;
using FXName = CharacterFxs::FXName;

namespace {

// Most tests here act on one person, Kim, built from inline level data, and read back the parts
// that should follow: ragdoll bodies and colliders, effect particles and journaled sounds, label,
// highlight and action visuals. The fixture gives Kim a single heart attack action and steps one
// frame, so the start steps have run before a test begins. Turning the ragdoll on hands the figure
// from the animator to physics, and the tests check both sides of that switch. Two small fixtures
// at the end build their own levels for a start animation and for a launcher that sets animator
// flags.
class PersonState : public test::NotebookScene {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    BuildInline(LevelJson({PersonJson("Kim", 0, 5, {"KimHeart"})},
                          {MarkerJson("KimHeart",
                                      "\"type\": \"AnimBookAction\", \"actionName\": \"Heart\", "
                                      "\"animTrigger\": \"heart_attack\"")}));
    kim = Person("Kim");
    // A fatal failure in SetUp keeps the test body from running, so the tests use kim without
    // checking it again.
    ASSERT_TRUE(kim);
    world.StepFrames(1);  // started: the ragdoll knows its limb colliders
  }
  engine::Collider* RootCollider() const { return kim->GetComponent<engine::Collider>(); }
  engine::Rigidbody* RootBody() const { return kim->GetComponent<engine::Rigidbody>(); }
  CharacterInteraction* kim = nullptr;
};

TEST_F(PersonState, AliveTheFigureIsAnimatedWithKinematicBodiesAndTriggerLimbs) {
  CharacterRagdoll* r = Ragdoll(kim);
  EXPECT_FALSE(r->Enabled());
  EXPECT_TRUE(kim->animator()->enabled());
  ASSERT_EQ(r->Rigidbodies().size(), 7u);  // root, torso, head, two legs, two arms
  EXPECT_EQ(r->FirstRagdollRigidbody(), RootBody());
  for (const auto& rb : r->Rigidbodies()) EXPECT_TRUE(rb->isKinematic()) << rb->gameObject()->name;
  for (const auto& c : r->Colliders()) {
    // The root collider is the exception among the colliders: it stays solid while the person is
    // alive, so it is checked separately below.
    if (c.get() != RootCollider()) {
      EXPECT_TRUE(c->isTrigger()) << c->gameObject()->name;
    }
  }
  EXPECT_FALSE(RootCollider()->isTrigger());
  EXPECT_TRUE(RootCollider()->enabled());
}

TEST_F(PersonState, RagdollOnFreesTheLimbsKeepsTheRootStillThenFreezes) {
  CharacterRagdoll* r = Ragdoll(kim);
  engine::Vector3 headBefore = kim->gameObject()->Find("Head")->transform()->position();
  r->Enable(true);
  EXPECT_TRUE(r->Enabled());
  EXPECT_FALSE(kim->animator()->enabled());
  // Only the limbs are released. The root body stays kinematic, which is why the person's own
  // transform is still exactly at (0, 0, 5) after the fall, while the head has dropped.
  EXPECT_TRUE(RootBody()->isKinematic());
  EXPECT_FALSE(RootCollider()->enabled());
  for (const auto& rb : r->Rigidbodies()) {
    if (rb.get() != RootBody()) {
      EXPECT_FALSE(rb->isKinematic()) << rb->gameObject()->name;
    }
  }
  for (const auto& c : r->Colliders()) EXPECT_FALSE(c->isTrigger()) << c->gameObject()->name;
  r->AddForce({0, 0, 1.5f}, engine::ForceMode::VelocityChange);  // a standing body needs a nudge
  world.StepSeconds(2.0);
  engine::Vector3 headAfter = kim->gameObject()->Find("Head")->transform()->position();
  EXPECT_LT(headAfter.y, headBefore.y - 0.5f);  // the body fell
  EXPECT_GT(headAfter.y, 0.0f);                 // onto the ground, not through it
  EXPECT_EQ(kim->transform()->position(), (engine::Vector3{0, 0, 5}));

  // Stopping the physics is not the same as leaving the ragdoll: Enabled() stays true and the
  // animator stays off, so no animation overwrites the fallen pose.
  r->StopRagdollPhysicsOnly();
  for (const auto& rb : r->Rigidbodies()) EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(kim->animator()->enabled());
  EXPECT_TRUE(r->Enabled());
  engine::Vector3 frozen = kim->gameObject()->Find("Head")->transform()->position();
  world.StepSeconds(0.5);
  EXPECT_EQ(kim->gameObject()->Find("Head")->transform()->position(), frozen);
}

TEST_F(PersonState, ForceAndGravityReachEveryBody) {
  CharacterRagdoll* r = Ragdoll(kim);
  r->Enable(true);
  r->EnableGravity(false);
  for (const auto& rb : r->Rigidbodies()) EXPECT_FALSE(rb->useGravity());
  // A velocity change does not depend on mass, so heavy and light limbs are given the same 3 units
  // per second. The bound of 1 leaves room for what the first step takes away, and the kinematic
  // root is skipped because forces do not move it.
  r->AddForce({0, 0, 3}, engine::ForceMode::VelocityChange);
  world.StepFrames(1);
  for (const auto& rb : r->Rigidbodies()) {
    if (!rb->isKinematic()) {
      EXPECT_GT(rb->velocity().z, 1.0f) << rb->gameObject()->name;
    }
  }
}

struct FxCase {
  FXName name;
  const char* object;  // the effect object that plays, or nullptr for none
  const char* sound;   // the sound that plays, or nullptr for none
};

class DeathEffects : public PersonState, public ::testing::WithParamInterface<FxCase> {};

TEST_P(DeathEffects, PlayTheirParticlesAndSound) {
  const FxCase& c = GetParam();
  kim->Fxs()->PlayFX(c.name);
  for (auto* ps : kim->gameObject()->Find("Fx")->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Every particle system under Fx is compared, so an effect that also starts a neighbour's
    // particles fails. With a null object, none may play.
    bool expected = c.object && ps->gameObject()->name == c.object;
    EXPECT_EQ(ps->isPlaying(), expected) << FXNameName(c.name) << ": " << ps->gameObject()->name;
  }
  // This counts the whole journal, whatever the event, so it also relies on Kim's creation and
  // first frame making no sound.
  int sounds = static_cast<int>(world.System<engine::AudioSystem>().journal().entries().size());
  if (c.sound) {
    EXPECT_EQ(Plays(c.sound), 1) << FXNameName(c.name);
    EXPECT_EQ(sounds, 1);
  } else {
    EXPECT_EQ(sounds, 0) << FXNameName(c.name);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DeathEffects,
                         ::testing::Values(FxCase{FXName::Poison, "Poison", "Poison"},
                                           FxCase{FXName::Paf, "Paf", "Thud"},
                                           FxCase{FXName::HeartAttack, "HeartAttack", nullptr},  // no sound authored
                                           FxCase{FXName::NeckSnap, "NeckSnap", "WringNeck"},
                                           FxCase{FXName::None, nullptr, nullptr}));

TEST_F(PersonState, AnEffectWithoutAnEntryPlaysNothing) {
  // A value that has no entry in the person's list must make Find return null, and PlayFX must
  // accept it quietly.
  auto unknown = static_cast<FXName>(42);
  EXPECT_FALSE(kim->Fxs()->Find(unknown));
  kim->Fxs()->PlayFX(unknown);
  for (auto* ps : kim->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
    EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(world.System<engine::AudioSystem>().journal().entries().empty());
}

TEST_F(PersonState, AnEffectAuthoredTwiceKeepsItsFirstEntry) {
  auto holder = std::make_unique<engine::GameObject>("Effects");
  auto* fxs = holder->AddComponent<CharacterFxs>();
  // The two entries differ only in their sound, so the sound tells which one was kept: "Hit1"
  // would mean that the later entry had replaced the first.
  fxs->_fxs = {{FXName::Paf, {}, ""}, {FXName::Paf, {}, "Hit1"}};
  world.Attach(std::move(holder));
  ASSERT_TRUE(fxs->Find(FXName::Paf));
  EXPECT_EQ(fxs->Find(FXName::Paf)->sound, "");
  EXPECT_TRUE(engine::Log::Contains("lists Paf twice"));
  fxs->PlayFX(FXName::Paf);  // no object, no sound: nothing, and no crash
  EXPECT_EQ(Plays("Hit1"), 0);
}

TEST_F(PersonState, DeathHidesTheLabelAndTheHighlight) {
  // The highlight is switched on first; otherwise finding it off after death would prove nothing.
  kim->OnEnter();
  EXPECT_TRUE(kim->highlighter()->isOn());
  kim->set_IsDead(true);
  EXPECT_TRUE(kim->IsDead());
  EXPECT_FALSE(kim->labelCanvas()->gameObject()->activeSelf());
  EXPECT_FALSE(kim->highlighter()->isOn());
  // Death hides the label's object but must leave the person's own object active, since the body
  // hangs below it.
  EXPECT_TRUE(kim->gameObject()->activeSelf());
}

TEST_F(PersonState, NameLabelAndHighlightSwitches) {
  EXPECT_FALSE(kim->highlighter()->isOn());  // off from creation
  kim->OnEnter();
  EXPECT_TRUE(kim->highlighter()->isOn());
  kim->OnExit();
  EXPECT_FALSE(kim->highlighter()->isOn());
  kim->ShowName(false);
  // ShowName switches the canvas component and leaves its object active, whereas death deactivates
  // the object. The two switches are separate, so showing the name is not the reverse of dying.
  EXPECT_FALSE(kim->labelCanvas()->enabled());
  EXPECT_TRUE(kim->labelCanvas()->gameObject()->activeSelf());
  kim->ShowName(true);
  EXPECT_TRUE(kim->labelCanvas()->enabled());
  kim->set_IsDead(false);  // only stores
  EXPECT_TRUE(kim->labelCanvas()->gameObject()->activeSelf());
}

TEST_F(PersonState, TheLabelTurnsToTheCamera) {
  // The label's plane faces the camera (it turns as the camera does) and its text runs along the
  // camera's right, so it reads left to right.
  engine::Transform* label = kim->labelCanvas()->transform();
  engine::Transform* cam = NotebookCamera()->transform();
  // For unit vectors the dot product is the cosine of the angle between them, so 0.999 allows
  // about 2.6 degrees.
  EXPECT_GT(engine::Vector3::Dot(label->forward(), cam->forward()), 0.999f);
  // The difference of two transformed points gives the direction in which the text really runs,
  // including any mirroring by a negative scale. Normalizing then removes the label's size.
  engine::Vector3 textRight = label->TransformPoint({1, 0, 0}) - label->TransformPoint({0, 0, 0});
  EXPECT_GT(engine::Vector3::Dot(textRight.Normalized(), cam->right()), 0.999f);
}

TEST_F(PersonState, ActionsAreLinkedAndHiddenAndADyingPersonKeepsThemHidden) {
  BookAction* heart = ActionOf(kim, "Heart");
  ASSERT_TRUE(heart);
  EXPECT_EQ(heart->Target(), kim->gameObject());
  // The action's first child is what gets shown and hidden.
  engine::GameObject* visual = heart->gameObject()->GetChild(0);
  EXPECT_FALSE(visual->activeSelf());  // hidden from the start
  kim->EnableActions(true);
  EXPECT_TRUE(visual->activeSelf());
  kim->OnEnter();
  kim->EnableActions(true);
  EXPECT_FALSE(kim->highlighter()->isOn());  // enabling the actions switches the highlight off
  kim->set_IsDying(true);
  // The actions are still visible here, which shows that a dying person can have them hidden; only
  // showing them again is blocked.
  kim->EnableActions(false);
  EXPECT_FALSE(visual->activeSelf());
  kim->EnableActions(true);  // dying: nothing changes
  EXPECT_FALSE(visual->activeSelf());
}

class StartTrigger : public test::NotebookScene {};

TEST_F(StartTrigger, PlaysWhenTheLevelStarts) {
  BuildInline(LevelJson({PersonJson("Sal", 0, 5, {}, ", \"_startTriggerAnim\": \"talk\"")}));
  world.StepFrames(3);
  // The level names the trigger "talk", while the check is for the state "Talk" that the animator
  // must have reached within the three frames.
  EXPECT_TRUE(Person("Sal")->animator()->IsInState("Talk"));
}

}  // namespace

namespace {

class Launcher : public test::NotebookScene {};

TEST_F(Launcher, SetsItsThreeBoolsOnItsOwnAnimator) {
  BuildInline(
      LevelJson({}, {},
                {"{\"name\": \"Band\", \"components\": [{\"type\": \"Animator\"}, {\"type\": \"AnimLauncher\"}]}",
                 "{\"name\": \"Mute\", \"components\": [{\"type\": \"AnimLauncher\"}]}"}));
  engine::GameObject* band = map()->gameObject()->Find("Props/Band");
  auto* anim = band->GetComponent<engine::Animator>();
  // Band's animator gets its controller only after the level is built. It declares just the three
  // bools the launcher sets, with one idle state and no transitions, so nothing but the flags can
  // change.
  anim->controller = engine::ParseAnimatorController(
      engine::Json::parse(R"({"kind": "controller", "parameters": [{"name": "isbandit", "type": "bool"},
          {"name": "isbanditaussi", "type": "bool"}, {"name": "isgclic", "type": "bool"}],
          "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [{"name": "Idle", "length": 1}],
                      "transitions": []}]})"),
      "inline controller", "Inline/Band");
  ASSERT_TRUE(anim->controller);
  band->GetComponent<AnimLauncher>()->PlayAnimation();
  for (const char* b : {"isbandit", "isbanditaussi", "isgclic"}) EXPECT_TRUE(anim->GetBool(b)) << b;
  // Mute has a launcher but no Animator, so the call must end in a log line and not in a null
  // access.
  map()->gameObject()->Find("Props/Mute")->GetComponent<AnimLauncher>()->PlayAnimation();
  EXPECT_TRUE(engine::Log::Contains("AnimLauncher has no animator"));
}

}  // namespace
