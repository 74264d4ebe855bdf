#pragma once
// Physics: ray casts and collision filtering on the current world's PhysicsWorld.
//
// Ray casts.
// - The direction need not be unit length; a zero, tiny or non-finite direction (or origin)
//   returns false and logs once per call site (a call in a per-frame loop does not flood the
//   log). A maxDistance that is not > 0 (or NaN) returns false.
// - layerMask selects colliders by their object's layer (bit 1 << GameObject::layer).
// - Trigger colliders count unless the query says QueryTriggers::Ignore.
// - A ray that starts inside a collider does not hit that collider.
// - A ray sees every collider enabled so far. Poses are those of the last physics step, updated
//   with the transforms that changed (static colliders, kinematic bodies, teleported bodies) at
//   the first query of each frame and the first query after each step; later changes in the
//   same frame are seen after SyncTransforms().
// - With no physics world (nothing physical created yet) every cast misses.
//
// Raycast returns the closest hit; RaycastAll every hit (one per collider) sorted by distance.
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggers { Ignore, Collide };

// Where a call was written, captured by default arguments (for logging once per call site).
struct CallSite {
  const char* file;
  int line;
  CallSite(const char* f = __builtin_FILE(), int l = __builtin_LINE()) : file(f), line(l) {}
};

namespace Physics {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide, CallSite site = {});
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
             int layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide, CallSite site = {});
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = Layers::kAll,
             QueryTriggers triggers = QueryTriggers::Collide, CallSite site = {});
bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = Layers::kAll,
             QueryTriggers triggers = QueryTriggers::Collide, CallSite site = {});

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                   int layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide,
                                   CallSite site = {});
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = Layers::kAll,
                                   QueryTriggers triggers = QueryTriggers::Collide, CallSite site = {});

// Stops (or restores) contacts and events between two colliders. The setting lasts until
// either collider is destroyed, also while they are disabled or inactive. Null or dead
// colliders are ignored with a log line.
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
bool GetIgnoreCollision(Collider* a, Collider* b);

// Pushes the current transforms of static and kinematic objects to the simulation now.
void SyncTransforms();

// Gravity of the current world (default (0, -9.81, 0)).
Vector3 gravity();
void set_gravity(const Vector3& g);

}  // namespace Physics

}  // namespace engine
