#pragma once
// World: the scene (ordered root objects), the main loop, time, the scheduler (tasks, delayed
// calls, repeating invocations, delayed destroys: see Scheduler.h) and the engine subsystems
// (physics, tweens, animators, ui, audio, render...).
//
// One frame (Step):
//  1. subsystems' Input (pointer/keyboard state, UI event system, gesture recognisers);
//  2. OnStart of every component not yet started (created before this step; enabled, active);
//  3. physics: while the accumulator holds a fixed step (0.02 s of scaled time; none at time
//     scale 0; at most 16 steps a frame): OnFixedUpdate, subsystems' PhysicsStep (simulation,
//     then contact and trigger events);
//  4. OnUpdate;
//  5. the scheduler: tasks, delayed calls, delayed destroys and repeating invocations whose
//     time has come;
//  6. subsystems' Tweens;  7. subsystems' Animators;
//  8. OnLateUpdate, then subsystems' LateUpdate (the main camera takes the active virtual
//     camera's pose);
//  9. subsystems' Render and Audio;
// 10. subsystems' EndFrame (deferred asset unloads), then the memory of objects and components
//     destroyed this frame is reclaimed.
//
// Destroy(object) tears the subtree down at once: it leaves the scene (no search finds it),
// OnDisable and OnDestroy run (children first, components in attachment order), then every Ref
// to it tests dead; tasks, repeating invocations, tweens and physics drop it. Its memory is
// reclaimed at the end of the frame, so raw pointers still on the stack stay safe to test with
// IsAlive(). Attaching or instantiating under a dead (or dying) parent creates nothing and logs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"

namespace engine {

class World;

// Engine subsystems plug into the frame through these phases.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void Input() {}
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  virtual void Tweens() {}
  virtual void Animators() {}
  virtual void LateUpdate() {}
  virtual void Render() {}
  virtual void Audio() {}
  virtual void EndFrame() {}
  // Called once when the world is destroyed, after Quit() has run the quit hooks and destroyed
  // the scene (use World::onQuit to act while the scene still exists).
  virtual void Shutdown() {}
};

struct WorldOptions {
  double frameStep = 1.0 / 60.0;  // virtual clock step for StepFrames/StepSeconds
  uint32_t seed = 1;
  std::string dataDir;  // where preferences, logs and journals live ("" = nothing on disk)
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that Time, Random, Destroy and the subsystems' facades use. A new world becomes
  // current; destroying the current one clears it.
  static World* Current();
  void MakeCurrent();
  const WorldOptions& options() const { return options_; }

  // ---- scene ----
  GameObject* CreateGameObject(const std::string& name, GameObject* parent = nullptr);
  // Attaches a detached subtree under `parent` (nullptr: as the last root object) and runs the
  // creation of its active part. Returns nullptr (and logs) when the parent is dead.
  GameObject* Attach(std::unique_ptr<GameObject> root, GameObject* parent = nullptr);
  // Attaches several root objects at once; one creation pass runs over all of them (so every
  // root exists before the first creation hook).
  void AttachRoots(std::vector<std::unique_ptr<GameObject>> roots);
  std::vector<GameObject*> RootObjects() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& r : roots_)
      if (T* p = r->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : roots_) r->CollectInChildren<T>(out, includeInactive);
    return out;
  }

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys `object` `seconds` later in game time (dropped if it dies before).
  void Destroy(GameObject* object, float seconds);

  // ---- frame ----
  void Step(double unscaledDelta);
  void StepFrames(int frames);       // frames of options().frameStep
  void StepSeconds(double seconds);  // as many frames as cover `seconds`
  // Steps until `done` answers true or `maxSeconds` of virtual time pass; returns done().
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);

  float deltaTime() const { return inFixedStep_ ? fixedDelta_ : deltaTime_; }
  double time() const { return time_; }
  float unscaledDeltaTime() const { return unscaledDelta_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void set_timeScale(float s);
  float fixedDeltaTime() const { return fixedDelta_; }
  int64_t frameCount() const { return frame_; }
  bool InFixedStep() const { return inFixedStep_; }

  RandomGenerator& random() { return random_; }

  // ---- application ----
  // OnApplicationQuit on every component, then the whole scene is destroyed.
  void Quit();
  bool IsQuitting() const { return quitting_; }
  void SetApplicationPaused(bool paused);
  Event<> onQuit;       // raised after OnApplicationQuit hooks, before destruction
  Event<bool> onPause;  // raised after the OnApplicationPause hooks, with the same argument

  // ---- subsystems ----
  template <class T>
  T& System() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return *static_cast<T*>(systems_[it->second].get());
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    systemIndex_[typeid(T)] = systems_.size();
    systems_.push_back(std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // ---- tasks, invocations (used by Component; forwarded to the scheduler) ----
  void StartTask(Component* owner, Task task);
  void DropTasks(const Component* owner);
  int PendingTaskCount(const Component* owner) const;
  void InvokeRepeating(Component* owner, const std::string& method, float first, float period);
  void CancelInvoke(const Component* owner, const std::string* method);
  bool IsInvoking(const Component* owner, const std::string& method) const;

  // Hooks set by the reflection registry: the method table lookup for repeating invocation,
  // the per-type creation priority, and type names for messages.
  using MethodFn = Scheduler::MethodFn;
  static void SetMethodResolver(std::function<MethodFn(Component*, const std::string&)> fn);
  static void SetPriorityResolver(std::function<int(const Component*)> fn);
  static void SetTypeNameResolver(std::function<std::string(const Component*)> fn);
  static std::string TypeNameOf(const Component* c);

  // ---- internal, used by GameObject and Component ----
  void OnComponentAdded(Component* c);
  void OnEnabledChanged(Component* c);
  void OnActiveChanged(GameObject* g);
  void OnReparented(GameObject* g, bool wasActive);
  std::unique_ptr<GameObject> TakeRoot(GameObject* g);
  void AddRoot(std::unique_ptr<GameObject> g);

 private:
  void Activate(GameObject* root);
  void CollectActivation(GameObject* root, std::vector<Component*>& list);
  void Deactivate(GameObject* root);
  void RunCreation(std::vector<Component*>& list);
  void RunStarts();
  void Reclaim();
  void DestroySubtreeHooks(GameObject* g);
  void ForEachStarted(std::vector<Component*>& list, uint8_t skipBit, void (*call)(Component*));

  WorldOptions options_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<GameObject*> compactComponents_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> fixedList_, updateList_, lateList_;  // started components, in start order
  std::vector<std::unique_ptr<Subsystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
  RandomGenerator random_;

  double time_ = 0, unscaledTime_ = 0, fixedAccumulator_ = 0;
  float deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1, fixedDelta_ = 0.02f;
  int64_t frame_ = 0;
  bool inFixedStep_ = false;
  bool quitting_ = false;
  int destroyDepth_ = 0;
  Scheduler scheduler_{*this};
};

// Shorthands on the current world.
void Destroy(GameObject* object);
void Destroy(Component* component);
void Destroy(GameObject* object, float seconds);

}  // namespace engine
