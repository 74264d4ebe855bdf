/*
 * Gives a live object at most one contact relay through On, then forwards each contact begin to
 * the subscribers of OnCollision.
 */
#include "game/people/ObjectCollision.h"

namespace Brannoc {

ObjectCollision* ObjectCollision::On(engine::GameObject* go) {
  if (!engine::IsAlive(go) || go->IsDestroying()) return nullptr;
  if (auto* existing = go->GetComponent<ObjectCollision>()) return existing;
  return go->AddComponent<ObjectCollision>();
}

void ObjectCollision::OnCollisionEnter(const engine::Collision& collision) { OnCollision.Raise(collision); }

}  // namespace Brannoc
