#pragma once
// Per-component tasks written as coroutines.
//
//   Task Blink(MyComp* self) { co_await Wait(0.5f); self->Show(); co_await NextFrame(); ... }
//   component->StartTask(Blink(this));
//
// The body runs at once, inside the call that creates the task, up to its first co_await.
// StartTask hands it to the world's scheduler, owned by the component:
// - Wait(s) resumes on the first frame whose game time (scaled, frozen at time scale 0) is at
//   or past the deadline; WaitRealtime(s) the same in unscaled time; NextFrame() on the next
//   frame. Every wait, even of 0 s, resumes on a later frame, never inside the current call.
// - The task is dropped (its coroutine destroyed, never resumed) when the owner component is
//   destroyed or its object becomes inactive in the hierarchy. Disabling the component does not
//   drop it.
// - Tasks are resumed in step 5 of the frame, in the order they were started.
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

enum class WaitKind { None, Scaled, Realtime, NextFrame };

class Task {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_never initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }
  bool Done() const { return !h_ || h_.done(); }

 private:
  Handle h_;
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().kind = kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Game-time wait (frozen while the time scale is 0).
inline WaitAwaiter Wait(float seconds) { return {WaitKind::Scaled, seconds}; }
// Real-time wait (runs on while the time scale is 0).
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::Realtime, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace engine
