/*
 * Chooses and loads the map template for the current level. OnCreate sizes each mode's slot list
 * to the templates found, GetMap picks the mode from the overall level, LoadMap turns that mode's
 * own counter into a template index, and _GetMap loads the template on first use and keeps it in
 * its slot. The last choice stays in mapLast, which GetMap returns before anything else is
 * considered. A win moves the counter of the current mode on through DATAMANAGER.
 */
#include "game/frame/ResourcesManager.h"

#include "engine/core/Random.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/StoreKeys.h"

namespace Brannoc {

using engine::Log;
using engine::Str;

int SubgameConfig::CountTemplates() const {
  int p = 0;
  while (engine::Resources::Exists<engine::PrefabAsset>(loadPath + "Map" + std::to_string(p))) ++p;
  // The first missing index equals the count: with Map0, Map1 and Map3 present, p stops at 2.
  return p;
}

void ResourcesManager::OnCreate() {
  AResourcesManager::OnCreate();
  // The map slots: one per template; an authored count that disagrees with the content is
  // corrected and reported.
  for (auto& entry : _gameOrder) {
    if (!entry) continue;
    if (IsReservedStoreKey(entry->name))
      Log::Error(Str("[ResourcesManager] mode name \"", entry->name,
                     "\" is a key of the progress store: its level counter would overwrite it"));
    int found = entry->CountTemplates();
    if (entry->numberMaps != found) {
      if (entry->numberMaps != 0)
        Log::Warning(Str("[ResourcesManager] mode \"", entry->name, "\" declares ", entry->numberMaps, " maps but has ",
                         found, " under \"", entry->loadPath, "\""));
      entry->numberMaps = found;
    }
    // The slots start empty, and their number is what LoadMap and _GetMap later use as the mode's
    // map count.
    entry->maps.assign(static_cast<size_t>(entry->numberMaps), nullptr);
  }
}

void ResourcesManager::OnStart() {
  if (GAME)
    GAME->onStateChange.Add(
        [this](Game::States s) {
          if (s == Game::States::Win) NextLevel();
        },
        this);
}

SubgameConfig* ResourcesManager::CurrentEntry() {
  if (_gameOrder.empty() || !DATAMANAGER) return nullptr;
  int n = static_cast<int>(_gameOrder.size());
  int l = DATAMANAGER->GetLevel();
  // Levels count from 1, hence l - 1. With three entries, levels 1, 2, 3 and 4 give indices 0, 1,
  // 2 and 0.
  return _gameOrder[static_cast<size_t>(engine::Mathf::Mod(l - 1, n))].get();
}

std::shared_ptr<engine::PrefabAsset> ResourcesManager::GetMap() {
  if (mapLast) return mapLast;
  SubgameConfig* entry = CurrentEntry();
  if (!entry) {
    Log::Error("[ResourcesManager] the game order is empty; no level can be loaded");
    return nullptr;
  }
  return LoadMap(entry->name);
}

std::shared_ptr<engine::PrefabAsset> ResourcesManager::LoadMap(const std::string& gameName) {
  int k = DATAMANAGER ? DATAMANAGER->GetMiniLevel(gameName) : 1;
  // The mode's counter is 1-based too: a counter of 1 plays Map0, which is also the fallback
  // without a DATAMANAGER.
  int i = k - 1;
  SubgameConfig* entry = nullptr;
  for (auto& e : _gameOrder)
    if (e && e->name == gameName) {
      entry = e.get();
      break;
    }
  if (!entry) {
    Log::Error(Str("[ResourcesManager] no mode named \"", gameName, "\" in the game order"));
    return nullptr;
  }
  int c = static_cast<int>(entry->maps.size());
  // With 5 maps a counter of 6 gives i = 5, past the last index 4, so a random index replaces it.
  if (i >= c) {
    if (c == 0) {
      Log::Error(Str("[ResourcesManager] mode \"", gameName, "\" has no maps under \"", entry->loadPath, "\""));
      // When called from GetMap this is null, since GetMap only gets here with mapLast unset; a
      // direct caller gets the previous map, if there is one.
      return mapLast;
    }
    i = engine::Random::RangeInt(ignoreFirstMapRandom, c);
  }
  mapLast = _GetMap(*entry, i);
  return mapLast;
}

std::shared_ptr<engine::PrefabAsset> ResourcesManager::_GetMap(SubgameConfig& subgame, int level) {
  if (subgame.maps.empty()) return nullptr;
  size_t j = static_cast<size_t>(engine::Mathf::Mod(level, static_cast<int>(subgame.maps.size())));
  if (!subgame.maps[j]) {
    std::string path = subgame.loadPath + "Map" + std::to_string(j);
    subgame.maps[j] = engine::Resources::Load<engine::PrefabAsset>(path);
    // After a failed load the slot stays null, so the next request for this map tries the load
    // again.
    if (!subgame.maps[j]) Log::Error(Str("[ResourcesManager] no map template at \"", path, "\""));
  }
  return subgame.maps[j];
}

void ResourcesManager::NextLevel() {
  // CurrentEntry returns nullptr when DATAMANAGER is missing, so a non-null entry also guarantees
  // the store used here.
  if (SubgameConfig* e = CurrentEntry()) DATAMANAGER->NextMiniLevel(e->name);
}

void ResourcesManager::PrevLevel() {
  if (SubgameConfig* e = CurrentEntry()) DATAMANAGER->PrevMiniLevel(e->name);
}

}  // namespace Brannoc
