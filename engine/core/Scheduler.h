#pragma once
// Scheduler: the timed work of one World — component tasks (coroutines, which also carry
// Component::Invoke's delayed calls), repeating invocations and delayed destroys. The world
// owns it, forwards its component-facing calls to it and runs it once a frame in step 5 (after
// OnUpdate, before tweens). It reads the world's clocks and frame count; it never advances them.
//
// Tasks (see Task.h for writing them):
// - Owned by a component. Starting one on a dead component, or on an object inactive in the
//   hierarchy, drops it at once (with a warning). A task that already finished inside the call
//   that created it is simply freed.
// - Every wait resumes on a later frame than the one it was scheduled on, even a wait of 0:
//   never inside the call that started the task, never twice in one pass. Wait(s) is due when
//   game time (scaled; frozen at time scale 0) reaches the deadline, WaitRealtime(s) when
//   unscaled time does, NextFrame() on the next pass.
// - Dropped (coroutine destroyed, never resumed again) when the owner's object is destroyed or
//   deactivated (World calls DropTasks) or the owner component is destroyed. Disabling the
//   component does not drop it. A task dropped while it runs is destroyed when it suspends.
// - Resumed in the order they were started; a task started during the pass waits for the next.
//
// Repeating invocations (InvokeRepeating):
// - Call `fn(owner)` `first` seconds after scheduling, then every `period` seconds of game time
//   (period <= 0: once). The first call comes on the first pass after scheduling, never inside
//   the call that scheduled it, even with first = 0.
// - Keep running while the owner is disabled or its object inactive; stop when the owner is
//   destroyed or on CancelInvoke (all of the owner's, or those of one method name).
//
// Delayed destroys (DestroyLater): the object is destroyed on the first pass at or after its
// game-time deadline; dropped silently when the object dies first.
//
// Order within a pass: tasks, then delayed destroys, then repeating invocations.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class Component;
class GameObject;
class World;

class Scheduler {
 public:
  using MethodFn = std::function<void(Component*)>;

  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();  // frees the coroutines of tasks still pending, without resuming them
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // ---- tasks ----
  void StartTask(Component* owner, Task task);
  void DropTasks(const Component* owner);
  int PendingTaskCount(const Component* owner) const;

  // ---- repeating invocations ----
  // `method` names the invocation for CancelInvoke / IsInvoking; `fn` is what runs.
  void InvokeRepeating(Component* owner, const std::string& method, MethodFn fn, float first, float period);
  // Cancels the owner's invocations of `method`, or all of them when `method` is null.
  void CancelInvoke(const Component* owner, const std::string* method);
  bool IsInvoking(const Component* owner, const std::string& method) const;

  // ---- delayed destroys ----
  // Destroys `object` `seconds` from now in game time (through World::Destroy).
  void DestroyLater(GameObject* object, float seconds);

  // Step 5 of the frame: everything whose time has come.
  void Run();
  // Frees every pending task without resuming it and forgets invocations and destroys.
  void Clear();

 private:
  void RunTasks();
  void RunDelayedDestroys();
  void RunRepeating();

  struct ScheduledTask {
    Component* owner;
    std::shared_ptr<LifeToken> token;
    Task::Handle handle;
    int64_t frame;  // frame it was (re)scheduled on: not resumed again on that frame
    double deadline;
    WaitKind kind;
  };
  struct Repeating {
    Component* owner;
    std::shared_ptr<LifeToken> token;
    std::string method;
    MethodFn fn;
    double next;
    double period;
    int64_t frame;
    bool cancelled = false;
  };
  struct DelayedDestroy {
    GameObject* object;
    std::shared_ptr<LifeToken> token;
    double at;
  };

  World& world_;
  std::vector<ScheduledTask> tasks_;
  std::vector<Repeating> repeating_;
  std::vector<DelayedDestroy> delayedDestroys_;
  Task::Handle running_{};
  bool runningDropped_ = false;
};

}  // namespace engine
