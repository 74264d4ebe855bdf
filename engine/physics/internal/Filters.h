#pragma once
// Bullet-side filtering.
// - PairFilter decides which broadphase pairs exist at all: never two static colliders, never
//   the parts of one body, never an empty body, and never two non-trigger objects neither of
//   which is a dynamic body (kinematic and static solids pass through each other silently).
//   It is consulted when a pair is created, so a change of what it reads (kinematic flag,
//   trigger flag) re-adds the objects to the world.
// - FilteringDispatcher runs Bullet's narrow phase, then removes the contact points between
//   colliders whose collision is ignored, before the solver or the event pass sees them.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/Entries.h"
#include "engine/physics/internal/IgnoreTable.h"

namespace engine::physics_internal {

class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const IgnoreTable* ignores)
      : btCollisionDispatcher(config), ignores_(ignores) {}
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  const IgnoreTable* ignores_;
};

}  // namespace engine::physics_internal
