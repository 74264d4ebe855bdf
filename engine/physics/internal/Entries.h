#pragma once
// The physics world's records of the components it simulates, and the tags Bullet objects carry
// back to them (btCollisionObject user pointer).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/internal/PoseChain.h"

namespace engine {
class Rigidbody;
}

namespace engine::physics_internal {

struct BodyEntry;
struct ColliderEntry;

enum class ObjectKind : uint8_t {
  StaticCollider,  // one static collider
  BodySolid,       // a body's non-trigger colliders (child index = position in BodyEntry::solid)
  BodyTriggers,    // a body's trigger colliders (child index = position in BodyEntry::triggers)
};

struct ObjectTag {
  ObjectKind kind = ObjectKind::StaticCollider;
  ColliderEntry* collider = nullptr;  // static: its collider
  BodyEntry* body = nullptr;
  ColliderEntry* single = nullptr;  // the object's only collider (any child index means it), if one
};

struct ColliderEntry {
  Collider* collider = nullptr;
  uint64_t id = 0;
  size_t index = 0;           // position in the world's list
  BodyEntry* body = nullptr;  // attached body, nullptr when static
  bool trigger = false;       // as built
  bool needsResolve = true;   // attachment must be looked up again
  bool dirty = true;          // static: object must be rebuilt
  int ignoreCount = 0;        // ignore settings naming this collider
  ShapeDesc desc{};
  std::unique_ptr<btCollisionShape> shape;
  btTransform local = btTransform::getIdentity();  // shape pose in the body object's frame
  std::unique_ptr<btCollisionObject> object;       // static only
  ObjectTag tag;
  ChainSig sig;
};

struct JointEntry {
  Joint* joint = nullptr;
  size_t index = 0;
  bool dirty = true;
  bool warned = false;  // the missing-body line was logged
  BodyEntry* a = nullptr;
  BodyEntry* b = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  bool haveRest = false;
  btTransform restA = btTransform::getIdentity();  // joint frame in A's object frame (unscaled)
  btTransform restB = btTransform::getIdentity();  // joint frame in B's object frame at rest
};

struct BodyEntry {
  Rigidbody* rb = nullptr;
  uint64_t id = 0;
  size_t index = 0;
  bool inWorld = false;
  bool dirty = true;       // shapes and mass properties must be rebuilt
  bool kinematic = false;  // as added to the world
  int ignoreCount = 0;
  std::vector<ColliderEntry*> colliders;  // every attached collider
  std::vector<ColliderEntry*> solid;      // as built: compound child i
  std::vector<ColliderEntry*> triggers;   // as built: trigger compound child i
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::unique_ptr<btCollisionObject> triggerObject;
  std::unique_ptr<btCompoundShape> triggerShape;
  ObjectTag solidTag, triggerTag;
  btTransform frame = btTransform::getIdentity();  // centre of mass / principal axes in the object's frame
  btVector3 inertia{1, 1, 1};                      // principal inertia for the current mass
  ChainSig sig;
  btVector3 preStepVelocity{0, 0, 0};
  bool warnedNonFinite = false;
  bool awake = true;  // awake during the last step
  std::vector<JointEntry*> joints;
};

// The collider a Bullet contact or ray hit refers to: the object's tag plus the child index
// Bullet reports for compound shapes.
inline ColliderEntry* ColliderAt(const btCollisionObject* obj, int childIndex) {
  auto* tag = static_cast<ObjectTag*>(obj ? obj->getUserPointer() : nullptr);
  if (!tag) return nullptr;
  if (tag->single) return tag->single;
  switch (tag->kind) {
    case ObjectKind::StaticCollider:
      return tag->collider;
    case ObjectKind::BodySolid: {
      const auto& list = tag->body->solid;
      if (list.size() == 1) return list[0];
      return childIndex >= 0 && static_cast<size_t>(childIndex) < list.size() ? list[childIndex] : nullptr;
    }
    case ObjectKind::BodyTriggers: {
      const auto& list = tag->body->triggers;
      if (list.size() == 1) return list[0];
      return childIndex >= 0 && static_cast<size_t>(childIndex) < list.size() ? list[childIndex] : nullptr;
    }
  }
  return nullptr;
}

}  // namespace engine::physics_internal
