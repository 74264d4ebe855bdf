#pragma once
// Game: the state machine of play (registered as GAME).
//
// Setting the state: a transition to the current state does nothing; otherwise the state is
// stored, onStateChange is raised to every listener first, and only then Game does its own work:
//   Home    -> hide all menus, show the home menu, Reset() (replace the map);
//   Playing -> report the level start to the services root, show the in-level menu;
//   Lose    -> play "Lose", report the finish, show the lose menu;
//   Win     -> play "Win", clear the loader's remembered map, report, advance the overall level,
//              show the win menu.
// At its start Game enters Home.
//
// An outcome stays decided: once the state has been Win or Lose, a request for the other
// outcome (Lose after Win, Win after Lose) is ignored (logged, no event, no menu, no counter)
// until the next Home, which clears the decision. The rule sits here, in the setter, so it
// holds for every mode and every caller, also those that decide an outcome in any state
// (a delayed notebook win after a warrior's strike, a check that runs whatever the state).
// Repeating the decided outcome after another state is allowed; the other one never is.
#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/core/Event.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class MenuHome;
class MenuGame;
class MenuLose;
class MenuWin;
class Map;

class Game : public BNBehaviour {
 public:
  enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

  States state() const { return _state; }
  void set_state(States value);
  // Win or Lose once the level's outcome is decided, None before (and again after Home).
  States outcome() const { return _outcome; }

  engine::Event<States> onStateChange;
  engine::Event<> OnMapLoaded;

  engine::Ref<MenuHome> menuHome;
  engine::Ref<MenuGame> menuGame;
  engine::Ref<MenuLose> menuLose;
  engine::Ref<MenuWin> menuWin;
  engine::Ref<Map> map;

  void Reset();

 protected:
  void OnStart() override;

 private:
  void Win();
  void HideAllMenus();
  void ResetCamera();
  void ResetTap();

  States _state = States::None;
  States _outcome = States::None;
};

const char* StateName(Game::States s);

}  // namespace Brannoc
