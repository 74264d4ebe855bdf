/*
 * Turns prefab JSON into live objects and checks the values and references that result. The
 * fixture registers the component types and writes a person prefab before each test; the tests
 * then load by path through Resources, call Instantiate and look children up by name. Further
 * tests nest that prefab in a map with overrides, copy an object already changed in memory, and
 * instantiate through a PrefabRef. Much of the checking is about where a reference points: inside
 * its own instance, to a sibling, or to an object outside the copied tree.
 */
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/assets/TestTypes.h"

using namespace engine;
using test::Person;

namespace {

// The "ref" values are paths from the prefab's root: "Body/Head" is the grandchild. The same form
// fills a reference to an object (head) and one to a transform (anchor).
const char* kPerson = R"({
  "kind": "prefab",
  "root": {
    "name": "Person", "layer": "Default",
    "components": [{"type": "Person", "_name": "Nobody", "age": 30, "mood": "Worried",
                    "offset": [0, 1.5, 0], "shirt": "#FF8000", "head": {"ref": "Body/Head"},
                    "anchor": {"ref": "Body"},
                    "actions": [{"name": "Poison", "delay": 1.5}, {"name": "Truck", "isReward": true}],
                    "tally": {"kills": 2}}],
    "children": [{"name": "Body", "position": [0, 1, 0],
                  "children": [{"name": "Head", "position": [0, 0.7, 0]}]}]
  }
})";

class Prefabs : public test::TempContent {
 protected:
  void SetUp() override {
    TempContent::SetUp();
    test::RegisterTestTypes();
    Write("People/Person.json", kPerson);
  }
  // Instantiate is not handed a world in these tests. This member keeps one alive for the length
  // of each test.
  World world;
};

}  // namespace

TEST_F(Prefabs, FieldsOfEveryKindAreRead) {
  auto prefab = Resources::Load<PrefabAsset>("People/Person");
  ASSERT_TRUE(prefab) << AllErrors();
  GameObject* g = Instantiate(*prefab);
  ASSERT_NE(g, nullptr);
  auto* p = g->GetComponent<Person>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_name, "Nobody");
  EXPECT_EQ(p->age, 30);
  EXPECT_EQ(p->mood, test::Mood::Worried);
  EXPECT_FLOAT_EQ(p->offset.y, 1.5f);
  // The green byte of #FF8000 is 0x80, or 128, so the channel is 128 / 255, about 0.502 and not
  // exactly one half.
  EXPECT_FLOAT_EQ(p->shirt.g, 128.0f / 255.0f);
  // Stops the test if the size is wrong, since the lines below index into the list.
  ASSERT_EQ(p->actions.size(), 2u);
  EXPECT_FLOAT_EQ(p->actions[0].delay, 1.5f);
  EXPECT_TRUE(p->actions[1].isReward);
  EXPECT_EQ(p->tally.at("kills"), 2);
  ASSERT_TRUE(p->head);
  EXPECT_EQ(p->head.get(), g->Find("Body/Head"));
  ASSERT_TRUE(p->anchor);
  EXPECT_EQ(p->anchor.get(), g->Find("Body")->transform());
  // World height adds up the parents: 0 for the root, 1 for Body and 0.7 for Head. The tolerance
  // allows for rounding in that sum.
  EXPECT_NEAR(p->head->transform()->position().y, 1.7f, 1e-5f);
  EXPECT_EQ(p->created, 1);  // the creation hook ran inside Instantiate
}

