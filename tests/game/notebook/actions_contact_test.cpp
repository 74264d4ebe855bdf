// The contact kinds on small levels: the prop really reaches the person through physics.
#include "engine/physics/Rigidbody.h"
#include "game/notebook/VehicleAction.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;

namespace {

// Runs a vehicle kill on a small level written inline, with the physics deciding the moment of
// death. The test looks up John and his action, enters play, starts the van and steps the world
// until he is dead.
class ContactKills : public test::NotebookScene {};

// The van's box is 4.4 long and centred at x = -14, so its front starts at -11.8. At 12 units a
// second it needs about one second to reach x = 0, well inside the 3 s the test waits.
const char* kVanLevel = R"({
  "name": "Level", "components": [{"type": "Map"}],
  "children": [
    {"name": "Ground", "layer": "Ground", "position": [0, -0.05, 0], "scale": [40, 0.1, 40],
     "components": [{"type": "BoxCollider"}]},
    {"prefab": "Notebook/People/Person", "name": "John", "position": [0, 0, 4], "rotation": [0, 180, 0],
     "overrides": [{"path": "", "type": "CharacterInteraction", "_name": "John", "_actions": [{"ref": "VanMarker"}]}]},
    {"name": "VanMarker", "position": [0, 1, 2],
     "components": [{"type": "VehicleAction", "actionName": "Van", "_vehicle": {"ref": "Van"},
                     "_velocity": [12, 0, 0], "_fx": "Paf"}],
     "children": [{"name": "Visual"}]},
    {"name": "Van", "layer": "Prop", "position": [-14, 0.9, 2],
     "components": [{"type": "Rigidbody", "mass": 1500, "useGravity": false, "constraints": 116},
                    {"type": "BoxCollider", "size": [4.4, 1.6, 1.8]}]}
  ]})";

TEST_F(ContactKills, VanRunsThePersonOverAndDrivesOn) {
  BuildInline(kVanLevel);
  CharacterInteraction* john = Person("John");
  ASSERT_TRUE(john);
  auto* van = ActionOf<VehicleAction>(john, "Van");
  ASSERT_TRUE(van);
  Play();
  world.StepFrames(2);
  van->Action();
  // Starting the action must not kill by itself; death has to wait for the van.
  EXPECT_FALSE(john->IsDead());
  bool dead = world.StepUntil([&] { return john->IsDead(); }, 3.0);
  EXPECT_TRUE(dead);
  EXPECT_TRUE(Ragdoll(john)->Enabled());
  auto* rb = van->_vehicle->GetComponent<engine::Rigidbody>();
  // The hit must not slow the van: it keeps the speed its action set.
  EXPECT_NEAR(rb->velocity().x, 12.0f, 1e-3f);
}

}  // namespace
