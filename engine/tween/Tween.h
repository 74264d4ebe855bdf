#pragma once
// Tween handles. A handle shares the tween's state: copies of it name the same tween, and the
// tween runs whether or not any handle is kept. Create tweens with the Tweens factories
// (Tweens.h); configure them with the chainable settings right away:
//
//   Tweens::Scale(t, 1.1f, 0.3f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//
// Rules:
// - Settings take effect when given before the tween's first update (the frame's Tweens phase).
// - Start values are taken when the tween starts, that is after its delay.
// - The end value is reached exactly; the completion runs once, after the last update.
// - A zero-duration tween completes on its first update after its delay, with the end value,
//   whatever its loops.
// - Endless loops (-1) never complete; a loop count of 0 counts as 1.
// - Several tweens on one target run side by side; the one updated last writes last.
// - A tween whose target is destroyed is killed silently (no completion). It keeps running
//   while its target is inactive.
// - Kill() stops it without its completion; Kill(true) sets the end value (for endless loops:
//   the end of the loop in progress) and runs the completion once. Both do nothing on a tween
//   that is already complete or killed, and are safe to call from the tween's own callbacks.
// - Bad settings (negative or NaN delay) are logged and replaced by 0. A handle from a failed
//   factory call is inert: IsActive() is false and every setting is a no-op.
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tweener.h"

namespace engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tweener> core) : core_(std::move(core)) {}

  bool IsValid() const { return static_cast<bool>(core_); }
  // Running: neither complete nor killed nor dropped for a destroyed target; for a tween in a
  // sequence, also while the sequence runs.
  bool IsActive() const { return core_ && core_->Running(); }
  bool IsComplete() const { return core_ && core_->complete(); }
  bool IsStarted() const { return core_ && core_->started(); }
  // Seconds since the first update, the delay included.
  double Elapsed() const { return core_ ? core_->position() : 0.0; }
  // Seconds of one loop (of the whole timeline for a sequence).
  float Duration() const { return core_ ? core_->duration : 0.0f; }

  void Kill(bool complete = false) {
    if (core_) core_->Kill(complete);
  }
  void Complete() { Kill(true); }

  const std::shared_ptr<Tweener>& core() const { return core_; }

 protected:
  std::shared_ptr<Tweener> core_;
};

// Settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  Self& SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return self();
  }
  Self& SetDelay(float seconds);
  // count > 0: that many loops; count < 0: endless; 0 counts as 1.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) {
    if (core_) {
      core_->loops = count == 0 ? 1 : (count < 0 ? -1 : count);
      core_->loopType = type;
    }
    return self();
  }
  // Real time: runs on the unscaled clock (goes on at time scale 0).
  Self& SetUpdate(bool realtime) {
    if (core_) core_->realtime = realtime;
    return self();
  }
  Self& OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return self();
  }
  // Runs after every update that applied a value (not during the delay).
  Self& OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

void LogBadDelay(const Tweener& tween, float seconds);

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
  if (core_) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
      LogBadDelay(*core_, seconds);
      seconds = 0;
    }
    core_->delay = seconds;
  }
  return self();
}

class Tween : public TweenSettings<Tween> {
 public:
  using TweenSettings<Tween>::TweenSettings;

  // The end value is an offset from the start value (for rotations: a turn composed after
  // the start rotation).
  Tween& SetRelative(bool relative = true) {
    if (core_) core_->relative = relative;
    return *this;
  }
  // Plays from the given value to the value the property has when the tween starts.
  Tween& From() {
    if (core_) core_->from = true;
    return *this;
  }
};

}  // namespace engine
