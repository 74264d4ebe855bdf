// Reflection registration of the game frame's components.
#include "engine/assets/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/Cam.h"
#include "game/frame/DataManager.h"
#include "game/frame/Game.h"
#include "game/frame/Joystick.h"
#include "game/frame/LineOfSight.h"
#include "game/frame/Map.h"
#include "game/frame/MapLighting.h"
#include "game/frame/MapSky.h"
#include "game/frame/Menus.h"
#include "game/frame/PanController.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"
#include "game/frame/UI_Drag.h"
#include "game/frame/UI_Drop.h"
#include "game/frame/Warrior.h"

namespace Brannoc {

// Publishes the frame's components under string names, with pointers to the members that can be
// reached by name. The strings are separate from the C++ identifiers: renaming a member in code
// leaves its registered name as it was, while changing a string breaks lookups that use the old
// one. The compiler checks the member pointers but not the strings, so a misspelt name still
// builds.
void RegisterFrameTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  // Nested types are registered with a dot, as in Game.States. A new state needs an entry here, a
  // name in StateName and, if it has effects, a case in Game::set_state.
  reg.Enum<Game::States>("Game.States", {{"None", Game::States::None},
                                         {"Home", Game::States::Home},
                                         {"Playing", Game::States::Playing},
                                         {"Lose", Game::States::Lose},
                                         {"Win", Game::States::Win}});
  // The live map is not listed, because Game::Reset creates it and fills that slot itself. A menu
  // left empty is tolerated: Game tests each one before showing or hiding it.
  reg.Component<Game>("Game")
      .Field("menuHome", &Game::menuHome)
      .Field("menuGame", &Game::menuGame)
      .Field("menuLose", &Game::menuLose)
      .Field("menuWin", &Game::menuWin)
      .Method("Reset", &Game::Reset);
  // No fields: the prefix and version come from the constructor, so stored keys do not depend on
  // registered data.
  reg.Component<DataManager>("DataManager");
  reg.Component<SubgameConfig>("SubgameConfig")
      .Field("name", &SubgameConfig::name)
      .Field("loadPath", &SubgameConfig::loadPath)
      .Field("numberMaps", &SubgameConfig::numberMaps);
  reg.Component<ResourcesManager>("ResourcesManager")
      .Field("_gameOrder", &ResourcesManager::_gameOrder)
      .Field("ignoreFirstMapRandom", &ResourcesManager::ignoreFirstMapRandom);
  // Game::Reset looks for this component on the object that instantiating the map template
  // returns, not on its children.
  reg.Component<Map>("Map").Field("skybox", &Map::skybox).Field("playerColSolarGame", &Map::playerColSolarGame);
  reg.Record<MapLighting::Lighting>("MapLighting.Lighting")
      .Field("skyColor", &MapLighting::Lighting::skyColor)
      .Field("equatorColor", &MapLighting::Lighting::equatorColor)
      .Field("groundColor", &MapLighting::Lighting::groundColor)
      .Field("lightColor", &MapLighting::Lighting::lightColor)
      .Field("lightIntensity", &MapLighting::Lighting::lightIntensity);
  reg.Component<MapLighting>("MapLighting").Field("_lighting", &MapLighting::_lighting);
  reg.Record<MapSky::Fog>("MapSky.Fog")
      .Field("enabled", &MapSky::Fog::enabled)
      .Field("color", &MapSky::Fog::color)
      .Field("start", &MapSky::Fog::start)
      .Field("end", &MapSky::Fog::end);
  reg.Component<MapSky>("MapSky").Field("_sunRotation", &MapSky::_sunRotation).Field("_fog", &MapSky::_fog);
  reg.Component<MainLight>("MainLight").Field("_light", &MainLight::_light);
  reg.Component<MenuHome>("MenuHome").Field("bPlay", &MenuHome::bPlay).Field("bSetting", &MenuHome::bSetting);
  reg.Component<MenuGame>("MenuGame")
      .Field("bBack", &MenuGame::bBack)
      .Field("bSkip", &MenuGame::bSkip)
      .Field("uiKillcount", &MenuGame::uiKillcount);
  reg.Component<MenuLose>("MenuLose").Field("bRetry", &MenuLose::bRetry);
  reg.Component<MenuWin>("MenuWin")
      .Field("bNext", &MenuWin::bNext)
      .Field("tKills", &MenuWin::tKills)
      .Field("goKills", &MenuWin::goKills);
  reg.Component<UI_Killcount>("UI_Killcount");
  reg.Component<UI_WinMinigames>("UI_WinMinigames").Field("bNext", &UI_WinMinigames::bNext);
  // killCount is static and set back to 0 by Game::Reset, so it has no entry here. CheckTargets is
  // registered as a method so that it can be reached by its name.
  reg.Component<Player>("Player")
      .Field("rightTargetIndicator", &Player::rightTargetIndicator)
      .Field("leftTargetIndicator", &Player::leftTargetIndicator)
      .Method("CheckTargets", &Player::CheckTargets);
  reg.Component<Joystick>("Joystick");
  reg.Component<UI_Drag>("UI_Drag")
      .Field("maxMove", &UI_Drag::maxMove)
      .Field("startPos", &UI_Drag::startPos)
      .Field("freezeY", &UI_Drag::freezeY);
  reg.Component<UI_Drop>("UI_Drop");
  // Game::Reset looks for this one on the Game's own object and resets it if present.
  reg.Component<PanController>("PanController");
  // _virtualCam is left out because Cam looks it up again after each map load. With bnCamera
  // empty, Game::ResetCamera does nothing.
  reg.Component<Cam>("Cam").Field("bnCamera", &Cam::bnCamera);
  reg.Component<Warrior>("Warrior");
  // Each status name is paired with its enumerator, so reordering the enum does not alter what a
  // name means.
  reg.Enum<LineOfSight::Status>("LineOfSight.Status", {{"Idle", LineOfSight::Status::Idle},
                                                       {"Suspicious", LineOfSight::Status::Suspicious},
                                                       {"Alerted", LineOfSight::Status::Alerted}});
  // The leading underscores are part of the registered names.
  reg.Component<LineOfSight>("LineOfSight")
      .Field("_quality", &LineOfSight::_quality)
      .Field("_maxAngle", &LineOfSight::_maxAngle)
      .Field("_maxDistance", &LineOfSight::_maxDistance)
      .Field("_cullingMask", &LineOfSight::_cullingMask)
      .Field("_idle", &LineOfSight::_idle)
      .Field("_suspicious", &LineOfSight::_suspicious)
      .Field("_alerted", &LineOfSight::_alerted)
      .Field("_currentStatus", &LineOfSight::_currentStatus)
      .Field("_displayRaysInEditor", &LineOfSight::_displayRaysInEditor)
      .Field("_meshRenderer", &LineOfSight::_meshRenderer)
      .Field("_vertices", &LineOfSight::_vertices)
      .Field("_triangles", &LineOfSight::_triangles);
}

}  // namespace Brannoc
