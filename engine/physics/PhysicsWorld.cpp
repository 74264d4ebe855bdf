/*
 * Keeps a heap record for each registered collider, body and joint and mirrors these records into
 * a Bullet dynamics world. Adding a component or changing a shape, mass or joint sets dirty flags,
 * and a later flush does the building, so several edits can share one rebuild. Removal acts at
 * once, since the component may be about to die: its entry_ is cleared, its part leaves Bullet and
 * the record is erased. Component and record point at each other, so both ends must change
 * together.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using namespace physics_internal;

PhysicsWorld::Impl::Impl(World& w) : world(w) {
  dynamics.setGravity(btVector3(0, -9.81f, 0));
  // Bullet stores just this pointer, so pairFilter has to stay alive as long as the world uses it.
  dynamics.getPairCache()->setOverlapFilterCallback(&pairFilter);
  dynamics.getSolverInfo().m_numIterations = 6;
}

PhysicsWorld::Impl::~Impl() {
  // Take everything out of the Bullet world before the records (which own the objects) go.
  for (auto& j : joints) {
    // Constraints go first because a Bullet constraint refers to the rigid bodies it links.
    DropConstraint(*j);
    // Clearing the back pointer makes a component destroyed later skip its removal call.
    j->joint->entry_ = nullptr;
  }
  for (auto& b : bodies) {
    RemoveBodyFromWorld(*b);
    b->rb->entry_ = nullptr;
  }
  for (auto& c : colliders) {
    RemoveStaticObject(*c);
    c->collider->entry_ = nullptr;
  }
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float fixedDelta) { impl_->Step(fixedDelta); }

void PhysicsWorld::Shutdown() { impl_->contacts.Clear(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics.getGravity()); }

void PhysicsWorld::set_gravity(const Vector3& g) {
  if (!g.IsFinite()) {
    Log::Error("Physics.gravity: non-finite value ignored");
    return;
  }
  impl_->dynamics.setGravity(ToBt(g));
  // Bullet keeps a gravity value in every rigid body, so changing the world's value is not enough
  // for bodies already built.
  for (auto& b : impl_->bodies)
    if (b->body) impl_->ApplySettings(*b);  // also wakes them
}

int PhysicsWorld::solverIterations() const { return impl_->dynamics.getSolverInfo().m_numIterations; }

void PhysicsWorld::set_solverIterations(int n) {
  if (n < 1) {
    Log::Error(Str("Physics.solverIterations: ", n, " is below 1; ignored"));
    return;
  }
  impl_->dynamics.getSolverInfo().m_numIterations = n;
}

void PhysicsWorld::SyncTransforms() {
  // Raising the flag makes PrepareQuery sync again even if an earlier query in this frame has
  // already done so.
  impl_->querySyncPending = true;
  impl_->PrepareQuery();
}

int PhysicsWorld::BodyCount() const {
  // Bodies added since the last flush may not be in Bullet yet, so pending work is settled before
  // counting.
  impl_->Flush();
  return static_cast<int>(
      std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& b) { return b->inWorld; }));
}

int PhysicsWorld::ColliderCount() const {
  impl_->Flush();
  int n = 0;
  // An attached collider counts through its body. A static one counts by its broadphase handle,
  // which Bullet sets when an object joins a world and clears when it leaves.
  for (const auto& c : impl_->colliders)
    if (c->body ? c->body->inWorld : (c->object && c->object->getBroadphaseHandle())) ++n;
  return n;
}

int PhysicsWorld::ActiveJointCount() const {
  impl_->Flush();
  return static_cast<int>(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                                        [](const auto& j) { return j->constraint != nullptr; }));
}

int PhysicsWorld::TouchingPairCount() const { return impl_->contacts.PairCount(); }

btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() {
  impl_->PrepareQuery();
  return &impl_->dynamics;
}

void PhysicsWorld::Flush() { impl_->Flush(); }

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AddCollider(Collider* c) {
  // Adding twice keeps the existing record, so a collider never gets two.
  if (c->entry_) return;
  // The record lives on the heap because entry_ and the tag keep its address, which must hold
  // while the vector grows or reorders.
  auto e = std::make_unique<ColliderEntry>();
  e->collider = c;
  e->id = c->InstanceId();
  e->index = impl_->colliders.size();
  // The ignored pairs are kept by id apart from the records, so a re-enabled collider gets its
  // count back.
  e->ignoreCount = impl_->ignores.CountOf(e->id);
  e->tag.kind = ObjectKind::StaticCollider;
  e->tag.collider = e.get();
  c->entry_ = e.get();
  impl_->colliders.push_back(std::move(e));
  impl_->dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderEntry* e = c->entry_;
  if (!e) return;
  c->entry_ = nullptr;
  std::vector<ContactEvent> exits;
  impl_->contacts.RemovePairsOf(c, exits);
  if (BodyEntry* b = e->body) {
    b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), e), b->colliders.end());
    // A body's ignoreCount is the sum over its colliders: with counts of 2 and 1 it holds 3, and
    // removing the first leaves 1.
    b->ignoreCount -= e->ignoreCount;
    e->body = nullptr;
    // The body's shape still refers to this collider's shape: rebuild it now.
    if (b->body) impl_->RebuildBody(*b);
  } else {
    impl_->RemoveStaticObject(*e);
  }
  impl_->EraseCollider(e);
  // Exits are raised last, when the record is gone and the lists are consistent, because handlers
  // may enable or disable colliders themselves. e is dangling by now.
  impl_->RaiseExits(exits);
}

void PhysicsWorld::ColliderChanged(Collider* c) {
  ColliderEntry* e = c->entry_;
  if (!e) return;
  // An attached collider is part of its body's compound shape, so the body is what needs
  // rebuilding.
  if (e->body)
    e->body->dirty = true;
  else
    e->dirty = true;
  impl_->dirty = true;
}

void PhysicsWorld::ForgetCollider(const Collider* c) {
  // Forget yields the ids of the former partners, and each enabled partner loses one from its own
  // count and from its body's.
  for (uint64_t other : impl_->ignores.Forget(c->InstanceId())) {
    for (auto& e : impl_->colliders) {
      if (e->id != other) continue;
      --e->ignoreCount;
      if (e->body) --e->body->ignoreCount;
    }
  }
  if (ColliderEntry* e = c->entry_) {
    // The dying collider's own share goes too. If two colliders of one body ignored each other,
    // the body held 2: the partner's step takes one and this takes the other.
    if (e->body) e->body->ignoreCount -= e->ignoreCount;
    e->ignoreCount = 0;
  }
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!IsAlive(a) || !IsAlive(b)) {
    Log::Error("Physics.IgnoreCollision: a collider is missing or destroyed; ignored");
    return;
  }
  if (a == b) return;
  // Counts move only when Set reports true; otherwise a repeated request could push them away from
  // the real number of pairs.
  if (!impl_->ignores.Set(a->InstanceId(), b->InstanceId(), ignore)) return;
  int delta = ignore ? 1 : -1;
  for (Collider* c : {a, b}) {
    if (!c->physics_) c->physics_ = this;  // so its destruction clears the setting
    if (ColliderEntry* e = c->entry_) {
      e->ignoreCount += delta;
      if (e->body) {
        e->body->ignoreCount += delta;
        if (e->body->body && !e->body->kinematic) e->body->body->activate(true);  // its support may go
      }
    }
  }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
  return a && b && impl_->ignores.Contains(a->InstanceId(), b->InstanceId());
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->entry_) return;
  auto e = std::make_unique<BodyEntry>();
  e->rb = rb;
  e->id = rb->InstanceId();
  e->index = impl_->bodies.size();
  e->solidTag.kind = ObjectKind::BodySolid;
  e->solidTag.body = e.get();
  e->triggerTag.kind = ObjectKind::BodyTriggers;
  e->triggerTag.body = e.get();
  rb->entry_ = e.get();
  impl_->bodies.push_back(std::move(e));
  // Colliders below may now belong to this body; joints may be waiting for it.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(false))
    if (c->entry_) c->entry_->needsResolve = true;
  // Joints that already have a constraint are left alone, so their rest pose is kept.
  for (auto& j : impl_->joints)
    if (!j->constraint) j->dirty = true;
  impl_->writeOrderDirty = true;
  impl_->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  BodyEntry* e = rb->entry_;
  if (!e) return;
  // The simulated velocities are saved in the component before the Bullet body goes, so they are
  // not lost while it is out of the world. A kinematic body keeps its stored values.
  if (e->body && !rb->isKinematic_) {
    rb->velocity_ = FromBt(e->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(e->body->getAngularVelocity());
  }
  rb->entry_ = nullptr;
  // The loop runs over a copy, so it does not depend on e->joints staying unchanged while
  // constraints are dropped.
  std::vector<JointEntry*> linked = e->joints;
  for (JointEntry* j : linked) {
    impl_->DropConstraint(*j);
    // The joint's record stays, marked dirty, so it can be built again when the body returns.
    j->dirty = true;
  }
  impl_->RemoveBodyFromWorld(*e);
  for (ColliderEntry* c : e->colliders) {
    // The colliders outlive the body's record; their next resolve may find a body further up or
    // leave them static.
    c->body = nullptr;
    c->needsResolve = true;
  }
  e->colliders.clear();
  impl_->EraseBody(e);
  impl_->writeOrderDirty = true;
  impl_->dirty = true;
}

void PhysicsWorld::BodyMassChanged(Rigidbody* rb) {
  if (!rb->entry_) return;
  rb->entry_->dirty = true;
  impl_->dirty = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
  BodyEntry* e = rb->entry_;
  // A body that is unbuilt or already dirty is left to its pending rebuild.
  if (e && e->body && !e->dirty) impl_->ApplySettings(*e);
}

void PhysicsWorld::BodyModeChanged(Rigidbody* rb) {
  BodyEntry* e = rb->entry_;
  if (e && e->body && !e->dirty) impl_->ApplyMode(*e);
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::AddJoint(Joint* j) {
  if (j->entry_) return;
  auto e = std::make_unique<JointEntry>();
  e->joint = j;
  e->index = impl_->joints.size();
  j->entry_ = e.get();
  impl_->joints.push_back(std::move(e));
  impl_->dirty = true;
}

void PhysicsWorld::RemoveJoint(Joint* j) {
  JointEntry* e = j->entry_;
  if (!e) return;
  j->entry_ = nullptr;
  impl_->DropConstraint(*e);
  // The index is copied first because overwriting the slot below destroys the record e points to.
  size_t i = e->index;
  auto& list = impl_->joints;
  // The last record fills the gap: removing index 0 from A, B, C gives C, B, and C's index becomes
  // 0. A record that is already last is just popped, which avoids moving it onto itself.
  if (i + 1 != list.size()) {
    list[i] = std::move(list.back());
    list[i]->index = i;
  }
  list.pop_back();
}

void PhysicsWorld::JointChanged(Joint* j) {
  JointEntry* e = j->entry_;
  if (!e) return;
  // Forgetting the rest pose makes the rebuild take a new one, and resetting warned lets a joint
  // that is still misconfigured log again.
  e->haveRest = false;
  e->warned = false;
  e->dirty = true;
  impl_->dirty = true;
}

}  // namespace engine
