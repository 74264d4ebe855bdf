/*
 * Holds weak entries for the registered animators and evaluates them in order; an animator is
 * listed once however often it is added.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator* animator) {
  for (const auto& a : animators_)
    if (a.get() == animator) return;
  animators_.emplace_back(animator);
}

void AnimatorSystem::Animators() {
  const float dt = world_.deltaTime();
  // Handlers may add animators during the loop. Indexing up to a fixed count survives the vector
  // growing, and erasing waits until the loop is over.
  const size_t n = animators_.size();
  bool dead = false;
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (!a) {
      dead = true;
      continue;
    }
    a->Evaluate(dt);
  }
  if (dead)
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a; }),
                     animators_.end());
}

int AnimatorSystem::Count() const {
  int n = 0;
  for (const auto& a : animators_)
    if (a) ++n;
  return n;
}

}  // namespace engine
