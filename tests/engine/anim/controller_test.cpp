/*
 * Checks how controller JSON becomes an AnimatorController, in three stages. A known good text is
 * parsed and its names, indices, ordering and curve sampling are inspected; then single pieces of
 * the same text are spoiled and the first reported content error is compared by file, object and
 * field; last, the text goes to disk and is loaded through Resources and through a prefab's
 * Animator. The tests share the global ContentErrors list and the global content directory, so
 * they clear the first before counting and put the second back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
using animtest::Controller;

namespace {

// A valid controller; each bad case replaces one piece of it.
const char* kGood = R"({
  "kind": "controller",
  "parameters": [{"name": "Show", "type": "bool", "default": true},
                 {"name": "Close", "type": "trigger"},
                 {"name": "Random", "type": "int", "default": 2},
                 {"name": "Blend", "type": "float", "default": 0.5}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1, "loop": true,
                "events": [{"time": 0.75, "method": "B"}, {"time": 0.25, "method": "A"}]},
               {"name": "Closed", "length": 0.5, "speed": 2,
                "curves": [{"path": "Arm", "property": "scale",
                            "keys": [{"time": 0.5, "value": [2, 2, 2]}, {"time": 0, "value": [1, 1, 1]}]}]}],
    "transitions": [{"from": "Any", "to": "Closed", "conditions": [{"param": "Close", "mode": "If"}], "duration": 0.25},
                    {"from": "Closed", "to": "Idle", "hasExitTime": true, "exitTime": 1},
                    {"from": "Idle", "to": "Closed", "conditions": [{"param": "Random", "mode": "Equals", "threshold": 1},
                                                                     {"param": "Show", "mode": "IfNot"}]}]},
   {"name": "Upper", "weight": 0, "defaultState": "Rest", "states": [{"name": "Rest", "length": 0}]}]
})";

// Parses a fresh copy on each call, so one bad case cannot leak into the next. Assigning through a
// JSON pointer replaces a value that exists and adds a key that does not, which is how the table
// below introduces keys such as the misspelt "hasExitTIme".
Json WithChange(const char* pointer, const Json& value) {
  Json j = Json::parse(kGood);
  j[Json::json_pointer(pointer)] = value;
  return j;
}

}  // namespace

TEST(Controller, AValidControllerKeepsEverythingItDescribes) {
  auto c = Controller(kGood);
  ASSERT_TRUE(c);
  EXPECT_EQ(ContentErrors::Count(), 0);
  ASSERT_EQ(c->parameters.size(), 4u);
  // FindParameter answers with the position in the list, so "Random", third in the JSON, is 2; an
  // unknown name gives -1.
  EXPECT_EQ(c->FindParameter("Random"), 2);
  EXPECT_EQ(c->parameters[2].defaultValue, 2);
  EXPECT_EQ(c->FindParameter("Missing"), -1);
  ASSERT_EQ(c->layers.size(), 2u);
  const AnimatorLayer& base = c->layers[0];
  // The JSON names the default state, while the parsed layer holds an index into its states.
  EXPECT_EQ(base.states[static_cast<size_t>(base.defaultState)].name, "Idle");
  // The lists hold indices into the layer's transitions in file order: 0 is Any to Closed, 1 is
  // Closed to Idle, 2 is Idle to Closed. The one from "Any" is kept apart from those of the single
  // states.
  EXPECT_EQ(base.anyStateTransitions, std::vector<int>{0});
  EXPECT_EQ(base.states[0].transitions, std::vector<int>{2});
  EXPECT_EQ(base.states[1].transitions, std::vector<int>{1});
  EXPECT_EQ(base.states[0].events[0].method, "A");  // sorted by time
  EXPECT_EQ(base.states[1].speed, 2);
  const TransformCurve& curve = base.states[1].curves[0];
  // The keys stand in the JSON with 0.5 before 0, so this also needs them sorted. Time 0.25 is
  // halfway between scale 1 at 0 and scale 2 at 0.5, which gives 1.5.
  EXPECT_EQ(curve.Sample(0.25f), Vector3(1.5f, 1.5f, 1.5f));
  // Past the last key the curve holds its last value.
  EXPECT_EQ(curve.Sample(9), Vector3(2, 2, 2));
  EXPECT_EQ(c->layers[1].weight, 0);
}

TEST(Controller, MistakesAreContentErrorsNamingTheirPlace) {
  // One spoiled piece: where it is, what replaces it, and the object and field the first error
  // must name.
  struct Case {
    const char* pointer;
    Json value;
    const char* object;
    const char* field;
  };
  // The expected object is built from the spoiled text, so a changed target reads "Base/Closed ->
  // Nowhere". Some values are wrong only in context: "Greater" is asked of a bool, threshold 1.5
  // of an int, an event at 1.5 lies past a length of 1, and turning off hasExitTime leaves a
  // transition with no conditions either.
  const Case cases[] = {
      {"/layers/0/transitions/1/to", "Nowhere", "Base/Closed -> Nowhere", "to"},
      {"/layers/0/transitions/1/from", "Gone", "Base/Gone -> Idle", "from"},
      {"/layers/0/defaultState", "Sleeping", "Base", "defaultState"},
      {"/layers/0/transitions/0/conditions/0/param", "Open", "Base/Any -> Closed", "conditions[0].param"},
      {"/layers/0/transitions/2/conditions/1/mode", "Greater", "Base/Idle -> Closed", "conditions[1].mode"},
      {"/layers/0/transitions/2/conditions/0/threshold", 1.5, "Base/Idle -> Closed", "conditions[0].threshold"},
      {"/layers/0/transitions/1/hasExitTime", false, "Base/Closed -> Idle", "conditions"},
      {"/layers/0/transitions/1/hasExitTIme", true, "Base/Closed -> Idle", "hasExitTIme"},
      {"/layers/0/transitions/0/duration", "long", "Base/Any -> Closed", "duration"},
      {"/parameters/1/type", "string", "parameter Close", "type"},
      {"/parameters/0/default", 3, "parameter Show", "default"},
      {"/parameters/3/name", "Show", "parameter Show", "name"},
      {"/layers/0/states/0/events/0/time", 1.5, "Base/Idle", "events[0].time"},
      {"/layers/0/states/0/events/1/method", "", "Base/Idle", "events[1].method"},
      {"/layers/1/states/0/loop", true, "Upper/Rest", "loop"},
      {"/layers/0/states/1/length", -1, "Base/Closed", "length"},
      {"/layers/0/states/1/curves/0/property", "colour", "Base/Closed", "curves[0].property"},
      {"/layers/0/states/1/name", "Idle", "Base/Idle", "name"},
      {"/layers/1/states", Json::array(), "Upper", "states"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer << " = " << c.value.dump());
    // The list is global, so without this errors[0] could belong to the case before.
    ContentErrors::Clear();
    auto controller = ParseAnimatorController(WithChange(c.pointer, c.value), "Resources/Controllers/Book.json", "x");
    EXPECT_FALSE(controller);
    auto errors = ContentErrors::All();
    // Guards errors[0] below; a failure here ends the whole test, not just this case.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "Resources/Controllers/Book.json");
    EXPECT_EQ(errors[0].object, c.object);
    EXPECT_EQ(errors[0].field, c.field);
  }
}

TEST(Controller, LoadsThroughResourcesAndAsAnAnimatorField) {
  animtest::RegisterTestTypes();
  namespace fs = std::filesystem;
  std::random_device rd;
  // Two random numbers make the folder name, so runs at the same time do not write into each
  // other's files.
  fs::path dir = fs::temp_directory_path() / ("deadline-anim-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(dir / "Resources/Controllers");
  fs::create_directories(dir / "Resources/Prefabs");
  std::ofstream(dir / "Resources/Controllers/Hand.json") << kGood;
  // No state is called "None", so this file parses as JSON but is refused as a controller.
  std::ofstream(dir / "Resources/Controllers/Broken.json") << WithChange("/layers/0/defaultState", "None").dump();
  std::ofstream(dir / "Resources/Prefabs/Hand.json") << R"({"kind": "prefab", "root": {"name": "Hand", "components": [
           {"type": "Animator", "controller": "Controllers/Hand", "speed": 2, "enabled": false}]}})";
  // The content directory is global; it is kept here to be restored at the end.
  std::string previous = Resources::ContentDir();
  Resources::SetContentDir(dir.string());
  ContentErrors::Clear();

  auto hand = Resources::Load<AnimatorController>("Controllers/Hand");
  ASSERT_TRUE(hand);
  // The path is the name it was loaded by, without the "Resources/" prefix or the extension,
  // whereas the errors below name the file in full.
  EXPECT_EQ(hand->path, "Controllers/Hand");
  EXPECT_EQ(Resources::Load<AnimatorController>("Controllers/Hand"), hand);  // cached
  EXPECT_FALSE(Resources::Load<AnimatorController>("Controllers/Broken"));
  ASSERT_EQ(ContentErrors::Count(), 1);
  EXPECT_EQ(ContentErrors::All()[0].file, "Resources/Controllers/Broken.json");

  {
    // The inner block destroys the world and its objects before the content directory changes and
    // the files are deleted.
    World world;
    auto prefab = Resources::Load<PrefabAsset>("Prefabs/Hand");
    ASSERT_TRUE(prefab);
    GameObject* g = Instantiate(*prefab);
    ASSERT_TRUE(g);
    Animator* a = g->GetComponent<Animator>();
    ASSERT_TRUE(a);
    // The same pointer as the direct load: the field's text is resolved through the same cache.
    EXPECT_EQ(a->controller, hand);
    EXPECT_EQ(a->speed, 2);
    EXPECT_FALSE(a->enabled());
    // The default state is already current although the component is disabled and no update has
    // run.
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
  }
  Resources::SetContentDir(previous);
  fs::remove_all(dir);
}
