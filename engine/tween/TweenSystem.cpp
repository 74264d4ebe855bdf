/*
 * Advances a world's tweens once per frame and removes the ended ones in one sweep after the pass.
 * Kill and callbacks only change a tween's state and leave its entry in the list, so indices stay
 * valid while a loop runs. The frame pass, Kill and the queries skip entries that have a parent,
 * because their sequence drives them.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/tween/SequenceTweener.h"

namespace engine {
namespace {
// Comparing both pointers lets a game object match tweens on its components. A null target matches
// nothing, not even tweens without a target.
bool Matches(const Tweener& t, const Object* target) {
  return target && (t.target() == target || t.targetObject() == target);
}
}  // namespace

void TweenSystem::Add(std::shared_ptr<Tweener> tween) {
  if (tween) tweens_.push_back(std::move(tween));
}

void TweenSystem::Tweens() {
  const double scaled = world_.deltaTime();
  const double unscaled = world_.unscaledDeltaTime();
  const size_t n = tweens_.size();  // tweens created during this pass wait for the next frame
  bool finished = false;
  for (size_t i = 0; i < n; ++i) {
    // A callback that adds a tween may reallocate the list, but that moves only the shared
    // pointers and not the tween itself, so this raw pointer stays valid.
    Tweener* t = tweens_[i].get();  // kept alive by the list; the list only grows here
    if (t->parent() || !t->active()) {
      finished = true;
      continue;
    }
    try {
      t->Advance(t->realtime ? unscaled : scaled);
    } catch (const std::exception& e) {
      Log::Error(Str("Tween ", t->label, ": update failed (", e.what(), "); the tween is killed"));
      t->Kill(false);
    } catch (...) {
      Log::Error(Str("Tween ", t->label, ": update failed; the tween is killed"));
      t->Kill(false);
    }
    if (!t->active()) finished = true;
  }
  if (finished) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<Tweener>& t) { return t->parent() || !t->active(); }),
                  tweens_.end());
  }
}

void TweenSystem::Shutdown() {
  for (auto& t : tweens_) t->Kill(false);
  tweens_.clear();
}

int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  // By index: a completion run by a kill may start new tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Copied, not referenced, because a completion may grow the list and move its elements.
    std::shared_ptr<Tweener> t = tweens_[i];
    if (t->parent() || !t->active()) continue;
    // A matching sequence counts as one; its children are searched only when the sequence itself
    // does not match.
    if (Matches(*t, target)) {
      t->Kill(complete);
      ++n;
    } else if (auto* seq = dynamic_cast<SequenceTweener*>(t.get())) {
      n += seq->KillChildren(target, complete);
    }
  }
  return n;
}

bool TweenSystem::IsTweening(const Object* target) const {
  if (!target) return false;
  for (const auto& t : tweens_) {
    // A tween whose target is gone stays active until its next Advance, so the target is tested
    // here as well.
    if (t->parent() || !t->active() || !t->TargetAlive()) continue;
    if (Matches(*t, target)) return true;
    if (auto* seq = dynamic_cast<const SequenceTweener*>(t.get()))
      if (seq->HasChildFor(target)) return true;
  }
  return false;
}

int TweenSystem::ActiveCount() const {
  int n = 0;
  for (const auto& t : tweens_)
    if (!t->parent() && t->active() && t->TargetAlive()) ++n;
  return n;
}

}  // namespace engine
