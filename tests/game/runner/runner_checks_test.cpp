// deadline validate on runner content: the shipped maps pass, and each piece of bad input the
// runner would meet as a silent no-op is a content error naming the file, object and field.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scene.h"
#include "game/checks/Checks.h"
#include "game/minigames/runner/CharacterRun.h"
#include "game/minigames/runner/Door.h"
#include "game/minigames/runner/ObstacleFall.h"
#include "game/minigames/runner/PickUp.h"
#include "tests/game/runner/runner_scene.h"

namespace {

using namespace Brannoc;

// Runs checks::CheckRunnerPieces on instantiated runner maps and reads its findings from
// engine::ContentErrors, a shared list that has to be cleared before each check. The fixture adds
// the shipped content to the scene RunnerScene has built. One test expects no error from the
// shipped maps; the other damages a new copy of Map1 in one way per case and expects exactly one
// error.
class RunnerChecks : public test::RunnerScene {
 protected:
  // The shipped maps, in the world of the fixture's game scene.
  void SetUp() override {
    // The base scene is built before the content directory changes, so the switch affects only the
    // settings and maps loaded from here on.
    test::RunnerScene::SetUp();
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::LoadSettings();  // the shipped layers and tags ("Obstacle", "End")
  }
  engine::GameObject* Map(const std::string& path) {
    auto asset = engine::Resources::Load<engine::PrefabAsset>(path);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. Count is
    // tested first because All()[0] must not be read from an empty list.
    EXPECT_TRUE(asset) << path << ": "
                       << (engine::ContentErrors::Count() ? engine::ContentErrors::All()[0].Text() : "");
    return asset ? engine::Instantiate(*asset) : nullptr;
  }
  template <class T>
  T* First(engine::GameObject* root) {
    auto all = root->GetComponentsInChildren<T>(true);
    EXPECT_FALSE(all.empty());
    return all.empty() ? nullptr : all.front();
  }
};

TEST_F(RunnerChecks, TheShippedMapsHaveNoError) {
  for (const char* path : {"Maps/Runner/Map0", "Maps/Runner/Map1", "Maps/Runner/Map2"}) {
    SCOPED_TRACE(path);
    engine::GameObject* map = Map(path);
    ASSERT_TRUE(map);
    // Drops whatever loading and instantiating recorded, so the count below belongs to the check
    // alone.
    engine::ContentErrors::Clear();
    checks::CheckRunnerPieces(path, map);
    EXPECT_EQ(engine::ContentErrors::Count(), 0) << engine::ContentErrors::Count() << " errors";
    world.Destroy(map);
  }
}

TEST_F(RunnerChecks, BadPiecesAreContentErrorsNamingTheirField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    // The exact text expected in the error: class and member when one value is bad, the bare class
    // name when the piece as a whole is.
    const char* field;
    std::function<void(engine::GameObject*)> damage;
  };
  const Case cases[] = {
      {"no end line", "RunnerMap",
       [](engine::GameObject* map) {
         // Changes all the matching colliders, not just the first, so that no end line is left.
         for (engine::Collider* c : map->GetComponentsInChildren<engine::Collider>(true))
           if (c->gameObject()->CompareTag("End")) c->gameObject()->tag = "Untagged";
       }},
      {"a runner without its bar", "CharacterRun._iFillBar",
       [this](engine::GameObject* map) { First<CharacterRun>(map)->_iFillBar = {}; }},
      {"a runner without models", "CharacterRun",
       [this](engine::GameObject* map) {
         engine::GameObject* pivot = First<CharacterRun>(map)->gameObject()->GetChild(0);
         // Held by value, so the loop does not walk the pivot's own list while its children are
         // destroyed.
         const auto models = pivot->children();
         for (engine::GameObject* m : models) world.Destroy(m);
         world.StepFrames(1);  // their memory goes at the end of the frame
       }},
      {"a pickup with NaN points", "PickUp.points",
       [this, nan](engine::GameObject* map) { First<PickUp>(map)->points = nan; }},
      {"a gate with infinite points", "Door.points",
       [this, inf](engine::GameObject* map) { First<Door>(map)->points = inf; }},
      {"a crusher that drops in no time", "ObstacleFall._downDuration",
       [this](engine::GameObject* map) { First<ObstacleFall>(map)->_downDuration = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* map = Map("Maps/Runner/Map1");
    ASSERT_TRUE(map);
    c.damage(map);
    engine::ContentErrors::Clear();
    checks::CheckRunnerPieces("Resources/Maps/Runner/Map1.json", map);
    auto errors = engine::ContentErrors::All();
    // Stops before errors[0] could be read from an empty list, and also rejects damage that is
    // reported twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "Resources/Maps/Runner/Map1.json");
    EXPECT_EQ(errors[0].field, c.field);
    EXPECT_FALSE(errors[0].object.empty());
    world.Destroy(map);
    engine::ContentErrors::Clear();
  }
}

}  // namespace
