#pragma once
// ResourcesManager: the level loader (registered as RESOURCESMANAGER).
//
// The overall level L picks the game order entry (L - 1) mod N; each mode keeps its own level
// counter k and plays its template k - 1 ("<loadPath>Map<i>"); once it runs out of templates it
// draws one at random from ignoreFirstMapRandom upwards. The chosen template is remembered in
// mapLast until a win clears it, so a retry replays the same map. Winning advances the counter
// of the mode just won (a state-change listener added at start).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "game/frame/AResourcesManager.h"

namespace Brannoc {

// One entry of the game order (a component on its own object of the scene).
class SubgameConfig : public BNBehaviour {
 public:
  std::string name;
  std::string loadPath;
  int numberMaps = 0;
  std::vector<std::shared_ptr<engine::PrefabAsset>> maps;

  // Counts the templates Map0, Map1, ... present under loadPath (up to the first gap).
  int CountTemplates() const;
};

class ResourcesManager : public AResourcesManager {
 public:
  std::vector<engine::Ref<SubgameConfig>> _gameOrder;
  int ignoreFirstMapRandom = 0;
  std::shared_ptr<engine::PrefabAsset> mapLast;

  std::shared_ptr<engine::PrefabAsset> GetMap();
  std::shared_ptr<engine::PrefabAsset> LoadMap(const std::string& gameName);
  std::shared_ptr<engine::PrefabAsset> _GetMap(SubgameConfig& subgame, int level);
  void NextLevel();
  void PrevLevel();
  // The entry of the current overall level, or nullptr for an empty game order.
  SubgameConfig* CurrentEntry();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace Brannoc
