#pragma once
// AnimationBubble: the footstep of figures whose walking clip calls Footstep2 on this
// component: "Foot" at volume 0.5, pitch drawn from [0.8, 1.2], delta 0.03.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class AnimationBubble : public BNBehaviour {
 public:
  void Footstep2();
};

}  // namespace Brannoc
