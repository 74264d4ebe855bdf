#pragma once
// Person: one target of the word wheel, standing in the row of people with a name label.
//
// - At start: _personAnimator := the animator on its own object.
// - KillPerson(animIndex): sets the animator trigger "heart_attack" (0), "strangle" (1) or
//   "wring_neck" (2), none for any other value; 0.6 s later switches on the CharacterRagdoll of
//   its object (Enable(true)). Without an animator or a ragdoll that part is skipped, logged.
// - SetPerson(name): the label shows `name`.
#include <string>

#include "engine/core/Ref.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Brannoc::TvKiller {

class Person : public BNBehaviour {
 public:
  static constexpr float RAGDOLL_DELAY = 0.6f;
  static inline const char* const KILL_TRIGGERS[] = {"heart_attack", "strangle", "wring_neck"};

  engine::Ref<engine::Text> personName;
  engine::Ref<engine::Animator> _personAnimator;

  void KillPerson(int animIndex);
  void SetPerson(std::string name);

 protected:
  void OnStart() override;
};

}  // namespace Brannoc::TvKiller
