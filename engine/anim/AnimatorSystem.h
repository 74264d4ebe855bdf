#pragma once
// AnimatorSystem: evaluates the world's animators in the Animators phase of each frame (after
// tweens, before OnLateUpdate), in the order they were created, with the frame's scaled delta.
// Animators register themselves when first created in the scene; destroyed ones drop out, and
// animators created by an animation event start on the next frame.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimatorSystem : public Subsystem {
 public:
  explicit AnimatorSystem(World& world) : world_(world) {}

  void Add(Animator* animator);
  void Animators() override;
  int Count() const;

 private:
  World& world_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
