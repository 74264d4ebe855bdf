#include "game/ContentChecks.h"

#include <set>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"
#include "game/frame/ResourcesManager.h"
#include "game/frame/StoreKeys.h"
#include "game/services/BNConfig.h"

namespace Brannoc {

int CheckGameContent() {
  int before = engine::ContentErrors::Count();
  const std::string scene = "Scenes/Game.json";
  if (!engine::Resources::Exists<Quillkit::BNConfig>(Quillkit::BNConfig::kResourcePath))
    engine::ContentErrors::Report(std::string("Resources/") + Quillkit::BNConfig::kResourcePath + ".json", "", "",
                                  "the services configuration asset is missing");
  engine::World world;  // no data folder: nothing is stored
  engine::LogLevel echo = engine::Log::EchoLevel();
  if (!StartGame(world)) return engine::ContentErrors::Count() - before;
  engine::Log::SetEchoLevel(echo);
  ResourcesManager* rm = world.FindObjectOfType<ResourcesManager>(true);
  if (!rm) {
    engine::ContentErrors::Report(scene, "", "ResourcesManager", "the game scene has no level loader");
  } else if (rm->_gameOrder.empty()) {
    engine::ContentErrors::Report(scene, rm->gameObject()->Path(), "ResourcesManager._gameOrder",
                                  "the game order is empty");
  } else {
    std::set<std::string> names;
    int smallest = 1 << 30;
    for (size_t i = 0; i < rm->_gameOrder.size(); ++i) {
      std::string field = "ResourcesManager._gameOrder[" + std::to_string(i) + "]";
      SubgameConfig* e = rm->_gameOrder[i].get();
      if (!e) {
        engine::ContentErrors::Report(scene, rm->gameObject()->Path(), field, "empty entry");
        continue;
      }
      std::string obj = e->gameObject()->Path();
      int count = e->CountTemplates();
      if (count == 0)
        engine::ContentErrors::Report(scene, obj, "SubgameConfig.loadPath",
                                      "no map template \"" + e->loadPath + "Map0\"");
      if (IsReservedStoreKey(e->name))
        engine::ContentErrors::Report(scene, obj, "SubgameConfig.name",
                                      "mode name \"" + e->name + "\" is a key of the progress store");
      if (names.count(e->name) && rm->_gameOrder[i].get() != nullptr) {
        bool same = false;
        for (size_t j = 0; j < i; ++j)
          if (rm->_gameOrder[j].get() == e) same = true;
        if (!same)
          engine::ContentErrors::Report(scene, obj, "SubgameConfig.name", "two entries are named \"" + e->name + "\"");
      }
      names.insert(e->name);
      smallest = std::min(smallest, count);
    }
    if (rm->ignoreFirstMapRandom < 0 || (smallest > 0 && rm->ignoreFirstMapRandom >= smallest))
      engine::ContentErrors::Report(scene, rm->gameObject()->Path(), "ResourcesManager.ignoreFirstMapRandom",
                                    "must be at least 0 and smaller than every mode's map count");
  }
  world.Quit();
  return engine::ContentErrors::Count() - before;
}

}  // namespace Brannoc
