/*
 * Stores a local pose and computes world values on demand by recursing up the parents, which it
 * reaches through GameObject. Nothing is cached, so a world read costs one step per ancestor.
 * World setters convert into the parent's space and end in the local setters, which turn away
 * non-finite input and count the change in version_.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
bool finite(const Vector3& v) { return v.IsFinite(); }
void rejectNaN(const char* what, const GameObject* go) {
  Log::Error(Str("Transform: non-finite ", what, " ignored on '", go ? go->name : std::string("?"), "'"));
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* g = gameObject();
  return g && g->parent() ? g->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (GameObject* g = gameObject()) g->SetParent(p ? p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(int i) const {
  GameObject* c = gameObject() ? gameObject()->GetChild(i) : nullptr;
  return c ? c->transform() : nullptr;
}

void Transform::set_localPosition(const Vector3& p) {
  if (!finite(p)) return rejectNaN("position", gameObject());
  localPosition_ = p;
  // Counts this transform's own changes only: moving a parent leaves the children's versions as
  // they were, though their world poses change.
  ++version_;
}
void Transform::set_localRotation(const Quaternion& q) {
  if (!q.IsFinite()) return rejectNaN("rotation", gameObject());
  localRotation_ = q.Normalized();
  ++version_;
}
void Transform::set_localScale(const Vector3& s) {
  if (!finite(s)) return rejectNaN("scale", gameObject());
  localScale_ = s;
  ++version_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  if (Transform* par = parent()) return par->TransformPoint(p);
  return p;
}

// Goes up to the root first and works back down, undoing offset, rotation and scale in that order
// at each level.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
  Vector3 d = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale cannot be divided out, so that axis gives 0: local scale (2, 0, 1) turns an
  // unrotated offset of (4, 3, 5) into (2, 0, 5).
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(d.x, localScale_.x), safeDiv(d.y, localScale_.y), safeDiv(d.z, localScale_.z)};
}

Vector3 Transform::position() const {
  if (Transform* par = parent()) return par->TransformPoint(localPosition_);
  return localPosition_;
}

void Transform::set_position(const Vector3& p) {
  if (!finite(p)) return rejectNaN("position", gameObject());
  if (Transform* par = parent())
    set_localPosition(par->InverseTransformPoint(p));
  else
    set_localPosition(p);
}

Quaternion Transform::rotation() const {
  if (Transform* par = parent()) return par->rotation() * localRotation_;
  return localRotation_;
}

void Transform::set_rotation(const Quaternion& q) {
  if (!q.IsFinite()) return rejectNaN("rotation", gameObject());
  // Solves world = parent * local for local, so the inverse has to stand on the left.
  if (Transform* par = parent())
    set_localRotation(Quaternion::Inverse(par->rotation()) * q.Normalized());
  else
    set_localRotation(q);
}

Vector3 Transform::lossyScale() const {
  if (Transform* par = parent()) return Vector3::Scale(par->lossyScale(), localScale_);
  return localScale_;
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // Closer than 1e-6 units there is no usable direction, and the rotation is left alone.
  if (d.SqrLength() < 1e-12f) return;
  set_rotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Rotate(const Vector3& axis, float degrees, bool worldSpace) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  // Multiplying on the left turns about world axes, on the right about the object's own.
  if (worldSpace)
    set_rotation(r * rotation());
  else
    set_localRotation(localRotation_ * r);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
  set_position(position() + (worldSpace ? delta : rotation() * delta));
}

}  // namespace engine
