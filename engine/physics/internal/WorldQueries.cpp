// Ray casts.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ExactRays.h"
#include "engine/physics/internal/WorldImpl.h"

namespace engine {

using namespace physics_internal;

namespace {

// Which colliders a query accepts.
struct RayFilter {
  // Bit n accepts layer n: mask 5 (binary 101) takes layers 0 and 2.
  int mask;
  bool triggers;

  bool Accept(const ColliderEntry* c) const {
    if (!c || (c->trigger && !triggers)) return false;
    unsigned layer = static_cast<unsigned>(c->collider->gameObject()->layer);
    // A negative layer becomes a huge unsigned value, so the range test rejects it and also keeps
    // the shift below 32, where it is defined.
    return layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
  }
  // A first look at a whole Bullet object (its children are checked one by one on hit).
  bool AcceptObject(const btCollisionObject* o) const {
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag) return false;
    switch (tag->kind) {
      case ObjectKind::StaticCollider:
        return Accept(tag->collider);
      // A lone collider can be judged here in full. With several, the object passes and
      // addSingleResult judges the child that was hit, so one excluded child doesn't hide the
      // others.
      case ObjectKind::BodySolid:
        return tag->body->solid.size() == 1 ? Accept(tag->body->solid[0]) : !tag->body->solid.empty();
      case ObjectKind::BodyTriggers:
        return triggers && (tag->body->triggers.size() == 1 ? Accept(tag->body->triggers[0]) : true);
    }
    return false;
  }
};

int ChildIndex(const btCollisionWorld::LocalRayResult& r) {
  return r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
}

// Only the basis is applied, as a normal turns with the object but doesn't shift. A zero normal
// comes back as it is, since normalizing it would divide by zero.
btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  return n.length2() > 0 ? n.normalized() : n;
}

struct ClosestRay : btCollisionWorld::RayResultCallback {
  RayFilter filter;
  ColliderEntry* hit = nullptr;
  btVector3 normal{0, 0, 0};

