/*
 * Feeds small faulty prefabs and scenes to the loader and checks two things: the load yields
 * nothing, and the recorded error points at the file, object path and field to blame. Most faults
 * are rows of one table, run by a single loop; prefab cycles, a wrong resource kind and scenes
 * have tests of their own. Errors collect in the global ContentErrors list, so the loop clears it
 * before each row to keep one row's error from satisfying the next.
 */
#include "engine/assets/Scene.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/assets/TestTypes.h"

using namespace engine;

namespace {

struct ErrorCase {
  const char* name;
  const char* json;
  const char* object;  // expected object path in the error (substring)
  const char* field;   // expected field (substring)
};

// The odd spellings "agee" and "positon" are the faults under test. Object paths are joined from
// the root, so a fault in child B of A is expected under "A/B", and list elements carry their
// index, as in "Person.actions[0].delay". The malformed row has empty expectations, which match
// any object and field, because text that does not parse has no object to name.
const ErrorCase kCases[] = {
    {"malformed json", R"({"kind": "prefab", "root": {"name": "A",)", "", ""},
    {"unknown component type",
     R"({"kind": "prefab", "root": {"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}})",
     "A/B", "Nope"},
    {"unknown field", R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "agee": 3}]}})",
     "A", "Person.agee"},
    {"wrong value type",
     R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "age": "old"}]}})", "A",
     "Person.age"},
    {"fractional integer",
     R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "age": 2.5}]}})", "A", "Person.age"},
    {"bad enum name",
     R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "mood": "Happy"}]}})", "A",
     "Person.mood"},
    {"wrong element type",
     R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "actions": [{"delay": "x"}]}]}})",
     "A", "Person.actions[0].delay"},
    {"reference to a missing object",
     R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "head": {"ref": "Body/Head"}}]}})",
     "A", "Person.head"},
    {"reference without the component",
     R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "friendRef": {"ref": "B"}}],
        "children": [{"name": "B"}]}})",
     "A", "Person.friendRef"},
    {"missing asset path",
     R"({"kind": "prefab", "root": {"name": "A", "components": [{"type": "Person", "hat": "Hats/Missing"}]}})", "A",
     "Person.hat"},
    {"unknown object key", R"({"kind": "prefab", "root": {"name": "A", "positon": [0, 0, 0]}})", "A", "positon"},
    {"unknown layer", R"({"kind": "prefab", "root": {"name": "A", "layer": "Nowhere"}})", "A", "layer"},
    {"bad vector", R"({"kind": "prefab", "root": {"name": "A", "position": [0, 1]}})", "A", "position"},
    {"missing nested prefab",
     R"({"kind": "prefab", "root": {"name": "A", "children": [{"prefab": "No/Such", "name": "X"}]}})", "A/X", "prefab"},
    {"override of a missing child",
     R"({"kind": "prefab", "root": {"name": "A", "children": [{"prefab": "Ok", "name": "X",
        "overrides": [{"path": "Nope", "active": false}]}]}})",
     "A/X", "overrides.path"},
};

class ContentErrorsTest : public test::TempContent {
 protected:
  void SetUp() override {
    TempContent::SetUp();
    test::RegisterTestTypes();
    // The override row instantiates this valid prefab, so its missing child path is the one thing
    // wrong there.
    Write("Ok.json", R"({"kind": "prefab", "root": {"name": "Ok"}})");
  }
  // The test framework builds a new fixture object for each test, so each scene test starts with
  // an empty world.
  World world;
};

}  // namespace

TEST_F(ContentErrorsTest, EachErrorNamesFileObjectAndFieldAndLoadsNothing) {
  for (const auto& c : kCases) {
    ContentErrors::Clear();
    // The reference c points into the array, so the subtraction gives the row index: Bad/0, Bad/1
    // and so on. Separate paths keep a row from being answered by something cached for an earlier
    // one.
    std::string path = std::string("Bad/") + std::to_string(&c - kCases);
    Write(path + ".json", c.json);
    auto asset = Resources::Load<PrefabAsset>(path);
    EXPECT_FALSE(asset) << c.name;
    EXPECT_TRUE(HasError(path + ".json", c.object, c.field)) << c.name << "\n" << AllErrors();
  }
}

TEST_F(ContentErrorsTest, APrefabThatIncludesItselfIsAnErrorNotARecursion) {
  Write("Loop/A.json", R"({"kind": "prefab", "root": {"name": "A", "children": [{"prefab": "Loop/B", "name": "B"}]}})");
  Write("Loop/B.json", R"({"kind": "prefab", "root": {"name": "B", "children": [{"prefab": "Loop/A", "name": "A"}]}})");
  EXPECT_FALSE(Resources::Load<PrefabAsset>("Loop/A"));
  // Loading A pulls in B, which asks for A again while A is still loading. The file is checked
  // here and the word "circular" separately below, since HasError does not look at messages.
  EXPECT_TRUE(HasError("Loop/A.json", "", "")) << AllErrors();
  bool circular = false;
  for (const auto& e : ContentErrors::All()) circular |= e.message.find("circular") != std::string::npos;
  EXPECT_TRUE(circular) << AllErrors();
}

TEST_F(ContentErrorsTest, AResourceOfAnotherKindIsAnError) {
  Write("Config/Thing.json", R"({"kind": "data", "type": "Whatever", "fields": {}})");
  EXPECT_FALSE(Resources::Load<PrefabAsset>("Config/Thing"));
  EXPECT_TRUE(HasError("Config/Thing.json", "", "kind")) << AllErrors();
}

TEST_F(ContentErrorsTest, ASceneWithErrorsAttachesNothing) {
  WriteFile("Scenes/Broken.json", R"({"kind": "scene", "objects": [
    {"name": "Good", "components": [{"type": "Person"}]},
    {"name": "Bad", "components": [{"type": "Person", "head": {"ref": "Nowhere"}}]}]})");
  // Good comes first and has no fault, so an empty world shows that objects are not attached one
  // by one before a later one fails.
  EXPECT_FALSE(LoadScene(world, "Scenes/Broken"));
  EXPECT_TRUE(world.RootObjects().empty());
  EXPECT_TRUE(HasError("Scenes/Broken.json", "Bad", "Person.head")) << AllErrors();
}

TEST_F(ContentErrorsTest, SceneReferencesStartAtARootObject) {
  WriteFile("Scenes/Ok.json", R"({"kind": "scene", "objects": [
    {"name": "A", "components": [{"type": "Person", "friendRef": {"ref": "B/Inner"}}]},
    {"name": "B", "children": [{"name": "Inner", "components": [{"type": "Person", "_name": "inner"}]}]}]})");
  // A failed load would leave no roots to index below, hence ASSERT rather than EXPECT. A refers
  // to an object under B, which is listed after it, so the reference can't be resolved while
  // reading top to bottom.
  ASSERT_TRUE(LoadScene(world, "Scenes/Ok")) << AllErrors();
  auto roots = world.RootObjects();
  ASSERT_EQ(roots.size(), 2u);
  auto* a = roots[0]->GetComponent<test::Person>();
  ASSERT_TRUE(a->friendRef);
  EXPECT_EQ(a->friendRef->_name, "inner");
  // every root existed before the first creation hook: A saw B's person
  EXPECT_EQ(a->seenFriend, "inner");
}
