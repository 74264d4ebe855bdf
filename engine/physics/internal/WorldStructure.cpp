// Adding, removing and rebuilding the Bullet objects of colliders and bodies.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {
// All objects share one group and a mask that takes everything, so Bullet's own group test turns
// no pair away.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;
// Below these speeds (m/s, rad/s) for two seconds, a body (with everything touching it) sleeps.
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.15f;

// Bullet's damping factor that loses drag * step of the velocity per step.
float DragToDamping(float drag, float step) {
  if (!(step > 0)) return 0;
  // Bullet multiplies the velocity by (1 - damping)^step, so the root 1 / step undoes that power.
  // With drag 1 and step 0.02, keep is 0.98 and the damping 1 - 0.98^50, about 0.64. Once drag *
  // step reaches 1, keep is 0 and the whole velocity goes in one step.
  float keep = std::max(0.0f, 1.0f - drag * step);
  return 1.0f - Mathf::Pow(keep, 1.0f / step);
}

// Bullet reads an inertia of 0 as infinite, which would stop the body from turning about that
// axis; the small minimum avoids this.
btVector3 SafeInertia(const btVector3& i) {
  constexpr float kMin = 1e-6f;
  return {std::max(i.x(), kMin), std::max(i.y(), kMin), std::max(i.z(), kMin)};
}
}  // namespace

void PhysicsWorld::Impl::Flush() {
  if (!dirty) return;
  // Cleared before the work so that a mark set meanwhile survives. The order matters: attachments
  // decide which bodies and static colliders are dirty, and joints need the rebuilt bodies' mass
  // frames and both bodies in the world.
  dirty = false;
  for (size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i]->needsResolve) ResolveAttachment(*colliders[i]);
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i]->dirty) RebuildBody(*bodies[i]);
  for (size_t i = 0; i < colliders.size(); ++i)
    if (!colliders[i]->body && colliders[i]->dirty) BuildStatic(*colliders[i]);
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i]->dirty) BuildJoint(*joints[i]);
}

void PhysicsWorld::Impl::ResolveAttachment(ColliderEntry& c) {
  c.needsResolve = false;
  BodyEntry* target = nullptr;
  // The search starts at the collider's own object and goes up, so the nearest body wins. A
  // Rigidbody without an entry is passed over and the search goes on to the parents.
  for (GameObject* g = c.collider->gameObject(); g && !target; g = g->parent())
    if (Rigidbody* rb = g->GetComponent<Rigidbody>()) target = rb->entry_;
  // Even with the same owner the collider must be built again, as its shape or its pose relative
  // to the body may differ.
  if (target == c.body) {
    if (target)
      target->dirty = true;
    else
      c.dirty = true;
    return;
  }
  // Both the old and the new body are marked, since losing or gaining a collider changes the shape
  // and the mass frame.
  if (c.body) {
    auto& list = c.body->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c.body->ignoreCount -= c.ignoreCount;
    c.body->dirty = true;
  } else {
    RemoveStaticObject(c);
  }
  c.body = target;
  if (target) {
    target->colliders.push_back(&c);
    target->ignoreCount += c.ignoreCount;
    target->dirty = true;
  } else {
    c.dirty = true;
  }
}

void PhysicsWorld::Impl::BuildStatic(ColliderEntry& c) {
  c.dirty = false;
  // The object leaves the world before its shape may be replaced, because it still points at the
  // old one. Coming back in also makes its pairs anew with the current trigger flag.
  RemoveStaticObject(c);
  const Transform* t = c.collider->transform();
  Pose p = WorldPose(t);
  ShapeDesc d = c.collider->Shape(Abs(p.scale));
  if (!c.shape || d != c.desc) {
    c.shape = CreateShape(d);
    c.desc = d;
  }
  c.trigger = c.collider->isTrigger();
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c.tag);
  }
  c.tag.single = &c;
  c.object->setCollisionShape(c.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  c.object->setCollisionFlags(flags);
  // The centre offset turns with the collider: at (10, 0, 0), turned 90 degrees about z, a centre
  // of (1, 0, 0) puts the object at (10, 1, 0).
  c.object->setWorldTransform(MakeBt(p.rotation, p.position + p.rotation * d.center));
  dynamics.addCollisionObject(c.object.get(), kGroup, kMask);
  // Remembering the signature keeps the next SyncFromTransforms from taking this placement for a
  // move.
  c.sig = Signature(t);
}

