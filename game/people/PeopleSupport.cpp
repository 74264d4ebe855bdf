#include "game/people/PeopleSupport.h"

#include "engine/core/Transform.h"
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
  if (d.SqrLength() < 1e-12f) return;
  t->LookAt(target);
}

}  // namespace Brannoc
