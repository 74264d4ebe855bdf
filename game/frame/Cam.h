#pragma once
// Cam: the camera rig (registered as CAM); `bnCamera` is the scene's real camera.
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Cam : public BNBehaviour {
 public:
  engine::Ref<engine::GameObject> bnCamera;
};

}  // namespace Brannoc
