#pragma once
// Small shared helpers of the notebook's people and actions.
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Brannoc {

// The camera the labels and markers turn to: the rig's camera (CAM->bnCamera), else the scene's
// main camera, else nullptr.
engine::Camera* NotebookCamera();

// Plays a sound effect through the services' sound manager. Without a services root or sound
// manager (a bare test scene) nothing plays and nothing is logged; an unknown name is reported
// by the sound manager itself.
void PlayNotebookEffect(const std::string& song, float volume, float pitch, float delta);
void PlayNotebookEffect(const std::string& song, float volume, float delta);

// Turns `t` so that its forward axis points at `target`; does nothing when they coincide.
void FaceTowards(engine::Transform* t, const engine::Vector3& target);

}  // namespace Brannoc
