#pragma once
// AMenu: a screen panel. Display() activates the panel's own object, Hide() deactivates it.
// Game shows exactly one of the four menus at a time.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class AMenu : public BNBehaviour {
 public:
  virtual void Display();
  virtual void Hide();
};

class MenuHome : public AMenu {};
class MenuGame : public AMenu {};
class MenuLose : public AMenu {};
class MenuWin : public AMenu {};

}  // namespace Brannoc
