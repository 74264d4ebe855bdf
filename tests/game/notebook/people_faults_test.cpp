// Authoring faults and bad input: people missing their parts, actions without a target, a level
// without people, a warrior with nobody to charge. Each logs what is wrong and does what it can.
#include "engine/physics/Rigidbody.h"
#include "game/frame/Warrior.h"
#include "game/people/AutoRotate.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;
using test::States;

namespace {

class Faults : public test::NotebookScene {
 protected:
  // A person with a name, a kinematic body and its collider, and nothing else: no ragdoll, no
  // animator, no death effects, no label, no highlight.
  static std::string HollowPersonJson(const std::string& name, float x, const std::string& marker) {
    return engine::Str("{\"name\": \"", name, "\", \"position\": [", x, ", 0, 5], \"components\": [",
                       "{\"type\": \"CharacterInteraction\", \"_name\": \"", name,
                       "\", \"_actions\": [{\"ref\": \"Actions/", marker,
                       "\"}]}, {\"type\": \"Rigidbody\", \"isKinematic\": true}, ",
                       "{\"type\": \"CapsuleCollider\", \"center\": [0, 0.9, 0], \"radius\": 0.3, \"height\": 1.8}]}");
  }
};

struct KindCase {
  const char* kind;
  const char* fields;  // the rest of the action component's members
  const char* props;   // the props it needs (OBJECTs, comma separated), or ""
  bool marksDead;      // a hollow target is still marked dead (within 3 s)
  bool usesAnimator;   // the kind drives the target's animator (so it names the missing one)
};

std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.kind; }

const KindCase kKinds[] = {
    {"ActiveAction", "\"objectToActivate\": {\"ref\": \"Props/Thing\"}", "{\"name\": \"Thing\"}", true, false},
    {"AnimBookAction", "\"animTrigger\": \"heart_attack\", \"_useRagdoll\": true, \"_ragdollDelay\": 0.5", "", true,
     true},
    {"AttackTarget", "\"_enemy\": {\"ref\": \"Props/Enemy\"}", "{\"name\": \"Enemy\", \"position\": [-3, 0, 8]}", false,
     false},
    {"CollisionAction", "\"objectCheckCollision\": {\"ref\": \"Props/Rock\"}, \"objectForce\": [0, 0, 0]",
     "{\"name\": \"Rock\", \"position\": [0, 3, 5], \"components\": [{\"type\": \"Rigidbody\", \"isKinematic\": true}, "
     "{\"type\": \"SphereCollider\", \"radius\": 0.3}]}",
     true, false},
    {"DrinkAction", "\"drink\": {\"ref\": \"Props/Cup\"}",
     "{\"name\": \"Cup\", \"position\": [0, 0.9, 4.7], \"components\": [{\"type\": \"Rigidbody\", \"isKinematic\": "
     "true}]}",
     true, true},
    {"FollowTargetCollisionAction", "\"_follower\": {\"ref\": \"Props/Ball\"}, \"_speed\": 5",
     "{\"name\": \"Ball\", \"position\": [0, 0.9, 1], \"components\": [{\"type\": \"Rigidbody\", \"useGravity\": "
     "false}, "
     "{\"type\": \"SphereCollider\", \"radius\": 0.3}]}",
     true, false},
    {"VehicleAction", "\"_vehicle\": {\"ref\": \"Props/Cart\"}, \"_velocity\": [8, 0, 0]",
     "{\"name\": \"Cart\", \"position\": [-8, 0.9, 6.5], \"components\": [{\"type\": \"Rigidbody\", \"useGravity\": "
     "false}, "
     "{\"type\": \"BoxCollider\", \"size\": [2, 1.6, 1.8]}]}",
     true, false},
};

class HollowTarget : public Faults, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HollowTarget, EveryKindPlaysWithoutRagdollAnimatorOrEffects) {
  const KindCase& c = GetParam();
  std::string comp = engine::Str("\"type\": \"", c.kind,
                                 "\", \"actionName\": \"Go\", \"_fx\": \"Paf\", \"_fxDelay\": 0.2, ", c.fields);
  std::vector<std::string> props;
  if (*c.props) props.push_back(c.props);
  BuildInline(LevelJson({HollowPersonJson("Hal", 0, "Go")}, {MarkerJson("Go", comp)}, props));
  CharacterInteraction* hal = Person("Hal");
  ASSERT_TRUE(hal) << c;
  BookAction* action = ActionOf(hal, "Go");
  ASSERT_TRUE(action) << c;
  hal->OnEnter();  // no highlight: nothing happens
  hal->PlayAnim("scared");
  hal->ShowName(false);
  action->Action();
  bool dead = world.StepUntil([&] { return hal->IsDead(); }, 3.0);
  world.StepSeconds(3.0);  // every delayed step has run
  EXPECT_EQ(dead, c.marksDead) << c;
  // Every part the kind reaches for and does not find is named, and only those: each kind frees
  // a ragdoll and plays the death effect; some drive the animator.
  EXPECT_TRUE(engine::Log::Contains("the target has no CharacterRagdoll")) << c << ": the missing ragdoll is not named";
  EXPECT_TRUE(engine::Log::Contains("death effect: the target has no CharacterFxs"))
      << c << ": the missing effects are not named";
  EXPECT_EQ(engine::Log::Contains("the target has no animator"), c.usesAnimator)
      << c << (c.usesAnimator ? ": the missing animator is not named" : ": an animator is named that it never uses");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HollowTarget, ::testing::ValuesIn(kKinds));

