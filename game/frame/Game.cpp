/*
 * Runs the game as a small state machine: set_state records the new state, tells the listeners,
 * then shows the matching menu and reports to the services. Entering Home rebuilds the level
 * through Reset, which replaces the map and raises OnMapLoaded. A first Win or Lose fixes the
 * outcome until Home is entered again. Winning also advances the stored level, so the next Reset
 * asks the level loader for a map after that step.
 */
#include "game/frame/Game.h"

#include "game/frame/Cam.h"
#include "game/frame/DataManager.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/PanController.h"
#include "game/frame/Player.h"
#include "game/frame/ResourcesManager.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc {

using engine::Log;
using engine::Str;

const char* StateName(Game::States s) {
  switch (s) {
    case Game::States::None:
      return "None";
    case Game::States::Home:
      return "Home";
    case Game::States::Playing:
      return "Playing";
    case Game::States::Lose:
      return "Lose";
    case Game::States::Win:
      return "Win";
  }
  return "?";
}

// Goes through the registered GAME rather than this object, so the state change lands on the
// instance the other components see.
void Game::OnStart() {
  if (GAME) GAME->set_state(States::Home);
}

namespace {
void playEffect(const char* name) {
  auto* root = Quillkit::BNManager::instance.get();
  if (!root || !root->soundManager) {
    Log::Warning(Str("Game: no sound manager to play \"", name, "\""));
    return;
  }
  root->soundManager->PlayEffect(name, 1.0f, "", 0.03f);
}
}  // namespace

void Game::set_state(States value) {
  if (value == _state) return;
  bool isOutcome = value == States::Win || value == States::Lose;
  // After Lose, a later Win is dropped even if Playing came in between; a second Lose after
  // Playing is accepted.
  if (isOutcome && _outcome != States::None && value != _outcome) {
    Log::Info(Str("Game: the level is already decided (", StateName(_outcome), "); ", StateName(value), " ignored"));
    return;
  }
  Log::Info(Str("Game: ", StateName(_state), " -> ", StateName(value)));
  _state = value;
  if (isOutcome) _outcome = value;
  if (value == States::Home) _outcome = States::None;
  // _state and _outcome are settled first, so listeners read the new values.
  onStateChange.Raise(value);
  if (!IsAlive()) return;  // a listener may have torn the game down
  switch (value) {
    case States::Home:
      HideAllMenus();
      if (menuHome) menuHome->Display();
      Reset();
      break;
    case States::Playing:
      if (BNMANAGER && DATAMANAGER) BNMANAGER->OnGameStarted(DATAMANAGER->GetLevel());
      HideAllMenus();
      if (menuGame) menuGame->Display();
      break;
    case States::Lose:
      playEffect("Lose");
      if (BNMANAGER) BNMANAGER->OnGameFinished(false, 0);
      HideAllMenus();
      if (menuLose) menuLose->Display();
      break;
    case States::Win:
      Win();
      break;
    default:
      break;
  }
}

void Game::Win() {
  playEffect("Win");
  if (RESOURCESMANAGER) RESOURCESMANAGER->mapLast.reset();
  // Reported before NextLevel, while the store still holds the level just won.
  if (BNMANAGER) BNMANAGER->OnGameFinished(true, 0);
  if (DATAMANAGER) DATAMANAGER->NextLevel();
  HideAllMenus();
  if (menuWin) menuWin->Display();
}

void Game::HideAllMenus() {
  if (menuHome) menuHome->Hide();
  if (menuGame) menuGame->Hide();
  if (menuLose) menuLose->Hide();
  if (menuWin) menuWin->Hide();
}

void Game::Reset() {
  // The camera goes back under the rig before the map is destroyed, since destroying the map's
  // object takes its children with it.
  ResetCamera();
  ResetTap();
  if (map) world()->Destroy(map->gameObject());
  map.Reset();
  std::shared_ptr<engine::PrefabAsset> tpl = RESOURCESMANAGER ? RESOURCESMANAGER->GetMap() : nullptr;
  if (!tpl) {
    Log::Error("Game: the level loader gives no map for this level; the level cannot be played");
  } else if (engine::GameObject* inst = engine::Instantiate(*tpl, gameObject())) {
    map.Reset(inst->GetComponent<Map>());
    if (!map) Log::Error(Str("Game: map template \"", tpl->path, "\" has no Map component"));
  }
  if (auto* pan = GetComponent<PanController>()) pan->Reset();
  Player::killCount = 0;
  // Raised last, once the new map exists, because Cam searches for the level's virtual camera
  // here. It is raised even when no map could be made, so listeners must accept an empty map.
  if (OnMapLoaded.HasListeners()) OnMapLoaded.Raise();
}

void Game::ResetCamera() {
  if (!CAM || !CAM->bnCamera) return;
  CAM->bnCamera->transform()->SetParent(CAM->transform(), true);
}

void Game::ResetTap() {
  if (Player* p = world()->FindObjectOfType<Player>()) p->ClearTap();
}

}  // namespace Brannoc
