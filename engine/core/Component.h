#pragma once
// Component: behaviour attached to a GameObject.
//
// Hooks and when they run (all on the main thread):
// - OnCreate: once, when the object is first active in the hierarchy. For an active object it
//   runs inside the call that attached or instantiated it (also when the component is
//   disabled); the whole copied tree exists before the first hook runs; parents before
//   children, components in attachment order, then stably ordered by the per-type execution
//   priority (lower first) within one creation batch.
// - OnEnable / OnDisable: when the component becomes enabled-and-active or stops being so
//   (OnEnable right after OnCreate when enabled).
// - OnStart: once, before the first update, only when enabled and active; never inside the call
//   that created the component: a component created during a frame starts on a later frame.
// - OnFixedUpdate (each physics step), OnUpdate, OnLateUpdate: only while enabled, active and
//   started; in start order.
// - Contact hooks: delivered after a physics step to every component of both objects.
// - OnApplicationPause(bool), OnApplicationQuit (on every component before any destruction at
//   quit), OnDestroy (when destroyed, after OnDisable; children before parents).
// Disabled components get no per-frame calls but keep their tasks and delayed calls.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return go_; }
  Transform* transform() const;
  World* world() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;
  bool IsCreated() const { return created_; }
  bool IsStarted() const { return started_; }

  // Searches, forwarded to the object (see GameObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Starts a coroutine task owned by this component (see Task.h for its rules).
  void StartTask(Task task);
  // Drops every task of this component.
  void StopAllTasks();
  // Runs `fn` once, `delay` seconds from now, in game time (or real time when `realtime`).
  // A task like any other: never inside this call, even for a delay of 0; dropped when the
  // object is destroyed or deactivated; kept when the component is only disabled.
  void Invoke(float delay, std::function<void()> fn, bool realtime = false);
  // Calls the method registered under `method` for this component's type (reflection method
  // table) after `first` seconds, then every `period` seconds (period <= 0: once), in game
  // time. The first call comes on the first timer pass after scheduling, never inside this
  // call. Keeps running while the object is inactive; stops on destroy or CancelInvoke.
  void InvokeRepeating(const std::string& method, float first, float period);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;

  // The registered type name (reflection), or the C++ type name when unregistered.
  std::string TypeName() const;

 protected:
  friend class World;
  friend class GameObject;
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  // The base per-frame hooks only note that this type does not override them, so the frame loop
  // stops visiting it for that hook. Overrides must not call these base versions.
  virtual void OnFixedUpdate() { skipHooks_ |= kSkipFixed; }
  virtual void OnUpdate() { skipHooks_ |= kSkipUpdate; }
  virtual void OnLateUpdate() { skipHooks_ |= kSkipLate; }
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

 public:
  // Entry points for engine subsystems (physics) that deliver contact events.
  void DeliverCollisionEnter(const Collision& c) { OnCollisionEnter(c); }
  void DeliverCollisionStay(const Collision& c) { OnCollisionStay(c); }
  void DeliverCollisionExit(const Collision& c) { OnCollisionExit(c); }
  void DeliverTriggerEnter(Collider* c) { OnTriggerEnter(c); }
  void DeliverTriggerStay(Collider* c) { OnTriggerStay(c); }
  void DeliverTriggerExit(Collider* c) { OnTriggerExit(c); }

 private:
  GameObject* go_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableState_ = false;  // OnEnable called without a matching OnDisable
  bool destroying_ = false;
  bool inStartQueue_ = false;
  bool objectActive_ = false;  // mirrors gameObject()->activeInHierarchy() for the frame loop
  static constexpr uint8_t kSkipFixed = 1, kSkipUpdate = 2, kSkipLate = 4;
  uint8_t skipHooks_ = 0;
};

}  // namespace engine