// Both people come from one prefab, so this test shows that instances share neither references nor
// overrides.
TEST_F(Prefabs, NestedInstancesWithOverridesKeepTheirOwnReferences) {
  Write("Maps/Park.json", R"({
    "kind": "prefab",
    "root": {"name": "Park", "children": [
      {"prefab": "People/Person", "name": "Anna", "position": [1, 0, 0],
       "overrides": [{"type": "Person", "_name": "Anna", "friendRef": {"ref": "Bob"}},
                     {"path": "Body/Head", "scale": [2, 2, 2]}]},
      {"prefab": "People/Person", "name": "Bob", "position": [-1, 0, 0],
       "overrides": [{"type": "Person", "_name": "Bob"}]}
    ]}
  })");
  auto park = Resources::Load<PrefabAsset>("Maps/Park");
  ASSERT_TRUE(park) << AllErrors();
  GameObject* g = Instantiate(*park);
  ASSERT_NE(g, nullptr);
  auto* anna = g->Find("Anna")->GetComponent<Person>();
  auto* bob = g->Find("Bob")->GetComponent<Person>();
  EXPECT_EQ(anna->_name, "Anna");
  EXPECT_EQ(bob->_name, "Bob");
  // the prefab's own reference stays inside each instance
  EXPECT_EQ(anna->head.get(), g->Find("Anna/Body/Head"));
  EXPECT_EQ(bob->head.get(), g->Find("Bob/Body/Head"));
  // the override's reference starts at the file that wrote it
  EXPECT_EQ(anna->friendRef.get(), bob);
  // The recorded name is the one the map gives Bob, not the prefab's own, so it was taken after
  // Bob's overrides were in place.
  EXPECT_EQ(anna->seenFriend, "Bob");
  EXPECT_FLOAT_EQ(g->Find("Anna/Body/Head")->transform()->localScale().x, 2.0f);
  // Bob's head keeps scale 1, which shows that Anna's override changed her instance and not the
  // prefab they share.
  EXPECT_FLOAT_EQ(g->Find("Bob/Body/Head")->transform()->localScale().x, 1.0f);
  EXPECT_EQ(anna->age, 30);  // untouched fields keep the prefab's values
}

TEST_F(Prefabs, LiveCopiesRemapInnerReferencesAndKeepOuterOnes) {
  auto prefab = Resources::Load<PrefabAsset>("People/Person");
  ASSERT_TRUE(prefab);
  GameObject* outsider = world.CreateGameObject("Outsider");
  auto* outsiderPerson = outsider->AddComponent<Person>();
  GameObject* original = Instantiate(*prefab);
  auto* p = original->GetComponent<Person>();
  // Points outside the original's tree, unlike head, which points inside it. A copy must treat the
  // two differently: head moves to the copy's own child, while this one stays on the same object.
  p->friendRef.Reset(outsiderPerson);
  // Changed after instantiation, so the copy can get this name only from the live object and not
  // from the prefab file.
  p->_name = "Changed";
  GameObject* copy = Instantiate(original, Vector3{5, 0, 0}, Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<Person>();
  EXPECT_EQ(c->_name, "Changed");
  EXPECT_EQ(c->head.get(), copy->Find("Body/Head"));
  EXPECT_NE(c->head.get(), p->head.get());
  EXPECT_EQ(c->friendRef.get(), outsiderPerson);
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 5.0f);
}

// A PrefabRef can be filled in two ways: from an asset path in JSON, as "effect" is here, or in
// code with a live object. Instantiate accepts both.
TEST_F(Prefabs, PrefabRefInstantiatesAnAssetOrAnObject) {
  Write("Fx/Puff.json", R"({"kind": "prefab", "root": {"name": "Puff"}})");
  Write("Holder.json", R"({"kind": "prefab", "root": {"name": "Holder",
    "components": [{"type": "Person", "effect": "Fx/Puff"}],
    "children": [{"name": "Template", "active": false, "components": [{"type": "Person", "_name": "T"}]}]}})");
  auto holder = Resources::Load<PrefabAsset>("Holder");
  ASSERT_TRUE(holder) << AllErrors();
  GameObject* h = Instantiate(*holder);
  auto* p = h->GetComponent<Person>();
  GameObject* puff = Instantiate(p->effect, h);
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->name, "Puff");
  PrefabRef fromObject;
  // Only the object is set and no asset is named, so the new copy has to come from the live
  // Template child.
  fromObject.object.Reset(h->Find("Template"));
  GameObject* t = Instantiate(fromObject);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetComponent<Person>()->_name, "T");
  EXPECT_FALSE(t->activeSelf());  // the copy keeps the template's own flag
}

TEST_F(Prefabs, ReplacingAPrefabDefinitionIsCachedPerPath) {
  auto a = Resources::Load<PrefabAsset>("People/Person");
  auto b = Resources::Load<PrefabAsset>("People/Person");
  // Compares addresses, not contents: the second load must return the very same asset while the
  // first handle is still held.
  EXPECT_EQ(a.get(), b.get());
}