  explicit ClosestRay(RayFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* c = ColliderAt(r.m_collisionObject, ChildIndex(r));
    // Returning the unchanged fraction leaves the ray at its current length, so a rejected
    // collider doesn't hide one behind it; an accepted hit shortens the ray to its own fraction.
    if (!filter.Accept(c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    normal = WorldNormal(r, normalInWorldSpace);
    return r.m_hitFraction;
  }
};

struct AllRays : btCollisionWorld::RayResultCallback {
  struct Hit {
    ColliderEntry* collider;
    float fraction;
    btVector3 normal;
  };
  RayFilter filter;
  std::vector<Hit> hits;

  explicit AllRays(RayFilter f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderEntry* c = ColliderAt(r.m_collisionObject, ChildIndex(r));
    if (filter.Accept(c)) {
      m_collisionObject = r.m_collisionObject;
      hits.push_back({c, r.m_hitFraction, WorldNormal(r, normalInWorldSpace)});
    }
    return m_closestHitFraction;  // keep looking along the whole ray
  }
};

// The fraction counts along from..to, so `length` must be the length of that segment, not the
// caller's maxDistance: fraction 0.25 of a 20 m ray gives a distance of 5. A collider without a
// body leaves rigidbody empty.
void Fill(RaycastHit& out, const ColliderEntry* c, float fraction, const btVector3& normal, const btVector3& from,
          const btVector3& to, float length) {
  out.point = FromBt(from.lerp(to, fraction));
  out.normal = FromBt(normal);
  out.distance = fraction * length;
  out.collider = Ref<Collider>(c->collider);
  out.gameObject = Ref<GameObject>(c->collider->gameObject());
  out.rigidbody = c->body ? Ref<Rigidbody>(c->body->rb) : Ref<Rigidbody>();
}

}  // namespace

void PhysicsWorld::Impl::PrepareQuery() {
  // Structural changes are applied each time, but transforms are read once per frame unless
  // querySyncPending was set again, so later moves in the same frame wait.
  Flush();
  if (!querySyncPending && world.frameCount() == queryFrame) return;
  bool afterStep = querySyncPending;
  querySyncPending = false;
  queryFrame = world.frameCount();
  SyncFromTransforms(true);
  // The sync may have marked a re-parented or reshaped collider; it must be rebuilt before the
  // trigger objects are placed from the body poses.
  Flush();
  PlaceTriggerObjects();
  // Bring the broadphase bounds up to the poses queries will see.
  if (afterStep)
    for (auto& b : bodies)
      if (b->inWorld) {
        // Bodies moved by the step aren't listed in movedOutsideStep, so all those in the world
        // are refreshed.
        dynamics.updateSingleAabb(b->body.get());
        if (b->triggerObject && b->triggerObject->getBroadphaseHandle())
          dynamics.updateSingleAabb(b->triggerObject.get());
      }
  for (btCollisionObject* o : movedOutsideStep)
    if (o->getBroadphaseHandle()) dynamics.updateSingleAabb(o);
  movedOutsideStep.clear();
}

bool PhysicsWorld::Impl::CheckRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  const CallSite& site, btVector3& from, btVector3& to, float& length) {
  // The squared length limit means a direction shorter than 1e-6 counts as zero. The error is
  // logged once per call site, not once per call.
  if (!origin.IsFinite() || !direction.IsFinite() || direction.SqrLength() < 1e-12f) {
    if (warnedSites.insert({site.file ? site.file : "", site.line}).second)
      Log::Error(Str("Physics.Raycast: zero or non-finite ray (origin ", origin, ", direction ", direction, ") at ",
                     site.file ? site.file : "?", ":", site.line, "; no hit"));
    return false;
  }
  // Written as a negation so that NaN fails too.
  if (!(maxDistance > 0)) return false;
  PrepareQuery();
  // An endless ray only needs to reach past everything in the world.
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  if (!(lo.x() <= hi.x())) return false;  // nothing in the world
  btVector3 o = ToBt(origin);
  // Per axis, the distance from the origin to the farther side of the world's bounds; the length
  // of this vector reaches the farthest corner. With sides 3, 4 and 0 away the ray is cut to 5 + 1
  // = 6 unless maxDistance is shorter, so even an infinite maxDistance gives a finite end point.
  btVector3 far(std::max(std::fabs(lo.x() - o.x()), std::fabs(hi.x() - o.x())),
                std::max(std::fabs(lo.y() - o.y()), std::fabs(hi.y() - o.y())),
                std::max(std::fabs(lo.z() - o.z()), std::fabs(hi.z() - o.z())));
  length = std::min(maxDistance, far.length() + 1.0f);
  from = o;
  to = o + ToBt(direction.Normalized()) * length;
  return true;
}

// `hit` may be null when only the yes or no matters, and is left untouched on a miss.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggers triggers, const CallSite& site) {
  btVector3 from, to;
  float length = 0;
  if (!impl_->CheckRay(origin, direction, maxDistance, site, from, to, length)) return false;
  ClosestRay cb(RayFilter{layerMask, triggers == QueryTriggers::Collide});
  ExactRayTest(impl_->dynamics, from, to, cb);
  if (!cb.hit) return false;
  if (hit) Fill(*hit, cb.hit, cb.m_closestHitFraction, cb.normal, from, to, length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers, const CallSite& site) {
  std::vector<RaycastHit> out;
  btVector3 from, to;
  float length = 0;
  if (!impl_->CheckRay(origin, direction, maxDistance, site, from, to, length)) return out;
  AllRays cb(RayFilter{layerMask, triggers == QueryTriggers::Collide});
  ExactRayTest(impl_->dynamics, from, to, cb);
  // Hits arrive in the order the objects were visited, so they are sorted nearest first; equal
  // fractions keep that order.
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const AllRays::Hit& a, const AllRays::Hit& b) { return a.fraction < b.fraction; });
  out.resize(cb.hits.size());
  for (size_t i = 0; i < cb.hits.size(); ++i)
    Fill(out[i], cb.hits[i].collider, cb.hits[i].fraction, cb.hits[i].normal, from, to, length);
  return out;
}

}  // namespace engine
