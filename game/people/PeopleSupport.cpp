/*
 * Gives notebook code null-tolerant helpers for choosing a camera, playing effects and turning
 * objects. The sound overloads look up the manager on each call, so they follow a services root
 * that appears or goes away later. The two turning helpers set a world rotation and leave position
 * and scale alone.
 */
#include "game/people/PeopleSupport.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/frame/Cam.h"
#include "game/services/BNManager.h"
#include "game/services/SoundManager.h"

namespace Brannoc {

engine::Camera* NotebookCamera() {
  if (BNBehaviour::CAM && BNBehaviour::CAM->bnCamera) return BNBehaviour::CAM->bnCamera.get();
  return engine::Camera::main();
}

namespace {
Quillkit::SoundManager* Sounds() {
  Quillkit::BNManager* root = Quillkit::BNManager::instance.get();
  return root && root->soundManager ? root->soundManager.get() : nullptr;
}
}  // namespace

void PlayNotebookEffect(const std::string& song, float volume, float pitch, float delta) {
  if (Quillkit::SoundManager* s = Sounds()) s->PlayEffect(song, volume, pitch, "", delta);
}

void PlayNotebookEffect(const std::string& song, float volume, float delta) {
  if (Quillkit::SoundManager* s = Sounds()) s->PlayEffect(song, volume, "", delta);
}

void FaceTowards(engine::Transform* t, const engine::Vector3& target) {
  if (!t) return;
  engine::Vector3 d = target - t->position();
  // The limit applies to the squared length, so targets closer than 1e-6 units count as coinciding
  // and leave the rotation unchanged; so short an offset gives LookAt no usable direction.
  if (d.SqrLength() < 1e-12f) return;
  t->LookAt(target);
}

void FaceCameraReadable(engine::Transform* t, const engine::Transform& camera) {
  if (!t) return;
  engine::Quaternion facing = camera.rotation();
  t->set_rotation(facing);
  // TransformPoint applies the scales of the whole parent chain, which rotation alone does not
  // show. Subtracting the transformed origin leaves a pure direction, and a negative dot product
  // means that this axis points the wrong way.
  engine::Vector3 origin = t->TransformPoint(engine::Vector3::Zero());
  bool mirroredX = engine::Vector3::Dot(t->TransformPoint(engine::Vector3::Right()) - origin, camera.right()) < 0;
  bool mirroredY = engine::Vector3::Dot(t->TransformPoint(engine::Vector3::Up()) - origin, camera.up()) < 0;
  if (!mirroredX && !mirroredY) return;
  // A half turn reverses the two axes it does not turn about. With both x and y mirrored, one turn
  // about forward therefore corrects both.
  engine::Vector3 axis = mirroredX && mirroredY ? engine::Vector3::Forward()
                         : mirroredX            ? engine::Vector3::Up()
                                                : engine::Vector3::Right();
  t->set_rotation(facing * engine::Quaternion::AngleAxis(180.0f, axis));
}

}  // namespace Brannoc