void PhysicsWorld::Impl::RemoveStaticObject(ColliderEntry& c) {
  // The broadphase handle tells whether the object is in the world, so a second call does nothing.
  // Neighbours are woken first, as the bounds used to find them go away with the handle. The
  // object itself is kept for reuse.
  if (c.object && c.object->getBroadphaseHandle()) {
    WakeAround(c.object.get());
    dynamics.removeCollisionObject(c.object.get());
  }
}

void PhysicsWorld::Impl::WakeAround(const btVector3& lo, const btVector3& hi) {
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (obj && !obj->isStaticOrKinematicObject() && obj->getActivationState() == ISLAND_SLEEPING) obj->activate(true);
      return true;
    }
  } waker;
  // The margin reaches bodies that rest against the bounds with a small gap. The test runs on the
  // bounds stored in the broadphase, which may lag behind a pose set since.
  btVector3 margin(0.05f, 0.05f, 0.05f);
  broadphase.aabbTest(lo - margin, hi + margin, waker);
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject* o) {
  if (const btBroadphaseProxy* p = o->getBroadphaseHandle()) WakeAround(p->m_aabbMin, p->m_aabbMax);
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry& b) {
  b.dirty = false;
  Rigidbody* rb = b.rb;
  bool had = b.body != nullptr;
  // A live body's velocity is carried over the rebuild; on the first build it comes from the
  // values stored in the Rigidbody.
  btVector3 linear = had ? b.body->getLinearVelocity() : ToBt(rb->velocity_);
  btVector3 angular = had ? b.body->getAngularVelocity() : ToBt(rb->angularVelocity_);
  btVector3 oldCenter = had ? b.body->getCenterOfMassPosition() : btVector3(0, 0, 0);
  // The body must be out of the world while its colliders' shapes are replaced, since its compound
  // holds plain pointers to them.
  RemoveBodyFromWorld(b);

  // Each collider's shape and pose relative to the body's object.
  Pose bp = WorldPose(rb->transform());
  btTransform object = MakeBt(bp.rotation, bp.position);
  btTransform toObject = object.inverse();
  b.solid.clear();
  b.triggers.clear();
  std::vector<MassPart> parts;
  b.ignoreCount = 0;
  for (ColliderEntry* c : b.colliders) {
    const Transform* t = c->collider->transform();
    Pose cp = WorldPose(t);
    ShapeDesc d = c->collider->Shape(Abs(cp.scale));
    if (!c->shape || d != c->desc) {
      c->shape = CreateShape(d);
      c->desc = d;
    }
    // The pose relative to the object, not to the mass frame: a body at (5, 0, 0) and a shape at
    // (7, 0, 0) give (2, 0, 0) when neither is turned. SyncFromTransforms compares against it to
    // notice a collider moved within its body.
    c->local = toObject * MakeBt(cp.rotation, cp.position + cp.rotation * d.center);
    c->trigger = c->collider->isTrigger();
    c->sig = Signature(t);
    b.ignoreCount += c->ignoreCount;
    if (c->trigger) {
      b.triggers.push_back(c);
    } else {
      b.solid.push_back(c);
      // Only solid colliders count towards the mass frame; triggers add nothing.
      parts.push_back({c->shape.get(), c->local, ShapeVolume(d)});
    }
  }

  MassOverrides overrides;
  if (rb->centerOfMass_) overrides.centerOfMass = ToBt(*rb->centerOfMass_);
  if (rb->inertiaTensor_) overrides.inertia = ToBt(*rb->inertiaTensor_);
  if (rb->inertiaTensorRotation_) overrides.rotation = ToBt(*rb->inertiaTensorRotation_);
  MassFrame mass = ComputeMassFrame(parts, rb->mass_, overrides);
  btTransform oldFrame = b.frame;
  // Bullet keeps a body's origin at its centre of mass, with the inertia along its axes. The
  // body's pose is therefore object * frame, and WriteBack applies the inverse frame to get the
  // object's pose back.
  b.frame = mass.frame;
  b.inertia = SafeInertia(mass.inertia);

  b.solidTag.single = b.solid.size() == 1 ? b.solid[0] : nullptr;
  b.triggerTag.single = b.triggers.size() == 1 ? b.triggers[0] : nullptr;
  // The solid shape: nothing, the single collider's own shape, or a compound.
  b.compound.reset();
  btCollisionShape* shape = nullptr;
  btTransform toFrame = b.frame.inverse();
  if (b.solid.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  } else if (b.solid.size() == 1 && NearlyEqual(toFrame * b.solid[0]->local, IdentityBt())) {
    // The shape can be used directly only if it sits exactly on the mass frame; an offset one
    // needs a compound to hold the offset, even when it is alone.
    shape = b.solid[0]->shape.get();
  } else {
    // Children go in the order of b.solid, so child i is solid[i].
    b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solid.size()));
    for (ColliderEntry* c : b.solid) b.compound->addChildShape(toFrame * c->local, c->shape.get());
    shape = b.compound.get();
  }
  if (!b.body) {
    // No motion state is given, as poses are set and read directly on the body. The same body
    // object then lasts over later rebuilds, so constraints that refer to it stay valid.
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, shape, b.inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.solidTag);
  } else {
    b.body->setCollisionShape(shape);
  }
  btTransform pose = object * b.frame;
  b.body->setWorldTransform(pose);
  // The interpolation pose is set too, or the jump from the old pose would count as motion for a
  // kinematic body.
  b.body->setInterpolationWorldTransform(pose);
  ApplySettings(b);
  if (rb->isKinematic_) {
    linear = angular = btVector3(0, 0, 0);
  } else if (had) {
    // The velocity belongs to the centre of mass, so moving that point on a spinning body changes
    // it: at 2 rad/s about z, a shift of 0.5 along x adds 1 m/s along y.
    linear += angular.cross(pose.getOrigin() - oldCenter);  // the centre of mass may have moved
  }
  b.body->setLinearVelocity(linear);
  b.body->setAngularVelocity(angular);
  b.body->setInterpolationLinearVelocity(linear);
  b.body->setInterpolationAngularVelocity(angular);

  // Trigger colliders ride along as one compound object that never responds.
  b.triggerShape.reset();
  if (!b.triggers.empty()) {
    b.triggerShape = std::make_unique<btCompoundShape>(false, static_cast<int>(b.triggers.size()));
    // Trigger poses stay relative to the object, which is why PlaceTriggerObjects takes the mass
    // frame out of the body's pose.
    for (ColliderEntry* c : b.triggers) b.triggerShape->addChildShape(c->local, c->shape.get());
    if (!b.triggerObject) {
      b.triggerObject = std::make_unique<btCollisionObject>();
      b.triggerObject->setUserPointer(&b.triggerTag);
      b.triggerObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    b.triggerObject->setCollisionShape(b.triggerShape.get());
    b.triggerObject->setWorldTransform(object);
  }
  AddBodyToWorld(b);
  b.sig = Signature(rb->transform());
  writeOrderDirty = true;
  if (!had || !NearlyEqual(oldFrame, b.frame)) {
    // Joint frames are stored relative to the mass frame, so a changed one makes them stale. When
    // called from Flush, the joint loop that follows picks these up.
    for (JointEntry* j : b.joints) j->dirty = true;
    if (!b.joints.empty()) dirty = true;
  }
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyEntry& b) {
  // Kinematic bodies never sleep (they move whenever their transform does); dynamic ones fall
  // asleep once at rest and wake when pushed, moved or touched by something awake.
  int state = b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG;
  b.body->forceActivationState(state);
  dynamics.addRigidBody(b.body.get(), kGroup, kMask);
  // Set again because adding a body can change its state. The force variant is needed, since
  // setActivationState can't leave DISABLE_DEACTIVATION when a kinematic body turns dynamic.
  b.body->forceActivationState(state);
  b.body->setDeactivationTime(0);
  if (b.triggerObject && b.triggerShape) {
    dynamics.addCollisionObject(b.triggerObject.get(), kGroup, kMask);
    b.triggerObject->forceActivationState(DISABLE_DEACTIVATION);
  }
  b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyEntry& b) {
  // The handle check lets this run for a body that was never added or has already been taken out.
  if (b.body && b.body->getBroadphaseHandle()) {
    WakeAround(b.body.get());
    dynamics.removeRigidBody(b.body.get());
  }
  if (b.triggerObject && b.triggerObject->getBroadphaseHandle()) dynamics.removeCollisionObject(b.triggerObject.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::ApplySettings(BodyEntry& b) {
  Rigidbody* rb = b.rb;
  btRigidBody* body = b.body.get();
  bool kinematic = rb->isKinematic_;
  b.kinematic = kinematic;
  if (kinematic)
    body->setMassProps(0, btVector3(0, 0, 0));
  else
    body->setMassProps(rb->mass_, b.inertia);
  // Read after setMassProps, which itself sets or clears the static flag depending on whether the
  // mass is 0.
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  body->updateInertiaTensor();
  if (rb->useGravity_ && !kinematic) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    // setGravity stores a force worked out from the mass, so the mass has to be set before it.
    body->setGravity(dynamics.getGravity());
  } else {
    // Without this flag, addRigidBody would give the body the world's gravity again.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  float step = world.fixedDeltaTime();
  body->setDamping(DragToDamping(rb->drag_, step), DragToDamping(rb->angularDrag_, step));
  int c = rb->constraints_;
  // A factor of 0 keeps forces and impulses from changing the velocity on that axis: freezing X
  // and Z gives (0, 1, 0).
  body->setLinearFactor(
      btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
  body->setAngularFactor(
      btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
  body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  if (!kinematic) body->activate(true);
}

void PhysicsWorld::Impl::ApplyMode(BodyEntry& b) {
  // The pair filter reads the mode: leave the world and come back so pairs are made anew.
  RemoveBodyFromWorld(b);
  Pose p = WorldPose(b.rb->transform());
  btTransform pose = MakeBt(p.rotation, p.position) * b.frame;
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  ApplySettings(b);
  // Unlike RebuildBody, a mode change carries no velocity over, so a body that turns dynamic
  // starts at rest. b.body must already exist here.
  btVector3 zero(0, 0, 0);
  b.body->setLinearVelocity(zero);
  b.body->setAngularVelocity(zero);
  b.body->setInterpolationLinearVelocity(zero);
  b.body->setInterpolationAngularVelocity(zero);
  b.body->clearForces();
  if (b.triggerObject) b.triggerObject->setWorldTransform(pose * b.frame.inverse());
  AddBodyToWorld(b);
  b.sig = Signature(b.rb->transform());
}

void PhysicsWorld::Impl::EraseCollider(ColliderEntry* c) {
  size_t i = c->index;
  if (i + 1 != colliders.size()) {
    // The last entry fills the gap, so erasing index 1 of 5 moves entry 4 to 1 and its index must
    // follow. This destroys the erased entry, so `c` dangles afterwards, and the order of the list
    // isn't kept.
    colliders[i] = std::move(colliders.back());
    colliders[i]->index = i;
  }
  colliders.pop_back();
}

void PhysicsWorld::Impl::EraseBody(BodyEntry* b) {
  // writeOrder holds plain pointers and WriteBack reuses it from step to step, so the body must
  // leave it before it is destroyed. Removing one keeps the rest sorted, so no new sort is needed.
  writeOrder.erase(std::remove(writeOrder.begin(), writeOrder.end(), b), writeOrder.end());
  size_t i = b->index;
  if (i + 1 != bodies.size()) {
    bodies[i] = std::move(bodies.back());
    bodies[i]->index = i;
  }
  bodies.pop_back();
}

}  // namespace engine
