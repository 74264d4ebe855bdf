// Every kill kind on the real notebook maps: the action is played as the notebook would play it,
// and the person dies (or, for the gunman, falls without being marked dead) the way its kind
// says, the contact kinds through the props actually reaching the person.
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;

namespace {

struct KillCase {
  const char* map;
  const char* person;
  const char* action;
  bool deadAtOnce;     // IsDead right after Action()
  float deadWithin;    // seconds after Action() by which IsDead is set; < 0: never
  float ragdollAfter;  // seconds after Action() at which the ragdoll is on (checked just before and after)
};

std::ostream& operator<<(std::ostream& os, const KillCase& c) {
  return os << c.map << "/" << c.person << "/" << c.action;
}

const KillCase kKills[] = {
    {"Maps/Notebook/Map0", "John", "Poison", true, 0, 2.0f},
    {"Maps/Notebook/Map0", "Emma", "Van", false, 3.0f, -1},
    {"Maps/Notebook/Map1", "Bob", "Beam", false, 2.0f, -1},
    {"Maps/Notebook/Map1", "Lucy", "Piano", false, 2.0f, -1},
    {"Maps/Notebook/Map1", "Max", "Heart", true, 0, 1.2f},
    {"Maps/Notebook/Map2", "Tom", "Strangle", true, 0, 1.0f},
    {"Maps/Notebook/Map3", "Jack", "Gunman", false, -1, 1.5f},
    {"Maps/Notebook/Map3", "Mia", "Boulder", false, 5.0f, -1},
    {"Maps/Notebook/Map3", "Leo", "Monster truck", false, 3.0f, -1},
    {"Maps/Notebook/Map4", "Nero", "Neck", true, 0, 0.5f},
    {"Maps/Notebook/Map4", "Lia", "Piano", false, 2.0f, -1},
};

class KillsOnMaps : public test::NotebookScene, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillsOnMaps, ThePersonDiesAsTheKindSays) {
  const KillCase& c = GetParam();
  BuildMap(c.map);
  CharacterInteraction* target = Person(c.person);
  ASSERT_TRUE(target) << c;
  BookAction* action = ActionOf(target, c.action);
  ASSERT_TRUE(action) << c;
  CharacterRagdoll* ragdoll = Ragdoll(target);
  ASSERT_TRUE(ragdoll);
  Play();
  world.StepFrames(2);
  action->Action();
  EXPECT_EQ(target->IsDead(), c.deadAtOnce) << c;
  if (c.ragdollAfter > 0) {
    world.StepSeconds(c.ragdollAfter - 0.1);
    EXPECT_FALSE(ragdoll->Enabled()) << c << ": ragdoll too early";
    world.StepSeconds(0.15);
    EXPECT_TRUE(ragdoll->Enabled()) << c << ": ragdoll not on";
  }
  if (c.deadWithin < 0) {
    world.StepSeconds(4);
    EXPECT_FALSE(target->IsDead()) << c;
  } else if (!c.deadAtOnce) {
    EXPECT_TRUE(world.StepUntil([&] { return target->IsDead(); }, c.deadWithin)) << c << ": the prop never reached";
    EXPECT_TRUE(ragdoll->Enabled()) << c;
  }
  // Nothing went wrong on the way: no content fault was reported while the action played.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, ""), 0) << c;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, KillsOnMaps, ::testing::ValuesIn(kKills));

}  // namespace
