// Contact and trigger events from Bullet's manifolds.
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {
bool OnDynamicBody(const ColliderEntry* c) { return c->body && !c->body->kinematic; }
}  // namespace

void PhysicsWorld::Impl::CollectContacts(std::vector<ContactEvent>& out) {
  contacts.BeginStep();
  int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderEntry* c0 = ColliderAt(o0, pt.m_index0);
      ColliderEntry* c1 = ColliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->trigger || c1->trigger;
      if (!trigger && !OnDynamicBody(c0) && !OnDynamicBody(c1)) continue;
      ContactPoint cp;
      cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
      cp.normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
      cp.separation = pt.getDistance();
      cp.thisCollider = c0->collider;
      cp.otherCollider = c1->collider;
      contacts.Touch(c0->collider, c1->collider, trigger, cp);
    }
  }
  contacts.EndStep(out);
}

Vector3 PhysicsWorld::Impl::VelocityOf(const Collider* c) const {
  const ColliderEntry* e = c->entry_;
  return e && e->body ? FromBt(e->body->preStepVelocity) : Vector3::Zero();
}

void PhysicsWorld::Impl::Deliver(std::vector<ContactEvent>& events) {
  ++delivering;
  for (const ContactEvent& e : events) {
    DeliverEvent(e);
    while (!pendingExits.empty()) {
      std::vector<ContactEvent> batch;
      batch.swap(pendingExits);
      for (const ContactEvent& x : batch) DeliverEvent(x);
    }
  }
  --delivering;
}

void PhysicsWorld::Impl::RaiseExits(std::vector<ContactEvent>& exits) {
  if (exits.empty() || world.IsQuitting()) return;
  if (delivering > 0) {
    for (ContactEvent& e : exits) pendingExits.push_back(std::move(e));
    return;
  }
  Deliver(exits);
}

void PhysicsWorld::Impl::DeliverEvent(const ContactEvent& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (e.kind == ContactEvent::Kind::Exit && e.leavingA) {
    a = e.leavingA;
    b = e.leavingB;
  }
  if (!a || !b) return;
  if (e.kind != ContactEvent::Kind::Exit) {
    if (!contacts.IsCurrent(e.key, e.serial)) return;  // ended by an earlier handler
    if (e.kind == ContactEvent::Kind::Enter) contacts.MarkEntered(e.key);
  }
  // Once begun, the event reaches every live receiver of both sides.
  DeliverSide(e, a, b, true);
  DeliverSide(e, b, a, false);
}

void PhysicsWorld::Impl::DeliverSide(const ContactEvent& e, Collider* self, Collider* other, bool selfIsA) {
  if (!IsAlive(self)) return;
  // Receivers: the collider's object and the object of the body it is attached to.
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody())
    if (rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
  std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> receivers;
  for (GameObject* g : objects) {
    if (!g || !g->IsAlive()) continue;
    for (int i = 0; i < g->componentCount(); ++i) {
      Component* c = g->GetComponentAt(i);
      if (c->IsAlive()) receivers.emplace_back(c, c->Token());
    }
  }
  bool trigger = e.key.trigger;
  Collision record;
  if (!trigger) {
    record.collider = other;
    record.gameObject = other->gameObject();
    record.rigidbody = other->attachedRigidbody();
    record.transform = other->transform();
    record.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    record.contacts = e.points;
    if (!selfIsA)
      for (ContactPoint& p : record.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
  }
  for (auto& [c, token] : receivers) {
    if (!token->alive || c->gameObject()->IsDestroying()) continue;
    switch (e.kind) {
      case ContactEvent::Kind::Enter:
        if (trigger) c->DeliverTriggerEnter(other);
        else c->DeliverCollisionEnter(record);
        break;
      case ContactEvent::Kind::Stay:
        if (trigger) c->DeliverTriggerStay(other);
        else c->DeliverCollisionStay(record);
        break;
      case ContactEvent::Kind::Exit:
        if (trigger) c->DeliverTriggerExit(other);
        else c->DeliverCollisionExit(record);
        break;
    }
  }
}

}  // namespace engine
