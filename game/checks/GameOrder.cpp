// The game order: every entry has maps and a name of its own that is not a key of the progress
// store; ignoreFirstMapRandom leaves every mode something to draw.
#include <algorithm>
#include <set>

#include "engine/assets/ContentError.h"
#include "game/checks/Checks.h"
#include "game/frame/ResourcesManager.h"
#include "game/frame/StoreKeys.h"

namespace Brannoc::checks {

void CheckGameOrder(const std::string& file, ResourcesManager& rm) {
  std::string loader = rm.gameObject()->Path();
  if (rm._gameOrder.empty()) {
    engine::ContentErrors::Report(file, loader, "ResourcesManager._gameOrder", "the game order is empty");
    return;
  }
  std::set<std::string> names;
  int smallest = 1 << 30;
  for (size_t i = 0; i < rm._gameOrder.size(); ++i) {
    SubgameConfig* e = rm._gameOrder[i].get();
    if (!e) {
      engine::ContentErrors::Report(file, loader, "ResourcesManager._gameOrder[" + std::to_string(i) + "]",
                                    "empty entry");
      continue;
    }
    std::string obj = e->gameObject()->Path();
    int count = e->CountTemplates();
    if (count == 0)
      engine::ContentErrors::Report(file, obj, "SubgameConfig.loadPath", "no map template \"" + e->loadPath + "Map0\"");
    if (IsReservedStoreKey(e->name))
      engine::ContentErrors::Report(file, obj, "SubgameConfig.name",
                                    "mode name \"" + e->name + "\" is a key of the progress store");
    if (names.count(e->name)) {
      // The same entry listed twice shares its counter on purpose; two entries of one name do not.
      bool same = false;
      for (size_t j = 0; j < i; ++j) same |= rm._gameOrder[j].get() == e;
      if (!same)
        engine::ContentErrors::Report(file, obj, "SubgameConfig.name", "two entries are named \"" + e->name + "\"");
    }
    names.insert(e->name);
    smallest = std::min(smallest, count);
  }
  if (rm.ignoreFirstMapRandom < 0 || (smallest > 0 && rm.ignoreFirstMapRandom >= smallest))
    engine::ContentErrors::Report(file, loader, "ResourcesManager.ignoreFirstMapRandom",
                                  "must be at least 0 and smaller than every mode's map count");
}

}  // namespace Brannoc::checks
