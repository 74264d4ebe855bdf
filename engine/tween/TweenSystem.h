#pragma once
// TweenSystem: runs the world's tweens in the Tweens phase of the frame (after tasks and
// delayed calls, before animators).
//
// - Each running tween advances by the frame's scaled delta, or by the unscaled delta when it
//   is set to real time; at time scale 0 scaled tweens hold and real-time tweens go on.
// - Tweens run in creation order. A tween created during this phase (for instance in another
//   tween's completion) gets its first update on the next frame. The first update of a tween
//   already advances it by that frame's delta.
// - A tween whose target has been destroyed is dropped silently (no completion). A tween keeps
//   running while its target is inactive.
// - Tweens placed in a sequence are driven by the sequence and leave this list.
// - An exception thrown by a setter or callback is logged and kills that tween only.
// - At shutdown every tween is killed without completing.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TweenSystem : public Subsystem {
 public:
  explicit TweenSystem(World& world) : world_(world) {}

  void Add(std::shared_ptr<Tweener> tween);
  void Tweens() override;
  void Shutdown() override;

  // Kills every running tween whose target is `target`, or belongs to it when `target` is a
  // game object (its transform, its components), also inside sequences. Returns how many.
  int Kill(const Object* target, bool complete);
  bool IsTweening(const Object* target) const;
  // Tweens and sequences this system drives that are still running.
  int ActiveCount() const;

 private:
  World& world_;
  std::vector<std::shared_ptr<Tweener>> tweens_;
};

}  // namespace engine
