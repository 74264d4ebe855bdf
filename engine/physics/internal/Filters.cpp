/*
 * Keeps unwanted object pairs out of the broadphase and strips contacts between ignored colliders.
 * Both steps read the ObjectTag behind an object's user pointer. Ignoring is settled per collider,
 * and one object may hold many, so it has to wait until the narrow phase has made points that
 * carry child indices.
 */
#include "engine/physics/internal/Filters.h"

namespace engine::physics_internal {

namespace {
const ObjectTag* TagOf(const btBroadphaseProxy* p) {
  auto* obj = static_cast<const btCollisionObject*>(p->m_clientObject);
  return obj ? static_cast<const ObjectTag*>(obj->getUserPointer()) : nullptr;
}
bool IsTriggerObject(const ObjectTag& t) {
  return t.kind == ObjectKind::BodyTriggers || (t.kind == ObjectKind::StaticCollider && t.collider->trigger);
}
bool IsDynamic(const ObjectTag& t) { return t.body && t.kind == ObjectKind::BodySolid && !t.body->kinematic; }
int IgnoreCount(const ObjectTag* t) {
  if (!t) return 0;
  return t->kind == ObjectKind::StaticCollider ? t->collider->ignoreCount : t->body->ignoreCount;
}
}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ObjectTag* a = TagOf(p0);
  const ObjectTag* b = TagOf(p1);
  // An object without a tag pairs with nothing.
  if (!a || !b) return false;
  if (!a->body && !b->body) return false;
  if (a->body && a->body == b->body) return false;
  if ((a->kind == ObjectKind::BodySolid && a->body->solid.empty()) ||
      (b->kind == ObjectKind::BodySolid && b->body->solid.empty()))
    return false;
  if (!IsTriggerObject(*a) && !IsTriggerObject(*b) && !IsDynamic(*a) && !IsDynamic(*b)) return false;
  return true;
}

void FilteringDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                    btDispatcher* dispatcher) {
  // Must run first, as it fills the manifolds the loop below prunes.
  btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
  int n = getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = getManifoldByIndexInternal(i);
    const ObjectTag* t0 = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
    const ObjectTag* t1 = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
    // An ignored pair counts on both sides, so a zero on either one spares the per-point lookups.
    if (IgnoreCount(t0) == 0 || IgnoreCount(t1) == 0) continue;
    // Goes backwards because removeContactPoint fills the gap with the last point: removing 1 of
    // 0..3 moves point 3 there, which was already checked.
    for (int j = m->getNumContacts() - 1; j >= 0; --j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderEntry* c0 = ColliderAt(m->getBody0(), pt.m_index0);
      ColliderEntry* c1 = ColliderAt(m->getBody1(), pt.m_index1);
      if (c0 && c1 && ignores_->Contains(c0->id, c1->id)) m->removeContactPoint(j);
    }
  }
}

}  // namespace engine::physics_internal
