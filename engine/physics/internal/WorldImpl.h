#pragma once
// The physics world's state: the Bullet world, the records of the simulated components, the
// contact pairs and the ignore table. Split over WorldStructure.cpp (adding, removing and
// rebuilding), WorldStep.cpp (pose sync, stepping, write-back), WorldContacts.cpp (events),
// WorldJoints.cpp and WorldQueries.cpp.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/Entries.h"
#include "engine/physics/internal/Filters.h"
#include "engine/physics/internal/IgnoreTable.h"

namespace engine {

// Bullet reports contact points up to a few centimetres apart; closer than this counts as touching.
constexpr float kContactOffset = 0.01f;

struct PhysicsWorld::Impl {
  explicit Impl(World& w);
  ~Impl();

  World& world;
  btDefaultCollisionConfiguration config;
  physics_internal::IgnoreTable ignores;
  physics_internal::FilteringDispatcher dispatcher{&config, &ignores};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  physics_internal::PairFilter pairFilter;
  physics_internal::ContactTracker contacts;
  std::vector<physics_internal::ContactEvent> stepEvents;  // reused from step to step

  std::vector<std::unique_ptr<physics_internal::ColliderEntry>> colliders;
  std::vector<std::unique_ptr<physics_internal::BodyEntry>> bodies;
  std::vector<std::unique_ptr<physics_internal::JointEntry>> joints;
  std::vector<physics_internal::BodyEntry*> writeOrder;  // parents before children
  std::vector<physics_internal::BodyEntry*> written;     // scratch: bodies written back this step
  bool writeOrderDirty = true;
  bool dirty = false;                                // something waits for Flush
  int64_t queryFrame = -1;                           // frame of the last query-time sync
  bool querySyncPending = true;                      // a step ran (or a sync was asked) since then
  std::vector<btCollisionObject*> movedOutsideStep;  // AABBs to refresh before a query
  std::set<std::pair<std::string, int>> warnedSites;
  int delivering = 0;  // depth of event delivery
  // Per delivery depth: the receivers of one side and the record handed to them (reused to
  // spare allocations; a handler may start a nested delivery, which uses the next level).
  struct Scratch {
    std::vector<ContactPoint> points;  // the event's points, seen from its lower side
    std::vector<std::pair<Component*, const LifeToken*>> receivers;
    Collision record;
  };
  std::vector<std::unique_ptr<Scratch>> scratch;
  std::vector<physics_internal::ContactEvent> pendingExits;  // raised by handlers meanwhile

  // ---- structure (WorldStructure.cpp) ----
  void Flush();
  void ResolveAttachment(physics_internal::ColliderEntry& c);
  void BuildStatic(physics_internal::ColliderEntry& c);
  void RemoveStaticObject(physics_internal::ColliderEntry& c);
  void RebuildBody(physics_internal::BodyEntry& b);
  void AddBodyToWorld(physics_internal::BodyEntry& b);
  void RemoveBodyFromWorld(physics_internal::BodyEntry& b);
  void ApplySettings(physics_internal::BodyEntry& b);
  void ApplyMode(physics_internal::BodyEntry& b);
  void EraseCollider(physics_internal::ColliderEntry* c);
  // Wakes the sleeping dynamic bodies whose bounds meet [lo, hi] (something near them moved or
  // went away).
  void WakeAround(const btVector3& lo, const btVector3& hi);
  void WakeAround(const btCollisionObject* o);
  void EraseBody(physics_internal::BodyEntry* b);

  // ---- joints (WorldJoints.cpp) ----
  void BuildJoint(physics_internal::JointEntry& j);
  void DropConstraint(physics_internal::JointEntry& j);

  // ---- step (WorldStep.cpp) ----
  // Takes the transforms' changes into the simulation; `outsideStep` records what moved so its
  // broadphase bounds can be refreshed for queries.
  void SyncFromTransforms(bool outsideStep);
  void PlaceTriggerObjects();
  void WriteBack();
  void Step(float dt);

  // ---- events (WorldContacts.cpp) ----
  void CollectContacts(std::vector<physics_internal::ContactEvent>& out);
  // Delivers events in order; exits raised by handlers meanwhile follow the event being delivered.
  void Deliver(std::vector<physics_internal::ContactEvent>& events);
  void DeliverEvent(const physics_internal::ContactEvent& e);
  // Exits of a collider leaving the simulation: delivered now, or after the event being delivered.
  void RaiseExits(std::vector<physics_internal::ContactEvent>& exits);
  void DeliverSide(const physics_internal::ContactEvent& e, Collider* self, Collider* other, bool selfIsA);
  Vector3 VelocityOf(const Collider* c) const;

  // ---- queries (WorldQueries.cpp) ----
  void PrepareQuery();
  bool CheckRay(const Vector3& origin, const Vector3& direction, float maxDistance, const CallSite& site,
                btVector3& from, btVector3& to, float& length);
};

}  // namespace engine
