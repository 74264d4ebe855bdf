// One physics step: transforms into the simulation, Bullet's step, poses back to transforms,
// then the contact events.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using namespace physics_internal;

void PhysicsWorld::Impl::SyncFromTransforms(bool outsideStep) {
  for (auto& owned : bodies) {
    BodyEntry& b = *owned;
    if (!b.body || b.dirty) continue;
    ChainSig s = Signature(b.rb->transform());
    if (s == b.sig) continue;
    if (s.depth != b.sig.depth || s.chain != b.sig.chain) writeOrderDirty = true;
    b.sig = s;
    Pose p = WorldPose(b.rb->transform());
    btTransform pose = MakeBt(p.rotation, p.position) * b.frame;
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the start of its motion (its velocity comes
    // from it); a dynamic one is teleported.
    if (!b.kinematic) {
      b.body->setInterpolationWorldTransform(pose);
      b.body->activate(true);
    }
    if (outsideStep) movedOutsideStep.push_back(b.body.get());
  }
  for (auto& owned : colliders) {
    ColliderEntry& c = *owned;
    if (c.needsResolve) continue;
    const Transform* t = c.collider->transform();
    ChainSig s = Signature(t);
    if (s == c.sig) continue;
    bool rechained = s.chain != c.sig.chain;
    c.sig = s;
    if (rechained) {  // re-parented: the nearest body may have changed
      c.needsResolve = true;
      dirty = true;
      continue;
    }
    Pose cp = WorldPose(t);
    ShapeDesc d = c.collider->Shape(Abs(cp.scale));
    btTransform shapePose = MakeBt(cp.rotation, cp.position + cp.rotation * d.center);
    if (BodyEntry* b = c.body) {
      if (b->dirty) continue;
      Pose bp = WorldPose(b->rb->transform());
      btTransform local = MakeBt(bp.rotation, bp.position).inverse() * shapePose;
      if (d != c.desc || !NearlyEqual(local, c.local)) {
        b->dirty = true;
        dirty = true;
      }
    } else if (!c.dirty) {
      if (d != c.desc) {
        c.dirty = true;
        dirty = true;
      } else if (c.object) {
        WakeAround(c.object.get());  // bodies resting on it must notice
        c.object->setWorldTransform(shapePose);
        btVector3 lo, hi;
        c.shape->getAabb(shapePose, lo, hi);
        WakeAround(lo, hi);
        if (outsideStep) movedOutsideStep.push_back(c.object.get());
      }
    }
  }
}

void PhysicsWorld::Impl::PlaceTriggerObjects() {
  for (auto& b : bodies)
    if (b->triggerObject && b->triggerObject->getBroadphaseHandle())
      b->triggerObject->setWorldTransform(b->body->getWorldTransform() * b->frame.inverse());
}

void PhysicsWorld::Impl::WriteBack() {
  if (writeOrderDirty) {
    writeOrder.clear();
    for (auto& b : bodies) writeOrder.push_back(b.get());
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyEntry* x, const BodyEntry* y) { return x->sig.depth < y->sig.depth; });
    writeOrderDirty = false;
  }
  written.clear();
  for (BodyEntry* b : writeOrder) {
    if (!b->inWorld || b->kinematic) continue;
    // Asleep since before this step: nothing moved. (A body that fell asleep at the end of this
    // step still moved in it.)
    bool awake = b->body->isActive();
    bool wasAwake = b->awake;
    b->awake = awake;
    if (!awake && !wasAwake) continue;
    btRigidBody* body = b->body.get();
    Rigidbody* rb = b->rb;
    btVector3 w = body->getAngularVelocity();
    float maxW = rb->maxAngularVelocity_;
    if (w.length2() > maxW * maxW) body->setAngularVelocity(w * (maxW / w.length()));
    btTransform pose = body->getWorldTransform();
    if (!IsFinite(pose) || !IsFinite(body->getLinearVelocity()) || !IsFinite(body->getAngularVelocity())) {
      // The simulation blew up: put the body back where its transform is, at rest.
      if (!b->warnedNonFinite) {
        Log::Error(Str("Physics: body '", rb->gameObject()->name, "' reached a non-finite state; reset at rest"));
        b->warnedNonFinite = true;
      }
      Pose p = WorldPose(rb->transform());
      btTransform reset = MakeBt(p.rotation, p.position) * b->frame;
      body->setWorldTransform(reset);
      body->setInterpolationWorldTransform(reset);
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    btTransform object = pose * b->frame.inverse();
    Transform* t = rb->transform();
    t->set_position(FromBt(object.getOrigin()));
    t->set_rotation(FromBt(object.getRotation()));
    written.push_back(b);
  }
  // What moved is ours: remember the new signatures so only later changes count as moves.
  for (BodyEntry* b : written) {
    b->sig = Signature(b->rb->transform());
    for (ColliderEntry* c : b->colliders) c->sig = Signature(c->collider->transform());
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  Flush();
  SyncFromTransforms(false);
  Flush();
  PlaceTriggerObjects();
  for (auto& b : bodies)
    if (b->inWorld) b->preStepVelocity = b->kinematic ? btVector3(0, 0, 0) : b->body->getLinearVelocity();
  dynamics.stepSimulation(dt, 0, dt);
  for (auto& b : bodies)  // the velocity a kinematic body's motion implied during this step
    if (b->inWorld && b->kinematic) b->preStepVelocity = b->body->getLinearVelocity();
  WriteBack();
  PlaceTriggerObjects();
  querySyncPending = true;
  movedOutsideStep.clear();

  // The event list keeps its capacity from step to step.
  std::vector<ContactEvent> events;
  events.swap(stepEvents);
  events.clear();
  CollectContacts(events);
  Deliver(events);
  events.clear();
  stepEvents.swap(events);
}

}  // namespace engine
