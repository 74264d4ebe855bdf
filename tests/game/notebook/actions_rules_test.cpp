// The rules every kill kind shares and the edge cases of each: effect timing, scene events,
// markers, contacts with other objects, coasting, the drink's fall.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Highlighter.h"
#include "engine/render/ParticleSystem.h"
#include "game/notebook/ActiveAction.h"
#include "game/notebook/CollisionAction.h"
#include "game/notebook/DrinkAction.h"
#include "game/notebook/FollowTargetCollisionAction.h"
#include "game/people/ObjectCollision.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;

namespace {

// Builds small levels from inline JSON or loads a shipped map, starts kill actions by calling them
// directly instead of writing in the notebook, and steps the world to read what follows on the
// person, the prop and the marker. Each test fetches its person by name and then the action from
// that person, so the names in the JSON are what tie the level together. Simulated time moves only
// when a test steps it, which lets a check right after a call tell immediate results from delayed
// ones. Effects are read from the person's Fx children and sounds from play counts.
class ActionRules : public test::NotebookScene {
 protected:
  // Looks the effect up again on each call and uses the result unchecked, so the person's body
  // must have an Fx/Poison child with a particle system.
  bool PoisonPlaying(CharacterInteraction* p) {
    return p->gameObject()->Find("Fx/Poison")->GetComponent<engine::ParticleSystem>()->isPlaying();
  }
  // A bare person: a name, a kinematic body with its collider and a ragdoll of that one body,
  // so a prop that kills it passes through (nothing of the body is left to push).
  static std::string BarePersonJson(const std::string& name, float x, float z, const std::string& marker) {
    // Person and action are tied only by the path Actions/ plus the marker name, so the level must
    // also be given a marker of exactly that name.
    return engine::Str("{\"name\": \"", name, "\", \"position\": [", x, ", 0, ", z, "], \"components\": [",
                       "{\"type\": \"CharacterInteraction\", \"_name\": \"", name,
                       "\", \"_actions\": [{\"ref\": \"Actions/", marker,
                       "\"}]}, {\"type\": \"Rigidbody\", \"isKinematic\": true}, ",
                       "{\"type\": \"CapsuleCollider\", \"center\": [0, 0.9, 0], \"radius\": 0.3, \"height\": 1.8}, ",
                       "{\"type\": \"CharacterRagdoll\"}]}");
  }
};

struct FxDelayCase {
  // Goes into the marker's _fxDelay as it is; a negative value means the effect is switched off,
  // not that it starts early.
  float delay;
  float playsAt;  // seconds after Action(); < 0: never
};

class FxDelay : public ActionRules, public ::testing::WithParamInterface<FxDelayCase> {};

// The three cases take different routes: -1 is watched for three seconds, 0 must play within one
// frame, and 0.8 is checked just before and just after its moment.
TEST_P(FxDelay, TheBaseEffectPlaysAtItsDelay) {
  const FxDelayCase& c = GetParam();
  BuildInline(
      LevelJson({PersonJson("Kim", 0, 5, {"KimStop"})},
                {MarkerJson("KimStop", engine::Str("\"type\": \"AnimBookAction\", \"actionName\": \"Stop\", "
                                                   "\"animTrigger\": \"shock\", \"_fx\": \"Poison\", \"_fxDelay\": ",
                                                   c.delay))}));
  CharacterInteraction* kim = Person("Kim");
  ActionOf(kim, "Stop")->Action();
  EXPECT_FALSE(PoisonPlaying(kim)) << "never inside Action()";
  if (c.playsAt < 0) {
    world.StepSeconds(3);
    EXPECT_FALSE(PoisonPlaying(kim));
    // The sound count covers the whole wait, so an effect that started and ended between the two
    // checks would still be caught.
    EXPECT_EQ(Plays("Poison"), 0);
    return;
  }
  // For 0.8 the world steps 0.75 s and expects silence, then 0.1 s more to 0.85 s and expects the
  // effect. A zero delay has no earlier moment to check, so it skips this and gets a single frame
  // of 1/60 s.
  if (c.playsAt > 0.1f) {
    world.StepSeconds(c.playsAt - 0.05);
    EXPECT_FALSE(PoisonPlaying(kim));
  }
  world.StepSeconds(c.playsAt > 0.1f ? 0.1 : 1.0 / 60);
  EXPECT_TRUE(PoisonPlaying(kim));
  EXPECT_EQ(Plays("Poison"), 1);
}

INSTANTIATE_TEST_SUITE_P(Delays, FxDelay,
                         ::testing::Values(FxDelayCase{-1, -1}, FxDelayCase{0, 0}, FxDelayCase{0.8f, 0.8f}));

TEST_F(ActionRules, ActionRaisesItsSceneEventAndSkipsBadCalls) {
  // The unknown method is listed before On, so a lit lamp proves that a bad entry is logged and
  // passed over without stopping the entries after it.
  BuildInline(LevelJson({PersonJson("Kim", 0, 5, {"KimStop"})},
                        {MarkerJson("KimStop",
                                    "\"type\": \"AnimBookAction\", \"actionName\": \"Stop\", "
                                    "\"_onAct\": [{\"target\": {\"ref\": \"Props/Lamp\", \"component\": "
                                    "\"Highlighter\"}, \"method\": \"NoSuchMethod\"}, "
                                    "{\"target\": {\"ref\": \"Props/Lamp\", \"component\": "
                                    "\"Highlighter\"}, \"method\": \"On\"}]")},
                        {"{\"name\": \"Lamp\", \"components\": [{\"type\": \"Highlighter\"}]}"}));
  CharacterInteraction* kim = Person("Kim");
  auto* lamp = map()->gameObject()->Find("Props/Lamp")->GetComponent<engine::Highlighter>();
  int codeCalls = 0;
  // A listener added from code sits on the same event as the calls from content, and both kinds
  // must run on one Action().
  ActionOf(kim, "Stop")->_onAct.listeners.Add([&] { ++codeCalls; });
  EXPECT_FALSE(lamp->isOn());
  ActionOf(kim, "Stop")->Action();
  EXPECT_EQ(codeCalls, 1);
  EXPECT_TRUE(lamp->isOn());
  EXPECT_TRUE(engine::Log::Contains("has no method \"NoSuchMethod\""));
}

TEST_F(ActionRules, MarkersFaceTheCameraExceptTheFollowersAndBobWhenShown) {
  BuildInline(LevelJson(
      {PersonJson("Kim", 0, 5, {"KimStop", "KimRoll"})},
      {MarkerJson("KimStop", "\"type\": \"AnimBookAction\", \"actionName\": \"Stop\""),
       "{\"name\": \"KimRoll\", \"position\": [3, 2, 6], \"components\": [{\"type\": \"FollowTargetCollisionAction\", "
       "\"actionName\": \"Roll\"}, {\"type\": \"SphereCollider\", \"isTrigger\": true}], \"children\": [{\"name\": "
       "\"V\"}]}"}));
  world.StepFrames(2);
  engine::Transform* stop = ActionOf(Person("Kim"), "Stop")->transform();
  // The expected direction runs from the marker to the camera's place at (0, 1.5, 0); a dot
  // product above 0.999 allows about 2.5 degrees of error.
  engine::Vector3 toCam = (engine::Vector3{0, 1.5f, 0} - stop->position()).Normalized();
  EXPECT_GT(engine::Vector3::Dot(stop->forward(), toCam), 0.999f);
  auto* roll = ActionOf(Person("Kim"), "Roll");
  // The marker has no rotation in its JSON, so still facing forward after two frames shows that
  // nothing has turned it.
  EXPECT_EQ(roll->transform()->forward(), engine::Vector3::Forward());
  EXPECT_FALSE(roll->GetComponent<engine::Collider>()->enabled());
  // Shown: the first child and the collider come on, the marker rises 0.1 and swells 0.2.
  roll->Enable(true);
  EXPECT_TRUE(roll->gameObject()->GetChild(0)->activeSelf());
  EXPECT_TRUE(roll->GetComponent<engine::Collider>()->enabled());
  // The marker was placed at height 2 with scale 1, so 2.1 and 1.2 are the far end of the swing,
  // reached after one second.
  world.StepSeconds(1.0);
  EXPECT_NEAR(roll->transform()->position().y, 2.1f, 0.01f);
  EXPECT_NEAR(roll->transform()->localScale().x, 1.2f, 0.01f);
  world.StepSeconds(1.0);  // and back (yoyo)
  EXPECT_NEAR(roll->transform()->position().y, 2.0f, 0.01f);
}

TEST_F(ActionRules, AThrownPropThatHitsSomethingElseFirstKillsOnlyWhenItReachesTheTarget) {
  // Beam, crate and Bob share z = 5 at x = -3, -1.6 and 0, so a push along +x must meet the crate
  // first. The crate has no gravity and therefore stays in the path.
  BuildInline(LevelJson(
      {PersonJson("Bob", 0, 5, {"BobBeam"})},
      {MarkerJson("BobBeam",
                  "\"type\": \"CollisionAction\", \"actionName\": \"Beam\", \"objectCheckCollision\": "
                  "{\"ref\": \"Props/Beam\"}, \"objectForce\": [300, 0, 0], \"_fx\": \"Paf\"")},
      {"{\"prefab\": \"Notebook/Actions/Beam\", \"name\": \"Beam\", \"position\": [-3, 1.1, 5]}",
       "{\"name\": \"Crate\", \"position\": [-1.6, 1.0, 5], \"components\": [{\"type\": \"Rigidbody\", \"mass\": 2, "
       "\"useGravity\": false}, {\"type\": \"BoxCollider\", \"size\": [0.3, 0.3, 0.3]}]}"}));
  CharacterInteraction* bob = Person("Bob");
  auto* beam = ActionOf<CollisionAction>(bob, "Beam");
  ASSERT_TRUE(beam);
  world.StepFrames(2);
  // deadAtCrate starts as true so that a run in which the crate is never touched cannot pass the
  // check below.
  bool crateHit = false, deadAtCrate = true;
  ObjectCollision::On(beam->objectCheckCollision.get())->OnCollision.Add([&](const engine::Collision& c) {
    // Only the first contact with the crate counts; a later one could come after Bob's death and
    // overwrite the answer.
    if (c.gameObject->name != "Crate" || crateHit) return;
    crateHit = true;
    deadAtCrate = bob->IsDead();
  });
  beam->Action();
  EXPECT_FALSE(beam->objectCheckCollision->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_TRUE(world.StepUntil([&] { return bob->IsDead(); }, 2.0));
  EXPECT_TRUE(crateHit);
  EXPECT_FALSE(deadAtCrate);
  EXPECT_TRUE(bob->gameObject()->Find("Fx/Paf")->GetComponent<engine::ParticleSystem>()->isPlaying());
  // One play in total: the contact with the crate must not add a second thud.
  EXPECT_EQ(Plays("Thud"), 1);
}

TEST_F(ActionRules, AFollowerTurnsAtMost100DegreesASecondThenCoastsAfterItsHit) {
  BuildInline(
      LevelJson({BarePersonJson("Mia", 0, 6, "MiaRoll")},
                {MarkerJson("MiaRoll",
                            "\"type\": \"FollowTargetCollisionAction\", \"actionName\": \"Roll\", \"_follower\": "
                            "{\"ref\": \"Props/Ball\"}, \"_speed\": 4")},
                // It starts 4 units behind the target's line, facing away from it.
                {"{\"name\": \"Ball\", \"position\": [0, 1, 1], \"rotation\": [0, 180, 0], \"components\": [{\"type\": "
                 "\"Rigidbody\", \"useGravity\": false, \"constraints\": 112}, {\"type\": \"SphereCollider\", "
                 "\"radius\": 0.4}]}"}));
  CharacterInteraction* mia = Person("Mia");
  auto* roll = ActionOf<FollowTargetCollisionAction>(mia, "Roll");
  ASSERT_TRUE(roll);
  engine::Transform* ball = roll->_follower->transform();
  auto* rb = roll->_follower->GetComponent<engine::Rigidbody>();
  world.StepFrames(2);
  roll->Action();
  EXPECT_TRUE(roll->_inAction);
  world.StepSeconds(0.5);
  float turned = engine::Vector3::Angle(engine::Vector3::Back(), ball->forward());
  // Half a second at 100 degrees a second gives 50 degrees. The target lies a full 180 degrees
  // from the starting direction, so the turn cannot have finished early and hidden a wrong rate.
  EXPECT_NEAR(turned, 50.0f, 2.0f);
  EXPECT_NEAR(rb->velocity().Length(), 4.0f, 0.01f);
  // The half turn alone takes 1.8 s and carries the ball off its line, hence the generous limit.
  ASSERT_TRUE(world.StepUntil([&] { return mia->IsDead(); }, 10.0));
  EXPECT_FALSE(roll->_inAction);
  EXPECT_TRUE(Ragdoll(mia)->Enabled());
  world.StepFrames(2);
  float v0 = rb->velocity().Length();
  // The bare person leaves nothing to push against, so the ball must still have its full speed of
  // 4 just after the kill.
  EXPECT_NEAR(v0, 4.0f, 0.01f);
  world.StepSeconds(2.0);
  // Coasting loses 0.1 of speed per second: from 4.0 to 3.8 over these two seconds.
  EXPECT_NEAR(rb->velocity().Length(), v0 - 0.2f, 0.01f);
}

TEST_F(ActionRules, AnInstantActiveActionKillsAtOnceAndShowsItsObject) {
  BuildInline(LevelJson({PersonJson("Lee", 0, 5, {"LeeZap"})},
                        {MarkerJson("LeeZap",
                                    "\"type\": \"ActiveAction\", \"actionName\": \"Zap\", \"objectToActivate\": "
                                    "{\"ref\": \"Props/Bolt\"}, \"soundName\": \"Shock\"")},
                        {"{\"name\": \"Bolt\", \"position\": [0, 3, 5]}"}));
  CharacterInteraction* lee = Person("Lee");
  auto* zap = ActionOf<ActiveAction>(lee, "Zap");
  world.StepFrames(2);
  // The JSON leaves the bolt active, so finding it hidden here shows that the action hid it when
  // the level started.
  EXPECT_FALSE(zap->objectToActivate->activeSelf());
  zap->Action();
  EXPECT_TRUE(zap->objectToActivate->activeSelf());
  // No step lies between Action() and these checks, so death and ragdoll must both happen inside
  // the call.
  EXPECT_TRUE(lee->IsDead());
  EXPECT_TRUE(Ragdoll(lee)->Enabled());
  EXPECT_EQ(Plays("Shock"), 1);
}

TEST_F(ActionRules, TheDrinkFallsFromTheHandButStaysInTheLevel) {
  BuildMap("Maps/Notebook/Map0");
  CharacterInteraction* john = Person("John");
  auto* poison = ActionOf<DrinkAction>(john, "Poison");
  ASSERT_TRUE(poison);
  engine::GameObject* glass = poison->drink.get();
  Play();
  world.StepFrames(2);
  EXPECT_FALSE(glass->activeSelf());
  poison->Action();
  EXPECT_TRUE(glass->activeSelf());
  // John counts as dead at once, while his ragdoll is checked only after the 2.05 s step below.
  EXPECT_TRUE(john->IsDead());
  engine::Vector3 held = glass->transform()->position();
  world.StepSeconds(2.05);
  EXPECT_TRUE(Ragdoll(john)->Enabled());
  // The glass must leave the hand, or it would move with the body, yet it stays a child of the map
  // object and so part of the level.
  EXPECT_EQ(glass->parent(), map()->gameObject());
  EXPECT_FALSE(glass->GetComponent<engine::Rigidbody>()->isKinematic());
  world.StepSeconds(0.6);
  EXPECT_LT(glass->transform()->position().y, held.y - 0.3f);
  // The steps add up to 2.05 + 0.6 + 1.5 = 4.15 s, just past the freeze.
  world.StepSeconds(1.5);  // 4 s: the body freezes
  for (const auto& rb : Ragdoll(john)->Rigidbodies()) EXPECT_TRUE(rb->isKinematic());
}

TEST_F(ActionRules, TheGunmansVictimIsNeverMarkedDeadSoNobodyIsFrightened) {
  BuildMap("Maps/Notebook/Map3");
  CharacterInteraction* jack = Person("Jack");
  Play();
  world.StepFrames(2);
  // Clears what loading and the first frames logged, so the counts below cover only the time from
  // the shot on.
  engine::Log::Clear();
  ActionOf(jack, "Gunman")->Action();
  world.StepSeconds(5);
  // Ragdoll and death are separate states: five seconds on, the body is limp but still not marked
  // dead.
  EXPECT_FALSE(jack->IsDead());
  EXPECT_TRUE(Ragdoll(jack)->Enabled());
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Info, "scared") + engine::Log::Count(engine::LogLevel::Info, "worried"), 0);
  // the shot pushed the body away from the gunman
  engine::Vector3 torso = jack->gameObject()->Find("Torso")->transform()->position();
  EXPECT_GT(engine::Vector3::Distance(torso, engine::Vector3{-4, 0, 9}), 1.0f);
}

}  // namespace
