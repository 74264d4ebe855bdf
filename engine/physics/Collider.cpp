/*
 * Ties a collider component to the PhysicsWorld through two pointers: physics_, which is kept once
 * found, and entry_, which is set only while the world holds a record for the collider. Setters
 * store the new value and then report it, which does nothing without a record because enabling
 * reads the fields afresh.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Entries.h"

namespace engine {

Collider::~Collider() {
  // The world clears entry_ when it goes first, so a collider that outlives it never follows the
  // stale physics_ pointer.
  if (physics_ && entry_) physics_->RemoveCollider(this);
}

void Collider::set_isTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::set_center(const Vector3& c) {
  if (!c.IsFinite()) {
    Log::Error(Str(TypeName(), ".center: non-finite value ignored on '", gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  center_ = c;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The recorded body counts only while no re-resolve is pending; otherwise the parents are walked
  // now, passing over disabled bodies.
  if (entry_ && !entry_->needsResolve) return entry_->body ? entry_->body->rb : nullptr;
  for (GameObject* g = gameObject(); g; g = g->parent())
    if (Rigidbody* rb = g->GetComponent<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (!physics_) physics_ = &world()->System<PhysicsWorld>();
  physics_->AddCollider(this);
}

void Collider::OnDisable() {
  if (physics_) physics_->RemoveCollider(this);
}

void Collider::OnDestroy() {
  // entry_ is not tested, because ignored pairs outlast disabling and must be dropped even without
  // a record.
  if (physics_) physics_->ForgetCollider(this);
}

void Collider::ShapeChanged() {
  if (physics_ && entry_) physics_->ColliderChanged(this);
}

bool Collider::CheckSize(const char* what, float value) const {
  if (std::isfinite(value) && value >= 0) return true;
  Log::Error(Str(TypeName(), ".", what, ": negative or non-finite value ", value, " ignored on '",
                 gameObject() ? gameObject()->name : "?", "'"));
  return false;
}

}  // namespace engine
