/*
 * Implements the component calls that depend on the owning object and its world. Tasks and timers
 * are kept by the world, so these methods mostly pass the component along as owner. Without a
 * world, StartTask logs an error and drops the task, while the repeating-call methods quietly do
 * nothing.
 */
#include "engine/core/Component.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
World* Component::world() const { return go_ ? go_->world() : nullptr; }

void Component::set_enabled(bool value) {
  // Setting the same value again must not notify the world twice.
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is already changed when the world hears of it; a component outside a world only
  // stores the value.
  if (IsAlive() && go_ && go_->world() && go_->IsAttached()) go_->world()->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const { return IsAlive() && enabled_ && go_ && go_->activeInHierarchy(); }

void Component::StartTask(Task task) {
  World* w = world();
  if (!w || !IsAlive()) {
    Log::Error(Str("StartTask: component ", TypeName(), " is not in a live scene; the task is dropped"));
    return;
  }
  w->StartTask(this, std::move(task));
}

void Component::StopAllTasks() {
  if (World* w = world()) w->DropTasks(this);
}

namespace {
// One co_await on a chosen awaiter: clang 14 fails to compile two co_awaits in the branches of
// an if/else here at -O2.
Task DelayedCall(float delay, bool realtime, std::function<void()> fn) {
  // The coroutine takes fn by value, so the callable survives the wait even though Invoke has long
  // returned.
  co_await (realtime ? WaitRealtime(delay) : Wait(delay));
  fn();
}
}  // namespace

void Component::Invoke(float delay, std::function<void()> fn, bool realtime) {
  if (!fn) return;
  if (!(delay >= 0)) delay = 0;  // negative or NaN delays run on the next frame
  StartTask(DelayedCall(delay, realtime, std::move(fn)));
}

void Component::InvokeRepeating(const std::string& method, float first, float period) {
  if (World* w = world()) w->InvokeRepeating(this, method, first, period);
}
void Component::CancelInvoke() {
  if (World* w = world()) w->CancelInvoke(this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
  if (World* w = world()) w->CancelInvoke(this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
  World* w = world();
  return w && w->IsInvoking(this, method);
}

std::string Component::TypeName() const { return World::TypeNameOf(this); }

}  // namespace engine
