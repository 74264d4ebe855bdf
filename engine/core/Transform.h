#pragma once
// Transform: local position, rotation and scale of an object; world values derive through the
// parent chain (world = parent.world * local, scale applied component-wise). The hierarchy
// itself (parent, children) lives on GameObject; these are convenience accessors.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void set_localScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void set_position(const Vector3& p);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
  // Product of the scales up the chain (exact without rotated non-uniform parents).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  void set_forward(const Vector3& f) { set_rotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }

  // Turns the object so its forward axis points at `target`.
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());
  // Rotates by `degrees` about `axis` in the object's own axes (self) or in world axes.
  void Rotate(const Vector3& axis, float degrees, bool worldSpace = false);
  void Translate(const Vector3& delta, bool worldSpace = true);

  Transform* parent() const;
  // Re-parents the object (see GameObject::SetParent).
  void SetParent(Transform* p, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int i) const;

  // Bumped at every change of this transform's local pose (used by systems that mirror poses).
  uint64_t version() const { return version_; }

 protected:
  friend class GameObject;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
};

}  // namespace engine
