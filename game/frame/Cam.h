#pragma once
// Cam: the camera rig (registered as CAM). `bnCamera` is the scene's real camera; after every
// map load the rig finds the active virtual camera of the new level and silences its noise.
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Cam : public BNBehaviour {
 public:
  engine::Ref<engine::Camera> bnCamera;
  engine::Ref<engine::VirtualCamera> _virtualCam;

  void OnLoadMap();

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc
