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
    int count = m->getNumContacts();
    if (count == 0) continue;
    auto* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
    auto* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
    if (!t0 || !t1) continue;
    // Points of one manifold usually name one pair of colliders: look the pair up once per run.
    ColliderEntry* last0 = nullptr;
    ColliderEntry* last1 = nullptr;
    ContactTracker::Points sink;
    bool skip = false;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderEntry* c0 = t0->single ? t0->single : ColliderAt(m->getBody0(), pt.m_index0);
      ColliderEntry* c1 = t1->single ? t1->single : ColliderAt(m->getBody1(), pt.m_index1);
      if (c0 != last0 || c1 != last1) {
        last0 = c0;
        last1 = c1;
        skip = !c0 || !c1 || c0 == c1;
        if (!skip) {
          bool trigger = c0->trigger || c1->trigger;
          skip = !trigger && !OnDynamicBody(c0) && !OnDynamicBody(c1);
          if (!skip) sink = contacts.Touch(c0->collider, c0->id, c1->collider, c1->id, trigger);
        }
      }
      if (skip || !sink.list) continue;  // trigger pairs need no points
      ContactPoint cp;
      cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
      cp.normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
      cp.separation = pt.getDistance();
      cp.thisCollider = c0->collider;
      cp.otherCollider = c1->collider;
      if (sink.swapped) {
        cp.normal = -cp.normal;
        std::swap(cp.thisCollider, cp.otherCollider);
      }
      sink.list->push_back(cp);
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
  Collider* a = e.a;
  Collider* b = e.b;
  if (!a || !b) return;
  const std::vector<ContactPoint>* points = nullptr;
  if (e.kind != ContactEvent::Kind::Exit) {
    if (!IsAlive(a) || !IsAlive(b)) return;
    points = contacts.PointsOf(e.key, e.serial);
    if (!points) return;  // ended by an earlier handler
    if (e.kind == ContactEvent::Kind::Enter) contacts.MarkEntered(e.key);
  }
  // Once begun, the event reaches every live receiver of both sides (with the points as they
  // were when it began).
  while (static_cast<int>(scratch.size()) < delivering) scratch.push_back(std::make_unique<Scratch>());
  Scratch& sc = *scratch[static_cast<size_t>(delivering - 1)];
  sc.points.clear();
  if (points && !e.key.trigger) sc.points.assign(points->begin(), points->end());
  DeliverSide(e, a, b, true);
  DeliverSide(e, b, a, false);
}

void PhysicsWorld::Impl::DeliverSide(const ContactEvent& e, Collider* self, Collider* other, bool selfIsA) {
  if (!IsAlive(self)) return;
  Scratch& sc = *scratch[static_cast<size_t>(delivering - 1)];
  // Receivers: the collider's object and the object of the body it is attached to. Their tokens
  // stay valid until the end of the frame, so raw pointers to them are safe here.
  // The collider itself, its body and the transforms are not receivers: they do not handle
  // contacts (and skipping them spares the common case of objects nobody listens on).
  GameObject* objects[2] = {self->gameObject(), nullptr};
  Rigidbody* body = self->attachedRigidbody();
  if (body && body->gameObject() != objects[0]) objects[1] = body->gameObject();
  auto& receivers = sc.receivers;
  receivers.clear();
  for (GameObject* g : objects) {
    if (!g || !g->IsAlive()) continue;
    for (int i = 0; i < g->componentCount(); ++i) {
      Component* c = g->GetComponentAt(i);
      if (c == self || c == body || c == g->transform() || !c->IsAlive()) continue;
      receivers.emplace_back(c, c->Token().get());
    }
  }
  if (receivers.empty()) return;
  bool trigger = e.key.trigger;
  Collision& record = sc.record;
  if (!trigger) {
    record.collider = other;
    record.gameObject = other->gameObject();
    record.rigidbody = other->attachedRigidbody();
    record.transform = other->transform();
    record.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    record.contacts.assign(sc.points.begin(), sc.points.end());
    if (!selfIsA)
      for (ContactPoint& p : record.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
  }
  // Indexing (not iterating): a nested delivery may use deeper levels but never this one.
  for (size_t i = 0; i < receivers.size(); ++i) {
    Component* c = receivers[i].first;
    const LifeToken* token = receivers[i].second;
    if (!token->alive || c->gameObject()->IsDestroying()) continue;
    switch (e.kind) {
      case ContactEvent::Kind::Enter:
        if (trigger)
          c->DeliverTriggerEnter(other);
        else
          c->DeliverCollisionEnter(record);
        break;
      case ContactEvent::Kind::Stay:
        if (trigger)
          c->DeliverTriggerStay(other);
        else
          c->DeliverCollisionStay(record);
        break;
      case ContactEvent::Kind::Exit:
        if (trigger)
          c->DeliverTriggerExit(other);
        else
          c->DeliverCollisionExit(record);
        break;
    }
  }
}

}  // namespace engine
