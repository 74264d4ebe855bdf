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

// Turns `t` (a flat label) to read from `camera`: the direction of its local +x in the world is
// the camera's right and that of its local +y the camera's up, whatever the signs of the scales
// of `t` and its parents (a negative x scale is undone by a half turn about the label's up, a
// negative y scale by a half turn about its right). Labels thus never read mirrored or upside
// down, whichever way their person turns.
void FaceCameraReadable(engine::Transform* t, const engine::Transform& camera);

}  // namespace Brannoc
