/*
 * Keeps a tween's clock and turns it into a loop index and a progress that the subclass applies.
 * Advance adds the frame's time and calls Goto; GotoImpl clamps the position, runs Startup once
 * the delay is over, then calls ApplyAt and the update callback. A tween ends through complete_ or
 * killed_. depth_ marks an update in progress, so a completing kill asked for inside it waits
 * until it unwinds.
 */
#include "engine/tween/Tweener.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/SequenceTweener.h"

namespace engine {
namespace {}

void Tweener::SetTarget(const Object* target, const Object* ownerObject) {
  target_ = target;
  targetObject_ = ownerObject ? ownerObject : target;
  targetToken_ = target ? target->Token() : nullptr;
}

bool Tweener::Running() const {
  // Walks up through the parents, so a child counts as stopped once a sequence around it has ended
  // or lost its target.
  for (const Tweener* t = this; t; t = t->parent_)
    if (!t->active() || !t->TargetAlive()) return false;
  return true;
}

double Tweener::FullDuration() const {
  // Tested before the loops, so an endless tween of zero duration still has a finite length.
  // Otherwise delay 0.5, duration 2 and 3 loops give 6.5.
  if (!(duration > 0)) return delay;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

void Tweener::Shape(int loop, double t, int& increments, float& eased) const {
  double tt = t;
  // Time is mirrored before easing, so odd loops retrace the same curve: t = 0.25 in loop 1 is
  // eased at 0.75.
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) tt = 1.0 - t;
  eased = EaseValue(ease, static_cast<float>(tt));
  increments = loopType == LoopType::Incremental ? loop : 0;
}

void Tweener::EnsureStarted() {
  if (started_) return;
  // Set before the call, so that re-entry from Startup cannot start the tween twice.
  started_ = true;
  Startup();
}

void Tweener::Goto(double p) {
  ++depth_;
  GotoImpl(p);
  if (--depth_ == 0 && pendingCompleteKill_) {
    pendingCompleteKill_ = false;
    Kill(true);
  }
}

void Tweener::GotoImpl(double p) {
  double full = FullDuration();
  if (!(p > 0)) p = 0;
  if (p > full) p = full;
  position_ = p;
  if (p < delay - kTimeEpsilon) {
    if (started_) Rewind();
    // Rewind has set the position to 0, so it is stored again.
    position_ = p;
    return;
  }
  EnsureStarted();
  if (killed_) return;
  double q = p - delay;
  if (!(duration > 0)) {
    ApplyAt(0, 1.0);
  } else if (loops >= 0 && q >= static_cast<double>(duration) * loops - kTimeEpsilon) {
    // The end is the last loop at progress 1; the next loop at 0 would show a Restart tween at its
    // start value.
    ApplyAt(loops - 1, 1.0);
  } else {
    double x = q / duration;
    // With duration 2 and q = 5, x is 2.5: loop 2 at t = 0.5. The small term moves an x just below
    // a whole number into the next loop, where t would come out slightly negative and is set to 0.
    double k = std::floor(x + 1e-9);
    double t = x - k;
    if (t < 0) t = 0;
    ApplyAt(static_cast<int>(k), t);
  }
  if (onUpdate && !killed_) RunCallback(onUpdate, "update");
}

void Tweener::Rewind() {
  position_ = 0;
  if (started_) ApplyAt(0, 0.0);
}

bool Tweener::Advance(double dt) {
  if (!active()) return false;
  if (!TargetAlive()) {
    // Marked as killed before anything is applied, so the subclass does not touch a destroyed
    // target.
    killed_ = true;
    return false;
  }
  updatedOnce_ = true;
  if (!(dt > 0)) dt = 0;
  double full = FullDuration();
  double p = position_ + dt;
  bool finite = !Endless() || !(duration > 0);
  bool done = finite && p >= full - kTimeEpsilon;
  if (done) p = full;
  Goto(p);
  if (!active()) return false;
  if (!done) return false;
  // Marked before the callback runs, so the callback already sees the tween as complete.
  MarkComplete();
  if (onComplete) RunCallback(onComplete, "completion");
  return true;
}

void Tweener::Kill(bool complete) {
  if (!active()) return;
  if (!complete || !TargetAlive()) {
    killed_ = true;
    return;
  }
  if (completing_) return;  // a callback of the jump to the end asks again
  if (depth_ > 0) {         // asked from inside its own update: finish that first
    pendingCompleteKill_ = true;
    return;
  }
  completing_ = true;
  if (Endless() && duration > 0) {
    // The end of the loop in progress.
    ++depth_;
    EnsureStarted();
    double q = position_ - delay;
    // With delay 1, duration 2 and position 6, q is 5 and k is 2, so the position becomes 7, the
    // end of the third loop.
    int k = q > 0 ? static_cast<int>(std::floor(q / duration + 1e-9)) : 0;
    if (active()) {
      position_ = delay + static_cast<double>(duration) * (k + 1);
      ApplyAt(k, 1.0);
    }
    if (onUpdate && active()) RunCallback(onUpdate, "update");
    --depth_;
    pendingCompleteKill_ = false;
  } else {
    Goto(FullDuration());
  }
  if (!active()) return;
  MarkComplete();
  if (onComplete) RunCallback(onComplete, "completion");
}

void Tweener::MarkComplete() { complete_ = true; }

void Tweener::RunCallback(const std::function<void()>& fn, const char* what) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(Str("Tween ", label, ": the ", what, " callback threw (", e.what(), "); the tween is killed"));
    killed_ = true;
  } catch (...) {
    Log::Error(Str("Tween ", label, ": the ", what, " callback threw; the tween is killed"));
    killed_ = true;
  }
}

}  // namespace engine
