#pragma once
// Base of everything that lives in a scene (GameObject, Component).
//
// Life: an Object is alive from construction until it is destroyed. Destroying tears it down at
// once (hooks run, it leaves every search and dispatch, every Ref to it tests dead from that
// moment); only its memory waits until the end of the frame, so raw pointers still on the
// stack stay safe to use for tests until then. Never keep raw pointers across frames: use Ref.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an Object and every Ref to it. `alive` turns false at destruction; `object`
// is cleared when the memory is reclaimed.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return !dead_; }
  uint64_t InstanceId() const { return id_; }
  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 protected:
  void MarkDead() {
    dead_ = true;
    token_->alive = false;
  }

 private:
  friend class World;
  friend class GameObject;
  std::shared_ptr<LifeToken> token_;
  uint64_t id_;
  bool dead_ = false;  // mirrors token_->alive, kept here so per-frame tests stay local
};

}  // namespace engine
