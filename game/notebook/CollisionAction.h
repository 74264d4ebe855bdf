#pragma once
// CollisionAction: a physics prop is thrown at the target (a beam swung off a crane).
// - Start: listens to the prop's contacts (ObjectCollision on objectCheckCollision).
// - Action(): base part; the prop's body turns dynamic and gets `objectForce` as an impulse and
//   `objectTorque` as a torque impulse, both in the prop's own axes; the sound; the trigger
//   "Action" on every animator of `animators`, in order (dead ones skipped).
// - Every contact of the prop with the target's own object, when useRagdoll: kill the target
//   and play `_fx` on it. Contacts with anything else do nothing.
// A prop without a rigid body is logged at start; Action() then only does the rest.
#include <vector>

#include "game/notebook/BookAction.h"

namespace engine {
class Animator;
}

namespace Brannoc {

class CollisionAction : public BookAction {
 public:
  engine::Ref<engine::GameObject> objectCheckCollision;
  engine::Vector3 objectForce;
  engine::Vector3 objectTorque;
  bool useRagdoll = true;
  std::vector<engine::Ref<engine::Animator>> animators;

  void Action() override;

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
