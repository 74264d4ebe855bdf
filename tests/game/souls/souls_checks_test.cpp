// deadline validate on souls content: a well-formed map has no error, and each piece the game
// would meet as a logged no-op is a content error naming the file, object and field.
#include <functional>
#include <limits>

#include "engine/assets/ContentError.h"
#include "engine/render/MeshRenderer.h"
#include "game/checks/SoulsPieces.h"
#include "game/minigames/souls/MovingPlatform.h"
#include "game/minigames/souls/PressButton.h"
#include "tests/game/souls/souls_scene.h"

using namespace Brannoc;
using namespace Brannoc::SoulsGame;

namespace {

// Each test builds a complete map of live objects, passes its root to CheckSoulsPieces and reads
// the result from the shared ContentErrors list. The list has to be cleared right before the
// check, so that it holds nothing but that check's findings. The path handed in is the file name
// the error records are expected to carry.
class SoulsChecks : public test::SoulsScene {
 protected:
  // The fixture's map with a button (with its cap, opening a platform) and a plain switch.
  engine::GameObject* Map() {
    // Two demons, so that a fault can be put on the second one and the check is seen to go beyond
    // the first.
    MapSoulGame* map = MakeMap({test::DemonSpec{}, test::DemonSpec{{3, 0, 10}}});
    engine::GameObject* root = map->gameObject();
    auto platform = std::make_unique<engine::GameObject>("Platform");
    auto* p = platform->AddComponent<MovingPlatform>();
    auto end = std::make_unique<engine::GameObject>("End");
    p->endPosition.Reset(root->AddChild(std::move(end))->transform());
    root->AddChild(std::move(platform));
    auto button = std::make_unique<engine::GameObject>("Button");
    auto* b = button->AddComponent<PressButton>();
    auto cap = std::make_unique<engine::GameObject>("Cap");
    cap->AddComponent<engine::MeshRenderer>();
    b->topButton.Reset(button->AddChild(std::move(cap)));
    // The only entry, at index 0; an empty reference appended later is therefore reported as
    // activables[1].
    b->activables.emplace_back(p);
    root->AddChild(std::move(button));
    auto sw = std::make_unique<engine::GameObject>("Switch");
    sw->AddComponent<SoulTrigger>();  // an empty list is allowed
    root->AddChild(std::move(sw));
    return root;
  }
  template <class T>
  T* First() {
    // Searches the current map, so it may be called only after Map() has built one. With several
    // matches it gives the first, which for demons is Demon0.
    return MapObject()->GetComponentInChildren<T>(true);
  }
};

TEST_F(SoulsChecks, AWellFormedMapHasNoError) {
  engine::GameObject* root = Map();
  engine::ContentErrors::Clear();
  checks::CheckSoulsPieces("Resources/Maps/Souls/Map0.json", root);
  // The failure text shows the first error, and reads it only when there is one, since an empty
  // list has no element 0.
  EXPECT_EQ(engine::ContentErrors::Count(), 0)
      << (engine::ContentErrors::Count() ? engine::ContentErrors::All()[0].Text() : "");
}

// Each row damages one thing in an otherwise good map and names where the error must appear. That
// is the object holding the reference, not the thing that is gone: a destroyed launcher is
// reported on the map root. A demon's catch volume is found by its trigger collider and not
// through a named field, so that row expects just "Demon".
TEST_F(SoulsChecks, BadPiecesAreContentErrorsNamingTheirObjectAndField) {
  struct Case {
    const char* what;
    const char* object;  // the end of the object's path
    const char* field;
    std::function<void()> damage;
  } cases[] = {
      {"a map without launcher", "Souls", "MapSoulGame._soulLauncher",
       [this] { world.Destroy(First<SoulLauncher>()->gameObject()); }},
      {"a map without its menu", "Souls", "MapSoulGame.menuSoulGame",
       [this] { First<MapSoulGame>()->menuSoulGame = {}; }},
      {"a launcher without soul", "Launcher", "SoulLauncher.soul", [this] { First<SoulLauncher>()->soul = {}; }},
      {"a soul template without body", "Launcher", "SoulLauncher.soul",
       [this] {
         // This template exists and has a Soul component but no Rigidbody, so the reference itself
         // is set. The error still belongs to the launcher's field that points to it.
         auto asset = Prefab(test::json{{"name", "Soul"}, {"components", {{{"type", "Soul"}}}}}, "bodiless soul");
         First<SoulLauncher>()->soul.asset = asset;
       }},
      {"a launcher without tLaunch", "Launcher", "SoulLauncher.tLaunch",
       [this] { First<SoulLauncher>()->tLaunch = {}; }},
      {"a menu without its right indicator", "Menu", "MenuSoulGame.rightTargetIndicator",
       [this] { First<MenuSoulGame>()->rightTargetIndicator = {}; }},
      {"a demon without catch volume", "Demon0", "Demon",
       [this] { First<Demon>()->CatchVolume()->set_isTrigger(false); }},
      {"a demon without mouth", "Demon1", "Demon.tSuck", [this] { DemonAt(1)->tSuck = {}; }},
      {"a demon without bar", "Demon0", "Demon.fillBar", [this] { First<Demon>()->fillBar = {}; }},
      {"a bar without fill", "Bar", "FillBar.iFill", [this] { First<FillBar>()->iFill = {}; }},
      {"a switch with a missing target", "Button", "PressButton.activables[1]",
       [this] { First<PressButton>()->activables.emplace_back(); }},
      {"a button without cap", "Button", "PressButton.topButton", [this] { First<PressButton>()->topButton = {}; }},
      {"a cap without renderer", "Button", "PressButton.topButton",
       [this] {
         engine::GameObject* cap = First<PressButton>()->topButton.get();
         // Destroys just the renderer component; the cap stays, so topButton is still set and the
         // check has to look inside it.
         world.Destroy(cap->GetComponent<engine::MeshRenderer>());
       }},
      {"a platform without end", "Platform", "MovingPlatform.endPosition",
       [this] { First<MovingPlatform>()->endPosition = {}; }},
      {"a zero travel time", "Platform", "MovingPlatform.travelTime",
       [this] { First<MovingPlatform>()->travelTime = 0; }},
      {"an infinite travel time", "Platform", "MovingPlatform.travelTime",
       [this] { First<MovingPlatform>()->travelTime = std::numeric_limits<float>::infinity(); }},
  };
  // A fresh map per row keeps the damage of one row out of the next. The damage functions look
  // their pieces up when called, so they must run after Map() and before the check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* root = Map();
    c.damage();
    engine::ContentErrors::Clear();
    checks::CheckSoulsPieces("Resources/Maps/Souls/Map0.json", root);
    // Exactly one error also shows that a single fault does not set off follow-up errors
    // elsewhere. A failed ASSERT leaves the test here, before element 0 of a possibly empty list
    // is read.
    ASSERT_EQ(engine::ContentErrors::Count(), 1);
    const engine::ContentErrorRecord e = engine::ContentErrors::All()[0];
    EXPECT_EQ(e.file, "Resources/Maps/Souls/Map0.json");
    const std::string object = e.object;
    EXPECT_EQ(object.substr(object.size() - std::string(c.object).size()), c.object) << object;
    EXPECT_EQ(e.field, c.field);
  }
}

}  // namespace
