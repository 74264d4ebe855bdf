/*
 * Keeps three lists of timed work for a World and runs what is due on each call of Run. Entries
 * carry a copy of the target's LifeToken, so a later pass can test for death without touching a
 * raw pointer whose memory may be gone. The callbacks can re-enter these methods, so the passes
 * walk by index, and dropping or cancelling only empties or marks an entry. RunTasks and
 * RunRepeating sweep those leftovers when they end.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {}  // namespace

// Rethrows to reach the exception's type, and logs it without letting it out into the frame. The
// coroutine then goes on to its final suspend, so done() turns true and StartTask or RunTasks
// frees it.
void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(Str("task ended by an exception: ", e.what()));
  } catch (...) {
    Log::Error("task ended by an unknown exception");
  }
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  for (auto& t : tasks_)
    if (t.handle && t.handle != running_) t.handle.destroy();
  tasks_.clear();
  repeating_.clear();
  delayedDestroys_.clear();
}

// ---------------------------------------------------------------- tasks

void Scheduler::StartTask(Component* owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return;
  if (h.done()) {
    h.destroy();
    return;
  }
  GameObject* go = owner ? owner->gameObject() : nullptr;
  if (!owner || !owner->IsAlive() || !go || !go->activeInHierarchy()) {
    Log::Warning(Str("StartTask: ", World::TypeNameOf(owner), " on an inactive or dead object; the task is dropped"));
    h.destroy();
    return;
  }
  auto& p = h.promise();
  // The body has already run to its first co_await, which left the wait in the promise. Wait(0.5f)
  // reached at game time 2.0 gets the deadline 2.5.
  double base = p.kind == WaitKind::Realtime ? world_.unscaledTime() : world_.time();
  tasks_.push_back({owner, owner->Token(), h, world_.frameCount(), base + p.seconds, p.kind});
}

void Scheduler::DropTasks(const Component* owner) {
  for (auto& t : tasks_) {
    if (t.owner == owner && t.handle) {
      // A coroutine cannot be destroyed while it runs: it is destroyed when it suspends.
      if (t.handle == running_)
        runningDropped_ = true;
      else
        t.handle.destroy();
      // The slot stays, emptied, because RunTasks may be walking the list by index right now.
      t.handle = {};
    }
  }
}

int Scheduler::PendingTaskCount(const Component* owner) const {
  int n = 0;
  for (const auto& t : tasks_)
    if (t.owner == owner && t.handle && t.token->alive) ++n;
  return n;
}

void Scheduler::RunTasks() {
  const int64_t frame = world_.frameCount();
  // Only the tasks present when the pass begins: those started during it wait for a later frame.
  size_t n = tasks_.size();
  for (size_t i = 0; i < n; ++i) {
    ScheduledTask& t = tasks_[i];
    if (!t.handle) continue;
    if (!t.token->alive) {
      t.handle.destroy();
      t.handle = {};
      continue;
    }
    if (t.frame >= frame) continue;
    bool due = false;
    switch (t.kind) {
      case WaitKind::Scaled:
        due = world_.time() + kTimeEpsilon >= t.deadline;
        break;
      case WaitKind::Realtime:
        due = world_.unscaledTime() + kTimeEpsilon >= t.deadline;
        break;
      default:
        due = true;
        break;
    }
    if (!due) continue;
    // A local copy of the handle, since DropTasks can empty the slot during resume() while the
    // coroutine still has to be destroyed here.
    Task::Handle h = t.handle;
    running_ = h;
    runningDropped_ = false;
    h.resume();
    running_ = {};
    // tasks_ may have grown (and moved) while the task ran: index again.
    ScheduledTask& again = tasks_[i];
    if (runningDropped_ || h.done()) {  // dropped during its own run, or finished
      h.destroy();
      again.handle = {};
      continue;
    }
    auto& p = h.promise();
    again.kind = p.kind;
    again.frame = frame;
    // The next wait counts from this frame's clock, not from the old deadline, so lateness adds
    // up: Wait(0.1f) due at 1.10 but resumed at 1.12 next falls due at 1.22.
    again.deadline = (p.kind == WaitKind::Realtime ? world_.unscaledTime() : world_.time()) + p.seconds;
  }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const ScheduledTask& t) { return !t.handle; }),
               tasks_.end());
}

// ---------------------------------------------------------------- repeating invocations

void Scheduler::InvokeRepeating(Component* owner, const std::string& method, MethodFn fn, float first, float period) {
  if (!owner || !fn) return;
  if (!(first >= 0)) first = 0;
  repeating_.push_back({owner, owner->Token(), method, std::move(fn), world_.time() + first,
                        period > 0 ? static_cast<double>(period) : 0.0, world_.frameCount()});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string* method) {
  for (auto& r : repeating_)
    if (r.owner == owner && (!method || r.method == *method)) r.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& method) const {
  for (const auto& r : repeating_)
    if (r.owner == owner && !r.cancelled && r.token->alive && r.method == method) return true;
  return false;
}

void Scheduler::RunRepeating() {
  const int64_t frame = world_.frameCount();
  // Game time; they keep running while the object is inactive. Invocations added by a call
  // wait for a later pass.
  size_t n = repeating_.size();
  for (size_t i = 0; i < n; ++i) {
    if (repeating_[i].cancelled || !repeating_[i].token->alive) continue;
    if (repeating_[i].frame >= frame) continue;
    if (world_.time() + kTimeEpsilon < repeating_[i].next) continue;
    // An entry is called at most once per pass, and next moves on by the period, so a long frame
    // is caught up later: next 1.0, period 0.1 and a clock at 1.35 give one call now, then those
    // due at 1.1, 1.2 and 1.3 on the following passes. A one-shot is cancelled before its call.
    if (repeating_[i].period > 0)
      repeating_[i].next += repeating_[i].period;
    else
      repeating_[i].cancelled = true;
    MethodFn fn = repeating_[i].fn;  // a copy: the call may add invocations and move the list
    fn(repeating_[i].owner);
  }
  repeating_.erase(std::remove_if(repeating_.begin(), repeating_.end(),
                                  [](const Repeating& r) { return r.cancelled || !r.token->alive; }),
                   repeating_.end());
}

// ---------------------------------------------------------------- delayed destroys

void Scheduler::DestroyLater(GameObject* object, float seconds) {
  if (!object || !object->IsAlive()) return;
  delayedDestroys_.push_back({object, object->Token(), world_.time() + seconds});
}

void Scheduler::RunDelayedDestroys() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    // Copied and erased before Destroy runs, because hooks can append to the list and move its
    // storage. After an erase the next entry sits at i, so i stays put.
    DelayedDestroy d = delayedDestroys_[i];
    if (!d.token->alive) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      continue;
    }
    if (world_.time() + kTimeEpsilon >= d.at) {
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      world_.Destroy(d.object);  // its hooks may schedule more: the loop reads the size again
      continue;
    }
    ++i;
  }
}

// ---------------------------------------------------------------- pass

void Scheduler::Run() {
  // Tasks go first, so one resumed now can still use an object whose delayed destroy is due on
  // this pass. Repeating calls go last and skip owners that died in it.
  RunTasks();
  RunDelayedDestroys();
  RunRepeating();
}

}  // namespace engine
