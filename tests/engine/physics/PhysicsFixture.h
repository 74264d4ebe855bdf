#pragma once
// A headless world with helpers to build physical objects, and a component that records the
// contact and trigger events its object receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// One recorded event: "CollisionEnter", "TriggerStay"... with the other side's object name.
struct Event {
  std::string kind;
  std::string other;
  Collision collision;  // collisions only (pointers valid only during the call: not kept)
  Vector3 normal;       // first contact normal of a collision
  int contacts = 0;
};

class Recorder : public Component {
 public:
  std::vector<Event> events;
  int Count(const std::string& kind) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind;
    return n;
  }
  int Count(const std::string& kind, const std::string& other) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind && e.other == other;
    return n;
  }

 protected:
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c); }
  void OnTriggerEnter(Collider* c) override { AddTrigger("TriggerEnter", c); }
  void OnTriggerStay(Collider* c) override { AddTrigger("TriggerStay", c); }
  void OnTriggerExit(Collider* c) override { AddTrigger("TriggerExit", c); }

 private:
  void Add(const char* kind, const Collision& c) {
    Event e;
    e.kind = kind;
    e.other = c.gameObject ? c.gameObject->name : "?";
    e.contacts = c.contactCount();
    if (c.contactCount() > 0) e.normal = c.contacts[0].normal;
    e.collision.relativeVelocity = c.relativeVelocity;
    events.push_back(e);
  }
  void AddTrigger(const char* kind, Collider* c) {
    Event e;
    e.kind = kind;
    e.other = c && c->gameObject() ? c->gameObject()->name : "?";
    events.push_back(e);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  GameObject* Object(const std::string& name, const Vector3& position, GameObject* parent = nullptr) {
    GameObject* g = world.CreateGameObject(name, parent);
    g->transform()->set_position(position);
    return g;
  }
  // A static box (no body).
  BoxCollider* Ground(const Vector3& position = {0, 0, 0}, const Vector3& size = {20, 1, 20}) {
    GameObject* g = Object("Ground", position);
    auto* box = g->AddComponent<BoxCollider>();
    box->set_size(size);
    return box;
  }
  // A dynamic sphere body.
  Rigidbody* Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
    GameObject* g = Object(name, position);
    g->AddComponent<SphereCollider>()->set_radius(radius);
    return g->AddComponent<Rigidbody>();
  }
  PhysicsWorld& physics() { return world.System<PhysicsWorld>(); }

  // One frame = one physics step, so tests can count steps.
  static WorldOptions OneStepFrames() {
    WorldOptions o;
    o.frameStep = 0.02;
    return o;
  }
  World world{OneStepFrames()};
};

}  // namespace physics_test
