#pragma once
// Player: the player's input on notebook levels (registered as PLAYER). `killCount` counts the
// kills of the current level; Game resets it to 0 with every new map.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Player : public BNBehaviour {
 public:
  static inline int killCount = 0;
  // Detaches this player's handler from the shared tap gesture.
  void ClearTap();
};

}  // namespace Brannoc
