/*
 * Keeps a body's settings in its own fields and reports changes to the PhysicsWorld while entry_
 * is set. Mass properties, drag, gravity and constraints are stored first and then reported, so
 * values set outside the simulation are kept. Velocities, forces and wake-ups act on the Bullet
 * body itself, reached through Live, which applies pending changes before handing the body out.
 * Rejected input is logged and leaves the fields as they were.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Entries.h"

namespace engine {

using physics_internal::FromBt;
using physics_internal::ToBt;

namespace {
// The Bullet body of a simulated rigid body, with pending changes applied; nullptr otherwise.
btRigidBody* Live(PhysicsWorld* physics, physics_internal::BodyEntry*& entry) {
  if (!physics || !entry) return nullptr;
  physics->Flush();
  // entry refers to the caller's own member, so this second test sees the value Flush left behind;
  // a copied pointer could be stale here.
  return entry && entry->inWorld ? entry->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (physics_ && entry_) physics_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
  if (gameObject()->GetComponent<Rigidbody>() != this) {
    Log::Error(Str("Rigidbody: '", gameObject()->name, "' already has a Rigidbody; this one is ignored"));
    return;
  }
  if (!physics_) physics_ = &world()->System<PhysicsWorld>();
  physics_->AddBody(this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->RemoveBody(this);
}

bool Rigidbody::IsSimulated() const { return entry_ != nullptr; }

// Reads Bullet's state without the flush that Live does, so a pending change does not show yet. A
// body merely waiting to sleep (WANTS_DEACTIVATION) reports false.
bool Rigidbody::IsSleeping() const {
  return entry_ && entry_->body && entry_->inWorld && !isKinematic_ &&
         entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Live(physics_, entry_))
    if (!isKinematic_) b->activate(true);
}

bool Rigidbody::RejectNonFinite(const char* what, const Vector3& v) const {
  if (v.IsFinite()) return false;
  Log::Error(Str("Rigidbody.", what, ": non-finite value ignored on '", gameObject() ? gameObject()->name : "?", "'"));
  return true;
}

// ---------------------------------------------------------------- settings

void Rigidbody::set_mass(float m) {
  // The negated form also catches NaN, which m <= 0 would let through; infinity is left to
  // isfinite.
  if (!(m > 0) || !std::isfinite(m)) {
    Log::Error(Str("Rigidbody.mass: ", m, " is not a positive mass; ignored on '",
                   gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  if (m == mass_) return;
  mass_ = m;
  if (physics_ && entry_) physics_->BodyMassChanged(this);
}

void Rigidbody::set_isKinematic(bool value) {
  if (value == isKinematic_) return;
  isKinematic_ = value;
  // Both stored velocities are cleared before the world is told, so no old speed comes back when
  // the body turns dynamic again.
  velocity_ = angularVelocity_ = Vector3::Zero();
  if (physics_ && entry_) physics_->BodyModeChanged(this);
}

void Rigidbody::set_useGravity(bool value) {
  if (value == useGravity_) return;
  useGravity_ = value;
  if (physics_ && entry_) physics_->BodySettingsChanged(this);
}

void Rigidbody::set_drag(float d) {
  if (!(d >= 0) || !std::isfinite(d)) {
    Log::Error(Str("Rigidbody.drag: ", d, " ignored on '", gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  drag_ = d;
  if (physics_ && entry_) physics_->BodySettingsChanged(this);
}

void Rigidbody::set_angularDrag(float d) {
  if (!(d >= 0) || !std::isfinite(d)) {
    Log::Error(Str("Rigidbody.angularDrag: ", d, " ignored on '", gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  angularDrag_ = d;
  if (physics_ && entry_) physics_->BodySettingsChanged(this);
}

void Rigidbody::set_maxAngularVelocity(float w) {
  if (!(w >= 0) || std::isnan(w)) {
    Log::Error(Str("Rigidbody.maxAngularVelocity: ", w, " ignored on '", gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  maxAngularVelocity_ = w;
}

void Rigidbody::set_constraints(int flags) {
  // Unknown bits are dropped: kFreezeAll is 126, so flags of 131 are stored as 2
  // (kFreezePositionX).
  constraints_ = flags & kFreezeAll;
  if (physics_ && entry_) physics_->BodySettingsChanged(this);
}

void Rigidbody::set_freezeRotation(bool value) {
  // Turning it off also clears a rotation bit that was set on its own: 20 (position Y, rotation X)
  // becomes 4. Turning it on makes 116.
  set_constraints(value ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

// ---------------------------------------------------------------- velocity

Vector3 Rigidbody::velocity() const {
  if (isKinematic_) return Vector3::Zero();
  auto* self = const_cast<Rigidbody*>(this);
  if (btRigidBody* b = Live(self->physics_, self->entry_)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::set_velocity(const Vector3& v) {
  if (RejectNonFinite("velocity", v) || isKinematic_) return;
  // Stored before Live runs, so the value is kept even when there is no Bullet body to take it.
  velocity_ = v;
  if (btRigidBody* b = Live(physics_, entry_)) {
    b->setLinearVelocity(ToBt(v));
    // Setting a velocity does not wake a Bullet body, and a sleeping one is not moved, so it has
    // to be activated.
    b->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  if (isKinematic_) return Vector3::Zero();
  auto* self = const_cast<Rigidbody*>(this);
  if (btRigidBody* b = Live(self->physics_, self->entry_)) return FromBt(b->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::set_angularVelocity(const Vector3& w) {
  if (RejectNonFinite("angularVelocity", w) || isKinematic_) return;
  angularVelocity_ = w;
  if (btRigidBody* b = Live(physics_, entry_)) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

// ---------------------------------------------------------------- forces

void Rigidbody::ApplyForce(const Vector3& f, ForceMode mode) {
  btRigidBody* b = Live(physics_, entry_);
  if (!b || isKinematic_) return;
  btVector3 v = ToBt(f);
  // The first two modes add up in Bullet until the next step, the others change the velocity at
  // once. With mass 2 and f = 3, Acceleration applies 6 N and gains 0.06 m/s over 0.02 s, while
  // Impulse gains 1.5 m/s.
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(v);
      break;
    case ForceMode::Acceleration:
      b->applyCentralForce(v * mass_);
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(v);
      break;
    case ForceMode::VelocityChange:
      // Bullet's force and impulse calls apply the linear factor themselves; this direct write
      // must do it, or axes with a zero factor would move.
      b->setLinearVelocity(b->getLinearVelocity() + v * b->getLinearFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::ApplyTorque(const Vector3& t, ForceMode mode) {
  btRigidBody* b = Live(physics_, entry_);
  if (!b || isKinematic_) return;
  btVector3 v = ToBt(t);
  switch (mode) {
    case ForceMode::Force:
      b->applyTorque(v);
      break;
    case ForceMode::Acceleration: {
      // Mass-independent: scale by the world inertia so the angular acceleration is `t`.
      const btMatrix3x3& r = b->getWorldTransform().getBasis();
      // The transpose undoes the rotation and brings t into the body's frame, where the inertia is
      // diagonal and multiplies per axis. With inertia (1, 2, 4), a body turned 90 degrees about x
      // and t = (0, 0, 3), local is (0, 3, 0) and the world torque (0, 0, 6).
      btVector3 local = r.transpose() * v;
      b->applyTorque(r * (local * entry_->inertia));
      break;
    }
    case ForceMode::Impulse:
      b->applyTorqueImpulse(v);
      break;
    case ForceMode::VelocityChange:
      b->setAngularVelocity(b->getAngularVelocity() + v * b->getAngularFactor());
      break;
  }
  b->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (RejectNonFinite("AddForce", force)) return;
  ApplyForce(force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  if (RejectNonFinite("AddRelativeForce", force)) return;
  ApplyForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (RejectNonFinite("AddTorque", torque)) return;
  ApplyTorque(torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  if (RejectNonFinite("AddRelativeTorque", torque)) return;
  ApplyTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  if (RejectNonFinite("AddForceAtPosition", force) || RejectNonFinite("AddForceAtPosition", position)) return;
  btRigidBody* b = Live(physics_, entry_);
  if (!b || isKinematic_) return;
  // Bullet takes the point as an offset from the centre of mass in world axes; a zero offset gives
  // no turning.
  btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
  btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      b->applyForce(f * mass_, rel);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      // Mass 2 and f = 3, at right angles one metre off centre, make an impulse of 6: the centre
      // gains 3 m/s, but the spin still depends on the inertia.
      b->applyImpulse(f * mass_, rel);
      break;
  }
  b->activate(true);
}

// ---------------------------------------------------------------- mass properties

Vector3 Rigidbody::centerOfMass() const {
  auto* self = const_cast<Rigidbody*>(this);
  if (self->physics_ && self->entry_) {
    // The flush brings frame up to date with pending changes, and entry_ is tested again because
    // it may have changed meanwhile.
    self->physics_->Flush();
    if (self->entry_) return FromBt(self->entry_->frame.getOrigin());
  }
  return centerOfMass_.value_or(Vector3::Zero());
}

void Rigidbody::set_centerOfMass(const Vector3& c) {
  if (RejectNonFinite("centerOfMass", c)) return;
  centerOfMass_ = c;
  if (physics_ && entry_) physics_->BodyMassChanged(this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  // Built from the transform, so a pose set since the last step counts at once; the object's scale
  // is not applied to the local centre.
  return transform()->position() + transform()->rotation() * centerOfMass();
}

Vector3 Rigidbody::inertiaTensor() const {
  auto* self = const_cast<Rigidbody*>(this);
  if (self->physics_ && self->entry_) {
    self->physics_->Flush();
    if (self->entry_) return FromBt(self->entry_->inertia);
  }
  // Without an entry or an explicit tensor, each axis gets a sixth of the mass: mass 3 gives 0.5.
  return inertiaTensor_.value_or(Vector3::One() * (mass_ / 6));
}

void Rigidbody::set_inertiaTensor(const Vector3& diagonal) {
  if (RejectNonFinite("inertiaTensor", diagonal)) return;
  if (!(diagonal.x > 0 && diagonal.y > 0 && diagonal.z > 0)) {
    Log::Error(Str("Rigidbody.inertiaTensor: every moment must be positive; ignored on '",
                   gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  inertiaTensor_ = diagonal;
  if (physics_ && entry_) physics_->BodyMassChanged(this);
}

Quaternion Rigidbody::inertiaTensorRotation() const {
  auto* self = const_cast<Rigidbody*>(this);
  if (self->physics_ && self->entry_) {
    self->physics_->Flush();
    if (self->entry_) return FromBt(self->entry_->frame.getRotation());
  }
  return inertiaTensorRotation_.value_or(Quaternion::Identity());
}

void Rigidbody::set_inertiaTensorRotation(const Quaternion& q) {
  if (!q.IsFinite()) {
    Log::Error(Str("Rigidbody.inertiaTensorRotation: non-finite value ignored on '",
                   gameObject() ? gameObject()->name : "?", "'"));
    return;
  }
  // The dot of two unit quaternions is the cosine of half the angle between them, and its absolute
  // value treats q and -q as equal. Changes below roughly 0.001 radian are skipped, but measured
  // from the stored value, so small steps one way still add up.
  Quaternion n = q.Normalized();
  // Setting the current value again (a per-step reset) costs nothing.
  if (inertiaTensorRotation_ && std::fabs(Quaternion::Dot(*inertiaTensorRotation_, n)) > 1 - 1e-7f) return;
  inertiaTensorRotation_ = n;
  if (physics_ && entry_) physics_->BodyMassChanged(this);
}

void Rigidbody::ResetCenterOfMass() {
  if (!centerOfMass_) return;
  centerOfMass_.reset();
  if (physics_ && entry_) physics_->BodyMassChanged(this);
}

void Rigidbody::ResetInertiaTensor() {
  if (!inertiaTensor_ && !inertiaTensorRotation_) return;
  inertiaTensor_.reset();
  inertiaTensorRotation_.reset();
  if (physics_ && entry_) physics_->BodyMassChanged(this);
}

}  // namespace engine
