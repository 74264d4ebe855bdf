// Physics components authored in content: fields read from JSON, references between bodies,
// copies of live objects, and a ragdoll switched from animated to free.
#include "PhysicsFixture.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsTypes.h"

namespace physics_test {
namespace {

// Builds objects from JSON like this figure and checks the physics components that result. Build()
// parses the text into prefab_ and instantiates it; the tests then read the components, copy the
// live object or step the world. Positions are relative to the parent: the figure stands at y 3,
// the pelvis at 3 + 1 = 4 and the leg at 4 - 0.5 = 3.5. Both limbs start as kinematic triggers, so
// they hold their pose until the ragdoll test frees them.
const char* kFigure = R"({
  "name": "Figure", "position": [0, 3, 0],
  "components": [
    {"type": "Rigidbody", "isKinematic": true, "mass": 60},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]}
  ],
  "children": [
    {"name": "Pelvis", "position": [0, 1, 0],
     "components": [
       {"type": "Rigidbody", "isKinematic": true, "mass": 10, "drag": 0.5},
       {"type": "BoxCollider", "size": [0.4, 0.3, 0.3], "isTrigger": true}
     ],
     "children": [
       {"name": "Leg", "position": [0, -0.5, 0],
        "components": [
          {"type": "Rigidbody", "isKinematic": true, "mass": 5, "constraints": 0},
          {"type": "CapsuleCollider", "radius": 0.1, "height": 0.7, "isTrigger": true},
          {"type": "CharacterJoint", "connectedBody": {"ref": "Pelvis"}, "anchor": [0, 0.35, 0],
           "axis": [0, 1, 0], "swingAxis": [1, 0, 0], "lowTwistLimit": -10, "highTwistLimit": 10,
           "swing1Limit": 30, "swing2Limit": 20}
        ]}
     ]}
  ]
})";

class ContentTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    RegisterPhysicsTypes();
    RegisterPhysicsTypes();  // idempotent
    // Content errors are kept in static state, so those of an earlier test would otherwise be
    // counted in this one.
    ContentErrors::Clear();
  }
  // Returns null when parsing fails, before anything is instantiated, so a test can take null to
  // mean that no object was made.
  GameObject* Build(const char* json) {
    // Parsing fills an existing description, so it is reset first to keep anything from a previous
    // Build() out of the new object.
    prefab_.root = ObjectDesc{};
    if (!ParseObject(Json::parse(json), prefab_.root, "figure.json", "", -1)) return nullptr;
    return Instantiate(prefab_);
  }
  PrefabAsset prefab_;
};

TEST_F(ContentTest, AuthoredBodiesCollidersAndJointsTakeTheirFields) {
  GameObject* figure = Build(kFigure);
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(ContentErrors::Count(), 0);
  auto* root = figure->GetComponent<Rigidbody>();
  EXPECT_TRUE(root->isKinematic());
  EXPECT_EQ(root->mass(), 60.0f);
  auto* capsule = figure->GetComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
  EXPECT_EQ(capsule->center(), (Vector3{0, 0.9f, 0}));
  GameObject* pelvis = figure->Find("Pelvis");
  EXPECT_FLOAT_EQ(pelvis->GetComponent<Rigidbody>()->drag(), 0.5f);
  EXPECT_TRUE(pelvis->GetComponent<BoxCollider>()->isTrigger());
  auto* joint = figure->Find("Pelvis/Leg")->GetComponent<CharacterJoint>();
  ASSERT_NE(joint, nullptr);
  // The JSON names the body by its object, "Pelvis"; after instantiation the joint must hold the
  // actual Rigidbody of this figure.
  EXPECT_EQ(joint->connectedBody().get(), pelvis->GetComponent<Rigidbody>());
  EXPECT_FLOAT_EQ(joint->swing1Limit(), 30.0f);
  EXPECT_TRUE(joint->IsActive());
}

