#pragma once
// Tweener: the shared state behind a Tween or Sequence handle (settings, clock, callbacks,
// target). Gameplay code uses the handles (Tween.h, Sequence.h) and the Tweens factories;
// this header is for the tween module itself and for modules that write their own tween kinds.
//
// Clock: `position` counts seconds since the tween's first update, its delay included. While
// position < delay nothing is applied. When the delay is over the tween starts: Startup()
// captures the start values (so they are those of that moment), then the value at the current
// point of the current loop is applied on every update. A loop lasts `duration`; `loops`
// counts them (-1 endless). Restart plays each loop from the start value, Yoyo plays every
// odd loop backwards, Incremental starts each loop where the previous one ended.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class SequenceTweener;

class Tweener {
 public:
  virtual ~Tweener() = default;

  // ---- settings (effective when set before the tween's first update) ----
  // (Members are laid out with what every update reads first, to keep the update loop's
  // memory traffic low.)
  float delay = 0;
  float duration = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool realtime = false;
  bool relative = false;
  bool from = false;
  const char* label = "Tween";  // kind of tween, for log lines (static text: "Move", "Counter")

  // ---- target (for lifetime and kill-by-target) ----
  void SetTarget(const Object* target, const Object* ownerObject);
  const Object* target() const { return target_; }
  // The game object the target belongs to (the target itself when it is one), or nullptr.
  const Object* targetObject() const { return targetObject_; }
  bool TargetAlive() const { return !targetToken_ || targetToken_->alive; }
  bool HasTarget() const { return static_cast<bool>(targetToken_); }

  // ---- state ----
  bool started() const { return started_; }
  bool complete() const { return complete_; }
  bool killed() const { return killed_; }
  bool active() const { return !killed_ && !complete_; }
  // Active, its target alive, and (inside sequences) every enclosing sequence still running.
  bool Running() const;
  double position() const { return position_; }
  SequenceTweener* parent() const { return parent_; }
  bool playedOnce() const { return updatedOnce_; }

  // Seconds of one full play: delay + duration x loops (infinite for endless loops).
  double FullDuration() const;
  bool Endless() const { return loops < 0; }

  // Moves the clock to `p` seconds (clamped to [0, FullDuration]) and applies the value there.
  // Runs onUpdate once the tween has started; does not run the completion.
  void Goto(double p);
  // Back to the value at its start (used when a sequence restarts or plays backwards past it).
  virtual void Rewind();
  // Advances the clock of a tween the tween system drives; returns true when it has just
  // completed (the completion callback has then run).
  bool Advance(double dt);
  // Stops the tween. With `complete`, jumps to the end value first (for an endless tween: the
  // end of the loop in progress) and runs the completion once. Killing a finished or killed
  // tween does nothing.
  void Kill(bool complete);

 protected:
  friend class SequenceTweener;
  // Captures the start values (called once, when the delay is over).
  virtual void Startup() {}
  // Applies the value of loop `loop` at linear progress `t` in [0, 1] of that loop (before the
  // yoyo reversal and the ease: subclasses call Eased(loop, t) for those).
  virtual void ApplyAt(int loop, double t) = 0;
  // Loop index to use for Incremental offsets and the eased progress, for (loop, t).
  void Shape(int loop, double t, int& increments, float& eased) const;
  // Runs a user callback; an exception is logged and kills the tween.
  void RunCallback(const std::function<void()>& fn, const char* what);
  void MarkComplete();
  void EnsureStarted();
  void GotoImpl(double p);

  double position_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool updatedOnce_ = false;
  bool pendingCompleteKill_ = false;
  bool completing_ = false;
  int depth_ = 0;  // > 0 while the tween is applying itself (callbacks may call back into it)
  SequenceTweener* parent_ = nullptr;

 private:
  std::shared_ptr<LifeToken> targetToken_;
  const Object* target_ = nullptr;
  const Object* targetObject_ = nullptr;

 public:
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
};

}  // namespace engine
