// Reflection registration of the game frame's components.
#include "engine/assets/Reflection.h"
#include "game/frame/Cam.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/PanController.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"

namespace Brannoc {

void RegisterFrameTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  reg.Enum<Game::States>("Game.States", {{"None", Game::States::None},
                                         {"Home", Game::States::Home},
                                         {"Playing", Game::States::Playing},
                                         {"Lose", Game::States::Lose},
                                         {"Win", Game::States::Win}});
  reg.Component<Game>("Game")
      .Field("menuHome", &Game::menuHome)
      .Field("menuGame", &Game::menuGame)
      .Field("menuLose", &Game::menuLose)
      .Field("menuWin", &Game::menuWin)
      .Method("Reset", &Game::Reset);
  reg.Component<DataManager>("DataManager");
  reg.Component<SubgameConfig>("SubgameConfig")
      .Field("name", &SubgameConfig::name)
      .Field("loadPath", &SubgameConfig::loadPath)
      .Field("numberMaps", &SubgameConfig::numberMaps);
  reg.Component<ResourcesManager>("ResourcesManager")
      .Field("_gameOrder", &ResourcesManager::_gameOrder)
      .Field("ignoreFirstMapRandom", &ResourcesManager::ignoreFirstMapRandom);
  reg.Component<Map>("Map");
  reg.Component<MenuHome>("MenuHome").Method("Display", &AMenu::Display).Method("Hide", &AMenu::Hide);
  reg.Component<MenuGame>("MenuGame").Method("Display", &AMenu::Display).Method("Hide", &AMenu::Hide);
  reg.Component<MenuLose>("MenuLose").Method("Display", &AMenu::Display).Method("Hide", &AMenu::Hide);
  reg.Component<MenuWin>("MenuWin").Method("Display", &AMenu::Display).Method("Hide", &AMenu::Hide);
  reg.Component<Player>("Player");
  reg.Component<PanController>("PanController");
  reg.Component<Cam>("Cam").Field("bnCamera", &Cam::bnCamera);
}

}  // namespace Brannoc
