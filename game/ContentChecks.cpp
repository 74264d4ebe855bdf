/*
 * Runs the content checks and counts the errors they report. CheckGameContent first checks files,
 * text and translation tables, then starts the game in a world of its own and checks the scene's
 * objects, and last has CheckMaps load, instantiate, check and destroy the templates one by one.
 * Findings travel through the ContentErrors list and not through return values, so a new check
 * need only report there to be counted.
 */
#include "game/ContentChecks.h"

#include <set>

#include "engine/app/FontCoverage.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/checks/Checks.h"
#include "game/checks/DeathLists.h"
#include "game/checks/GodPieces.h"
#include "game/checks/I18nChecks.h"
#include "game/checks/PeopleLooks.h"
#include "game/checks/RedlightPieces.h"
#include "game/checks/SoulsPieces.h"
#include "game/checks/TextCoverage.h"
#include "game/checks/WordPieces.h"
#include "game/frame/Map.h"
#include "game/frame/ResourcesManager.h"

namespace Brannoc {

namespace {

const char* kScene = "Scenes/Game.json";

// Every template of every mode, instantiated one at a time as a root object of `world`.
void CheckMaps(engine::World& world, ResourcesManager& rm) {
  // Entries of the game order may share one config; its templates are then checked once.
  std::set<const SubgameConfig*> seen;
  for (auto& ref : rm._gameOrder) {
    SubgameConfig* e = ref.get();
    if (!e || !seen.insert(e).second) continue;
    int count = e->CountTemplates();
    for (int i = 0; i < count; ++i) {
      // No separator is added between the parts: a loadPath of "X/" gives "X/Map0" for the first
      // template.
      auto tpl = engine::Resources::Load<engine::PrefabAsset>(e->loadPath + "Map" + std::to_string(i));
      if (!tpl) continue;  // the loader has reported why
      std::string file = checks::ResourceFile(tpl->path);
      engine::GameObject* inst = engine::Instantiate(*tpl);
      if (!inst) continue;
      checks::CheckRequiredReferences(file, inst);
      checks::CheckCameras(file, inst);
      checks::CheckAnimationEvents(file, inst);
      checks::CheckPeopleLooks(file, inst);
      checks::CheckRunnerPieces(file, inst);
      checks::CheckRedlightPieces(file, inst);
      checks::CheckSoulsPieces(file, inst);
      checks::CheckGodPieces(file, inst);
      checks::CheckWordPieces(file, inst);
      if (Map* map = inst->GetComponent<Map>()) {
        checks::CheckPersonNames(file, *map);
        checks::CheckDeathLists(file, *map);
        checks::CheckLabelsInProps(file, *map);
      } else
        engine::ContentErrors::Report(file, inst->Path(), "Map",
                                      "the template of mode \"" + e->name + "\" has no Map component on its root");
      world.Destroy(inst);
    }
  }
}

}  // namespace

int CheckGameContent() {
  // The error count is a running total, so the result is a difference: 3 before and 5 after gives
  // 2, and 0 means no new errors.
  int before = engine::ContentErrors::Count();
  checks::CheckRequiredFiles();
  {
    engine::app::FontCoverage fonts;
    checks::CheckTextCoverage(fonts);
  }
  checks::CheckI18nTables();
  engine::World world;  // no data folder: nothing is stored
  engine::LogLevel echo = engine::Log::EchoLevel();
  // Without a loaded scene there are no objects to check, so the errors counted so far are
  // returned.
  if (!StartGame(world)) return engine::ContentErrors::Count() - before;
  engine::Log::SetEchoLevel(echo);
  // These root checks run before CheckMaps adds template instances as further roots of the same
  // world.
  for (engine::GameObject* root : world.RootObjects()) {
    checks::CheckRequiredReferences(kScene, root);
    checks::CheckCameras(kScene, root);
    checks::CheckAnimationEvents(kScene, root);
  }
  checks::CheckI18nFit(kScene, world);
  ResourcesManager* rm = world.FindObjectOfType<ResourcesManager>(true);
  if (!rm) {
    engine::ContentErrors::Report(kScene, "", "ResourcesManager", "the game scene has no level loader");
  } else {
    checks::CheckGameOrder(kScene, *rm);
    checks::CheckMapNumbering(kScene, *rm);
    CheckMaps(world, *rm);
  }
  world.Quit();
  return engine::ContentErrors::Count() - before;
}

}  // namespace Brannoc
