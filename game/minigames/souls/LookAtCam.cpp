/*
 * Turns the object towards the main camera each update, when there is one.
 */
#include "game/minigames/souls/LookAtCam.h"

#include "engine/render/Camera.h"

namespace Brannoc {

void LookAtCam::OnUpdate() {
  if (engine::Camera* cam = engine::Camera::main()) transform()->LookAt(cam->position());
}

}  // namespace Brannoc
