/*
 * Registers a joint with the PhysicsWorld while it is enabled and reports setting changes to it.
 * The world owns the record behind entry_ and sets or clears that pointer; a change made without a
 * record is simply stored until the joint is enabled.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Entries.h"

namespace engine {

Joint::~Joint() {
  // A world destroyed earlier has already cleared entry_, so this test keeps the destructor from
  // calling into it.
  if (physics_ && entry_) physics_->RemoveJoint(this);
}

void Joint::OnEnable() {
  if (!physics_) physics_ = &world()->System<PhysicsWorld>();
  physics_->AddJoint(this);
}

void Joint::OnDisable() {
  if (physics_) physics_->RemoveJoint(this);
}

void Joint::Changed() {
  if (physics_ && entry_) physics_->JointChanged(this);
}

void Joint::set_connectedBody(Ref<Rigidbody> body) {
  connectedBody_ = body;
  Changed();
}

void Joint::set_anchor(const Vector3& a) {
  if (!a.IsFinite()) {
    Log::Error(Str(TypeName(), ".anchor: non-finite value ignored on '", gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  anchor_ = a;
  Changed();
}

void Joint::set_axis(const Vector3& a) {
  if (!a.IsFinite() || a.SqrLength() < 1e-12f) {
    Log::Error(
        Str(TypeName(), ".axis: zero or non-finite axis ignored on '", gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  axis_ = a;
  Changed();
}

void Joint::set_enableCollision(bool value) {
  enableCollision_ = value;
  Changed();
}

bool Joint::IsActive() const {
  if (!physics_ || !entry_) return false;
  // Pending work is settled first, so a joint enabled a moment ago gives its real state; entry_ is
  // then read again instead of being assumed unchanged across the flush.
  physics_->Flush();
  return entry_ && entry_->constraint != nullptr;
}

}  // namespace engine