TEST_F(ContentTest, CopyOfALiveObjectKeepsItsPhysicsSettings) {
  GameObject* figure = Build(kFigure);
  ASSERT_NE(figure, nullptr);
  GameObject* copy = Instantiate(figure, Vector3{5, 3, 0}, Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass(), 60.0f);
  auto* joint = copy->Find("Pelvis/Leg")->GetComponent<CharacterJoint>();
  // The reference has to be remapped to the copy's own pelvis. If it still pointed at the
  // original, the copied leg would be tied to the other figure.
  EXPECT_EQ(joint->connectedBody().get(), copy->Find("Pelvis")->GetComponent<Rigidbody>());
  EXPECT_FLOAT_EQ(joint->swing2Limit(), 20.0f);
}

TEST_F(ContentTest, OutOfRangeValuesAreLoggedAndLeaveTheDefaults) {
  // These values have the right JSON type and are only out of range, so the object is still built.
  // Each bad field keeps its default and logs one error of its own.
  GameObject* g = Build(R"({"name": "Odd", "components": [
      {"type": "SphereCollider", "radius": -2},
      {"type": "CapsuleCollider", "direction": 5},
      {"type": "Rigidbody", "mass": 0}]})");
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->GetComponent<SphereCollider>()->radius(), 0.5f);
  EXPECT_EQ(g->GetComponent<CapsuleCollider>()->direction(), 1);
  EXPECT_EQ(g->GetComponent<Rigidbody>()->mass(), 1.0f);
  EXPECT_EQ(Log::Count(LogLevel::Error, "SphereCollider.radius"), 1);
  EXPECT_EQ(Log::Count(LogLevel::Error, "CapsuleCollider.direction"), 1);
  EXPECT_EQ(Log::Count(LogLevel::Error, "Rigidbody.mass"), 1);
}

TEST_F(ContentTest, WrongTypesAreContentErrorsAndBuildNothing) {
  EXPECT_EQ(Build(R"({"name": "Bad", "components": [{"type": "Rigidbody", "mass": "heavy"}]})"), nullptr);
  EXPECT_EQ(ContentErrors::Count(), 1);
  EXPECT_EQ(ContentErrors::All()[0].field, "Rigidbody.mass");
  // The wrong type stops Build() at the parse, so no Rigidbody was ever created that would have
  // needed a physics world.
  EXPECT_EQ(world.FindSystem<PhysicsWorld>(), nullptr);
}

TEST_F(ContentTest, RagdollSwitchedOnFallsAsLinkedLimbs) {
  Ground();
  GameObject* figure = Build(kFigure);
  ASSERT_NE(figure, nullptr);
  // Ten steps of 0.02 s with the limbs still kinematic, to show that gravity does not move them
  // before the switch.
  world.StepSeconds(0.2);
  GameObject* pelvis = figure->Find("Pelvis");
  GameObject* leg = figure->Find("Pelvis/Leg");
  EXPECT_EQ(pelvis->transform()->position(), (Vector3{0, 4, 0}));  // kinematic bodies stay put
  // Measured before the switch, about 0.5, as the reference for checking that the joint holds
  // after the fall.
  float rest = Vector3::Distance(leg->transform()->position(), pelvis->transform()->position());
  // Switch on: limbs dynamic and solid, the root collider off.
  for (GameObject* limb : {pelvis, leg}) {
    limb->GetComponent<Rigidbody>()->set_isKinematic(false);
    limb->GetComponent<Collider>()->set_isTrigger(false);
  }
  // The root stays kinematic and its capsule surrounds the limbs' starting place, so left enabled
  // it would be a fixed solid that the freed limbs overlap.
  figure->GetComponent<CapsuleCollider>()->set_enabled(false);
  world.StepSeconds(2);
  Vector3 p = pelvis->transform()->position();
  EXPECT_LT(p.y, 2.0f);  // fell to the ground
  // The ground box is 1 high and centred on y 0, so its top lies at 0.5; a pelvis below that would
  // have sunk into it.
  EXPECT_GT(p.y, 0.5f);  // and stays above it
  float link = Vector3::Distance(leg->transform()->position(), p);
  EXPECT_NEAR(link, rest, 0.05f);                                  // the leg still hangs from the pelvis
  // The limbs are children of the root, but their fall must not drag the parent along.
  EXPECT_EQ(figure->transform()->position(), (Vector3{0, 3, 0}));  // the kinematic root stays
}

}  // namespace
}  // namespace physics_test
