// Fields of view: a camera draws nothing sensible, and casts no usable rays, with a field of
// view of 0 or less, or of 180 degrees or more.
#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/checks/Checks.h"

namespace Brannoc::checks {

namespace {
bool Usable(float fov) { return std::isfinite(fov) && fov > 0 && fov < 180; }
}  // namespace

void CheckCameras(const std::string& file, engine::GameObject* root) {
  if (!root) return;
  for (engine::Camera* c : root->GetComponentsInChildren<engine::Camera>(true))
    if (!Usable(c->fieldOfView))
      engine::ContentErrors::Report(file, c->gameObject()->Path(), "Camera.fieldOfView",
                                    engine::Str(c->fieldOfView, " is outside (0, 180) degrees"));
  for (engine::VirtualCamera* v : root->GetComponentsInChildren<engine::VirtualCamera>(true))
    if (v->fieldOfView != 0 && !Usable(v->fieldOfView))
      engine::ContentErrors::Report(file, v->gameObject()->Path(), "VirtualCamera.fieldOfView",
                                    engine::Str(v->fieldOfView, " is outside (0, 180) degrees (0: the camera's own)"));
}

}  // namespace Brannoc::checks
