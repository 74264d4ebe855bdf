/*
 * Switches on a fixed set of animator bools in one call; nothing here sets them back, so repeated
 * calls are harmless.
 */
#include "game/people/AnimLauncher.h"

#include "engine/anim/Animator.h"

namespace Brannoc {

void AnimLauncher::PlayAnimation() {
  auto* anim = GetComponent<engine::Animator>();
  if (!anim) {
    engine::Log::Warning(engine::Str(gameObject()->Path(), ": AnimLauncher has no animator on its object"));
    return;
  }
  for (const char* b : {"isbandit", "isbanditaussi", "isgclic"}) anim->SetBool(b, true);
}

}  // namespace Brannoc
