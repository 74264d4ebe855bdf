/*
 * Runs the follow updates of the enabled virtual cameras, then copies the active one's pose and
 * field of view onto the main camera. Follow must come first, so that the pose applied belongs to
 * this frame.
 */
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

CameraBrain::CameraBrain(World& world) : world_(&world) {}

void CameraBrain::Add(VirtualCamera* vc) {
  if (std::find(cameras_.begin(), cameras_.end(), vc) == cameras_.end()) cameras_.push_back(vc);
}

void CameraBrain::Remove(VirtualCamera* vc) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), vc), cameras_.end());
}

VirtualCamera* CameraBrain::lastApplied() const { return last_.get(); }

void CameraBrain::LateUpdate() {
  float dt = world_->deltaTime();
  // Copy: a follow update never changes the registry, but stay safe against re-entry.
  std::vector<VirtualCamera*> list = cameras_;
  for (VirtualCamera* vc : list)
    if (vc->IsAlive() && vc->isActiveAndEnabled()) vc->UpdateFollow(dt);
  ApplyNow();
}

void CameraBrain::ApplyNow() {
  VirtualCamera* vc = VirtualCamera::ActiveIn(*world_);
  Camera* cam = Camera::mainIn(*world_);
  if (!vc || !cam) return;
  // Recorded before the same-object exit, so lastApplied() also reports a virtual camera that
  // shares the main camera's object.
  last_ = vc;
  if (cam->gameObject() == vc->gameObject()) return;
  Vector3 pos;
  Quaternion rot;
  vc->PoseAt(world_->time(), pos, rot);
  Transform* t = cam->transform();
  t->set_position(pos);
  t->set_rotation(rot);
  if (ownFor_.get() != cam) {  // another main camera: its field of view is its own
    ownFor_ = cam;
    overriding_ = false;
  }
  if (vc->fieldOfView > 0.0f && std::isfinite(vc->fieldOfView)) {
    // Saved only on the first override. With an own value of 60, going from a virtual 40 to 30
    // still restores 60, not 40.
    if (!overriding_) ownFov_ = cam->fieldOfView;
    overriding_ = true;
    cam->fieldOfView = vc->fieldOfView;
  } else if (overriding_) {
    cam->fieldOfView = ownFov_;
    overriding_ = false;
  }
}

}  // namespace engine
