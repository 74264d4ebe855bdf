// The generic factories and queries of Tweens.h: launching, counters, sequences, kill by target.
#include "engine/tween/Tweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/CounterTween.h"
#include "engine/tween/SequenceTweener.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Only writes the warning; nothing here changes the tween's delay.
void LogBadDelay(const Tweener& tween, float seconds) {
  Log::Warning(Str("Tween ", tween.label, ": delay ", seconds, " is not a finite time >= 0; 0 is used"));
}

namespace Tweens {
namespace {

// Finds the world a target lives in and, when asked, the game object that owns it. A null target,
// or one that is neither a component nor a game object, gets the current world and a null owner.
// The result is null only when there is no current world either.
World* WorldOf(const Object* target, const Object** ownerObject) {
  World* w = nullptr;
  const Object* owner = nullptr;
  if (auto* c = dynamic_cast<const Component*>(target)) {
    owner = c->gameObject();
    w = c->world();
  } else if (auto* g = dynamic_cast<const GameObject*>(target)) {
    owner = g;
    w = g->world();
  }
  if (ownerObject) *ownerObject = owner;
  return w ? w : World::Current();
}

// Null when there is no world or the lookup finds no tween system in it; the callers below read
// that as nothing running.
TweenSystem* SystemFor(const Object* target) {
  World* w = WorldOf(target, nullptr);
  return w ? w->FindSystem<TweenSystem>() : nullptr;
}

}  // namespace

namespace detail {

// Hands back the same tween, already killed, so the caller's handle still refers to a real object.
// Kill(false) skips the jump to the end value and the completion.
std::shared_ptr<Tweener> Reject(std::shared_ptr<Tweener> tween, const char* why) {
  Log::Error(Str("Tweens::", tween->label, ": ", why, "; nothing is tweened"));
  tween->Kill(false);
  return tween;
}

std::shared_ptr<Tweener> Launch(std::shared_ptr<Tweener> tween, const Object* target, float duration) {
  if (!target) return Reject(tween, "no target");
  if (!target->IsAlive()) return Reject(tween, "the target is destroyed");
  // Written as a negated comparison so that NaN fails it too: -2 and NaN are caught here, infinity
  // by isfinite.
  if (!(duration >= 0) || !std::isfinite(duration)) {
    Log::Warning(Str("Tweens::", tween->label, ": duration ", duration, " is not a finite time >= 0; 0 is used"));
    duration = 0;
  }
  tween->duration = duration;
  const Object* owner = nullptr;
  World* w = WorldOf(target, &owner);
  if (!w) return Reject(tween, "no world is running");
  tween->SetTarget(target, owner);
  w->System<TweenSystem>().Add(tween);
  return tween;
}

}  // namespace detail

Tween Counter(const Object* owner, int from, int to, float duration, std::function<void(int)> onValue) {
  auto tween = std::make_shared<CounterTween>(from, to, std::move(onValue));
  return Tween(detail::Launch(tween, owner, duration));
}

// Does not go through Launch, because a null target is allowed here: the sequence then joins the
// current world with no lifetime bound to it.
Sequence CreateSequence(const Object* target) {
  auto seq = std::make_shared<SequenceTweener>();
  if (target && !target->IsAlive()) {
    detail::Reject(seq, "the target is destroyed");
    return Sequence(seq);
  }
  const Object* owner = nullptr;
  World* w = WorldOf(target, &owner);
  if (!w) {
    detail::Reject(seq, "no world is running");
    return Sequence(seq);
  }
  if (target) seq->SetTarget(target, owner);
  w->System<TweenSystem>().Add(seq);
  return Sequence(seq);
}

// Searches one world only: the target's own, or the current one for a null target.
int Kill(const Object* target, bool complete) {
  TweenSystem* sys = SystemFor(target);
  return sys ? sys->Kill(target, complete) : 0;
}

bool IsTweening(const Object* target) {
  TweenSystem* sys = SystemFor(target);
  return sys && sys->IsTweening(target);
}

int ActiveCount() {
  World* w = World::Current();
  TweenSystem* sys = w ? w->FindSystem<TweenSystem>() : nullptr;
  return sys ? sys->ActiveCount() : 0;
}

}  // namespace Tweens
}  // namespace engine
