#pragma once
// ObjectCollision: raises OnCollision with the contact record whenever a physics contact
// begins on its object (its own colliders, or those of the body it carries). Kill actions add
// it to their props at run time and listen. The record is valid during the call only.
#include "engine/core/Event.h"
#include "engine/physics/Collision.h"
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class ObjectCollision : public BNBehaviour {
 public:
  engine::Event<const engine::Collision&> OnCollision;

  // The object's ObjectCollision, added when it has none. nullptr for a null or dead object.
  static ObjectCollision* On(engine::GameObject* go);

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Brannoc
