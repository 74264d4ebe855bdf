/*
 * Replaces the shared game order with one freshly built entry; the resources and data managers
 * must exist before the call.
 */
#include "bots/OneModeOrder.h"

#include "game/frame/DataManager.h"

namespace bots {

Brannoc::SubgameConfig* UseOneModeOrder(engine::World& world, const std::string& name, const std::string& loadPath) {
  auto* config = world.CreateGameObject(name + "Order")->AddComponent<Brannoc::SubgameConfig>();
  config->name = name;
  config->loadPath = loadPath;
  // The count needs loadPath in place; maps then gets one null slot per counted template.
  config->numberMaps = config->CountTemplates();
  config->maps.assign(static_cast<size_t>(config->numberMaps), nullptr);
  auto& order = Brannoc::BNBehaviour::RESOURCESMANAGER->_gameOrder;
  order.clear();
  order.emplace_back(config);
  Brannoc::BNBehaviour::DATAMANAGER->SetInt(Brannoc::DataManager::LEVEL, 1);
  return config;
}

}  // namespace bots
