#pragma once
// LookAtCam: every frame turns its object so that its forward axis points at the main camera.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class LookAtCam : public BNBehaviour {
 protected:
  void OnUpdate() override;
};

}  // namespace Brannoc
