/*
 * Plays a death in two steps, an animation trigger at once and the ragdoll after a delay;
 * LineParent calls it when a name is spelled correctly.
 */
#include "game/minigames/word/Person.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/people/CharacterRagdoll.h"

namespace Brannoc::TvKiller {

void Person::OnStart() { _personAnimator = GetComponent<engine::Animator>(); }

void Person::KillPerson(int animIndex) {
  // The range test protects the KILL_TRIGGERS lookup; an index outside it still goes on to the
  // ragdoll step below.
  if (animIndex >= 0 && animIndex < 3) {
    if (_personAnimator)
      _personAnimator->SetTrigger(KILL_TRIGGERS[animIndex]);
    else
      engine::Log::Warning("Person " + gameObject()->Path() + ": no animator, the kill plays no animation");
  }
  InvokeCallback(RAGDOLL_DELAY, [this] {
    // Looked up when the delay ends, so a ragdoll component added in the meantime is found.
    if (CharacterRagdoll* ragdoll = GetComponent<CharacterRagdoll>())
      ragdoll->Enable(true);
    else
      engine::Log::Warning("Person " + gameObject()->Path() + ": no CharacterRagdoll to switch on");
  });
}

void Person::SetPerson(std::string name) {
  if (personName) personName->text = std::move(name);
}

}  // namespace Brannoc::TvKiller