class NoTarget : public Faults, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NoTarget, AnActionNobodyOffersLogsAndDoesNothingElse) {
  const KindCase& c = GetParam();
  std::string comp = engine::Str("\"type\": \"", c.kind,
                                 "\", \"actionName\": \"Stray\", \"_fx\": \"Paf\", \"_fxDelay\": 0, ", c.fields);
  std::vector<std::string> props;
  if (*c.props) props.push_back(c.props);
  BuildInline(LevelJson({PersonJson("Kim", 3, 5)}, {MarkerJson("Stray", comp)}, props));
  BookAction* stray = map()->gameObject()->Find("Actions/Stray")->GetComponent<BookAction>();
  ASSERT_TRUE(stray) << c;
  EXPECT_EQ(stray->Target(), nullptr);
  stray->Action();
  world.StepSeconds(4.0);
  EXPECT_TRUE(engine::Log::Contains("without a target")) << c;
  EXPECT_FALSE(Person("Kim")->IsDead()) << c;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, NoTarget, ::testing::ValuesIn(kKinds));

TEST_F(Faults, AnActionWhoseTargetWasDestroyedActsOnNobody) {
  BuildMap("Maps/Notebook/Map1");
  CharacterInteraction* max = Person("Max");
  BookAction* heart = ActionOf(max, "Heart");
  world.Destroy(max->gameObject());
  EXPECT_EQ(heart->Target(), nullptr);
  heart->Action();
  world.StepSeconds(4.0);
  EXPECT_TRUE(engine::Log::Contains("without a target"));
}

TEST_F(Faults, AnEmptyMapPlaysAndAReactionWalkOverItFindsNobody) {
  BuildInline(LevelJson({}));
  ASSERT_TRUE(map());
  EXPECT_TRUE(map()->Characters.empty());
  Play();
  // A person outside the map (wired by a scene event) frightens the map's people: there are none.
  CharacterInteraction* loose = world.CreateGameObject("Loose")->AddComponent<CharacterInteraction>();
  engine::Log::Clear();
  loose->AllCharactersScared();
  loose->set_IsDead(true);
  world.StepSeconds(3);
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Info, "scared") + engine::Log::Count(engine::LogLevel::Info, "worried"), 0);
  EXPECT_EQ(game->state(), States::Playing);
}

TEST_F(Faults, AWarriorWithNobodyToChargeStandsStill) {
  BuildInline(
      LevelJson({"{\"prefab\": \"Notebook/People/Warrior\", \"name\": \"Brutus\", \"position\": [0, 0, 10], "
                 "\"rotation\": [0, 180, 0]}"}));
  Play();
  world.StepSeconds(3);
  EXPECT_TRUE(engine::Log::Contains("Warrior finds no player body"));
  EXPECT_EQ(map()->gameObject()->Find("People/Brutus")->transform()->position(), (engine::Vector3{0, 0, 10}));
  EXPECT_EQ(game->state(), States::Playing);
}

TEST_F(Faults, AFigureWithoutBodiesLogsAndItsRagdollSwitchesNothing) {
  BuildInline(LevelJson({}, {}, {"{\"name\": \"Statue\", \"components\": [{\"type\": \"CharacterRagdoll\"}]}"}));
  EXPECT_TRUE(engine::Log::Contains("CharacterRagdoll has no rigid body"));
  auto* r = map()->gameObject()->Find("Props/Statue")->GetComponent<CharacterRagdoll>();
  r->Enable(true);
  r->AddForce({1, 0, 0});
  r->StopRagdollPhysicsOnly();
  EXPECT_TRUE(r->Enabled());
  EXPECT_EQ(r->FirstRagdollRigidbody(), nullptr);
}

TEST_F(Faults, AutoRotateIgnoresANonFiniteSpeed) {
  BuildInline(LevelJson({}, {}, {"{\"name\": \"Fan\", \"components\": [{\"type\": \"AutoRotate\", \"_speed\": 90}]}"}));
  auto* fan = map()->gameObject()->Find("Props/Fan")->GetComponent<AutoRotate>();
  world.StepSeconds(1.0);
  EXPECT_NEAR(fan->transform()->localEulerAngles().y, 90.0f, 2.0f);
  fan->_speed = std::numeric_limits<float>::quiet_NaN();
  engine::Quaternion before = fan->transform()->localRotation();
  world.StepSeconds(0.5);
  EXPECT_EQ(fan->transform()->localRotation(), before);
}

}  // namespace
