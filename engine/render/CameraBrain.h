#pragma once
// CameraBrain: each frame in the late-update phase (after every OnLateUpdate), the main
// camera (Camera::main) takes the pose of the active virtual camera (VirtualCamera::Active):
// world position and rotation with the noise channel's wobble, and the field of view when the
// virtual camera sets one. The camera's own field of view (what it had before a virtual camera
// set one) comes back as soon as the active virtual camera sets none, so a level whose camera
// leaves the field of view alone never inherits the last level's. Before that, every enabled virtual camera with
// follow/look-at targets updates its own pose. The cut is immediate (no blending). Nothing happens without a main
// camera or an active virtual camera; a camera on the virtual camera's own object is left alone (it already has the
// pose, and noise must not build up on it).
//
// The brain is created with the first virtual camera of a world; ApplyNow() snaps the camera
// at once (for example right after loading a level, before the next late update).
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Camera;
class VirtualCamera;

class CameraBrain : public Subsystem {
 public:
  explicit CameraBrain(World& world);

  void LateUpdate() override;
  void ApplyNow();

  // The virtual camera whose pose was applied last (nullptr before any, or when it is dead).
  VirtualCamera* lastApplied() const;

  // Registry of enabled virtual cameras (used by VirtualCamera).
  void Add(VirtualCamera* vc);
  void Remove(VirtualCamera* vc);
  const std::vector<VirtualCamera*>& cameras() const { return cameras_; }
  uint64_t NextStamp() { return ++stamp_; }

 private:
  World* world_;
  std::vector<VirtualCamera*> cameras_;
  uint64_t stamp_ = 0;
  Ref<VirtualCamera> last_;
  Ref<Camera> ownFor_;       // the main camera whose own field of view is kept
  float ownFov_ = 0;         // its field of view before virtual cameras set one
  bool overriding_ = false;  // a virtual camera's field of view is on it now
};

}  // namespace engine
