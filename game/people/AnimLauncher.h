#pragma once
// AnimLauncher: PlayAnimation() sets the animator bools "isbandit", "isbanditaussi" and
// "isgclic" to true on the animator of its own object (called from scene events). Without an
// animator it logs and does nothing.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class AnimLauncher : public BNBehaviour {
 public:
  void PlayAnimation();
};

}  // namespace Brannoc
