/*
 * Offers free functions that find the right PhysicsWorld and forward to it. Ray casts, gravity and
 * transform syncing use the current world, while collision filtering uses the world of the first
 * collider. Reads fall back to a miss, false or the default gravity when there is no physics
 * system.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

namespace {
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? w->FindSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggers triggers, CallSite site) {
  PhysicsWorld* p = Current();
  // Without a physics world, hit is left as the caller passed it, so read it only after a true
  // result.
  return p && p->Raycast(origin, direction, &hit, maxDistance, layerMask, triggers, site);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, QueryTriggers triggers,
             CallSite site) {
  PhysicsWorld* p = Current();
  // The null hit pointer asks for a yes or no answer without the details.
  return p && p->Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers, site);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers, CallSite site) {
  // site must be passed on explicitly: left to its default it would capture this line, and all
  // callers using a Ray would share one log-once slot.
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers, site);
}

bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers, CallSite site) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, site);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                   QueryTriggers triggers, CallSite site) {
  PhysicsWorld* p = Current();
  if (!p) return {};
  return p->RaycastAll(origin, direction, maxDistance, layerMask, triggers, site);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers,
                                   CallSite site) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers, site);
}

void IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  // The liveness tests come first because a->world() dereferences the collider.
  if (!IsAlive(a) || !IsAlive(b) || !a->world()) {
    Log::Error("Physics.IgnoreCollision: a collider is missing, destroyed or not in a world; ignored");
    return;
  }
  // System is used here, not FindSystem, so the pair can be recorded even before a collider has
  // been enabled.
  a->world()->System<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}

bool GetIgnoreCollision(Collider* a, Collider* b) {
  if (!IsAlive(a) || !IsAlive(b) || !a->world()) return false;
  PhysicsWorld* p = a->world()->FindSystem<PhysicsWorld>();
  return p && p->GetIgnoreCollision(a, b);
}

void SyncTransforms() {
  if (PhysicsWorld* p = Current()) p->SyncTransforms();
}

Vector3 gravity() {
  PhysicsWorld* p = Current();
  // This fallback repeats the gravity that PhysicsWorld::Impl starts with; change both together.
  return p ? p->gravity() : Vector3(0, -9.81f, 0);
}

void set_gravity(const Vector3& g) {
  // With no current world the value is dropped silently.
  if (World* w = World::Current()) w->System<PhysicsWorld>().set_gravity(g);
}

}  // namespace engine::Physics
