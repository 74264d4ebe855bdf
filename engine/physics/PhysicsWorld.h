#pragma once
// PhysicsWorld: the world's physics subsystem (world.System<PhysicsWorld>()), created on demand
// by the first enabled Rigidbody, collider or joint. It owns the Bullet world.
//
// Each physics step (World calls PhysicsStep once per fixed step of 0.02 s of scaled time, none
// at time scale 0):
//  1. pending changes are applied (new colliders and bodies, shape and setting changes);
//  2. static colliders, kinematic bodies, and dynamic bodies whose transform was set since the
//     last step take the poses of their transforms;
//  3. Bullet advances by one step with gravity (0, -9.81, 0) by default;
//  4. dynamic bodies write their poses back to their transforms, parents before children;
//  5. contact and trigger events are raised from Bullet's contact manifolds (below).
//
// Bodies at rest fall asleep (see Rigidbody::IsSleeping); the solver runs solverIterations()
// velocity iterations per step.
//
// Events. A pair of colliders touches when Bullet reports a contact point closer than 1 cm.
// Contacts are found at the poses of the start of the step (static and kinematic objects at
// their new transforms), so the events of a step describe where things were when it began.
// Pairs where either collider is a trigger raise OnTriggerEnter / Stay / Exit(other collider),
// the others OnCollisionEnter / Stay / Exit(Collision). Enter comes on the first step a pair
// touches, Stay on every later step it still touches, Exit on the first step it no longer does
// or at once when either collider is disabled, deactivated or destroyed. Collisions need a
// dynamic body on at least one side; trigger events need a body (dynamic or kinematic) on at
// least one side; static-static pairs raise nothing.
// Each event goes to every component (enabled or not) of the collider's object and, when the
// collider is attached to a body on another object, of that body's object too - except the
// collider itself, its Rigidbody and the Transforms, which do not handle contacts; one side of the
// pair, then the other. The receivers are snapshotted before delivery; a component destroyed
// meanwhile (or on an object being destroyed) receives nothing. Once begun, an event reaches
// every live receiver of both sides, even when a handler ends the pair (the other collider may
// then be dying: test it with IsAlive); the exits such a handler causes come right after it,
// and later enter or stay events of an ended pair are dropped. No exit events are raised while
// the world quits.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  // ---- frame ----
  void PhysicsStep(float fixedDelta) override;
  void Shutdown() override;

  // ---- settings ----
  Vector3 gravity() const;
  void set_gravity(const Vector3& g);
  // Velocity iterations of the contact and joint solver per step (default 6; more gives stiffer
  // stacks and joints at a higher cost). Values below 1 are rejected with a log line.
  int solverIterations() const;
  void set_solverIterations(int n);

  // ---- queries (see Physics.h) ----
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggers triggers, const CallSite& site);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                     QueryTriggers triggers, const CallSite& site);
  void IgnoreCollision(Collider* a, Collider* b, bool ignore);
  bool GetIgnoreCollision(const Collider* a, const Collider* b) const;
  void SyncTransforms();

  // ---- inspection (tests, tools, benchmarks) ----
  int BodyCount() const;      // bodies in the simulation
  int ColliderCount() const;  // colliders in the simulation
  int ActiveJointCount() const;
  int TouchingPairCount() const;
  // The underlying Bullet world, for measurements against the bare library. Pending changes are
  // applied first.
  btDiscreteDynamicsWorld* bulletWorld();

  // ---- used by the components ----
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void ForgetCollider(const Collider* c);  // at destruction: drops its ignore settings
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void BodyMassChanged(Rigidbody* rb);
  void BodySettingsChanged(Rigidbody* rb);
  void BodyModeChanged(Rigidbody* rb);
  void AddJoint(Joint* j);
  void RemoveJoint(Joint* j);
  void JointChanged(Joint* j);
  // Applies pending structural changes now.
  void Flush();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
