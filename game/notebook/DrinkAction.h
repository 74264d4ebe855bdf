#pragma once
// DrinkAction: the target drinks and collapses.
// - Start: hides `drink`.
// - Action(): base part; "drink" on the first animator of the target or below; shows `drink`;
//   marks the target dead at once. 2 s later the ragdoll goes on and the drink leaves the hand
//   (re-parented to the level's root, keeping its world placement, so it still goes with the
//   level) and its body turns dynamic so it falls; 4 s after the action the ragdoll freezes.
#include "game/notebook/BookAction.h"

namespace Brannoc {

class DrinkAction : public BookAction {
 public:
  engine::Ref<engine::GameObject> drink;

  void Action() override;

 protected:
  void OnStart() override;

 private:
  void DropDrink();
};

}  // namespace Brannoc
