/*
 * Plays one footstep per call, varying the pitch so that steps differ.
 */
#include "game/people/AnimationBubble.h"

#include "game/people/PeopleSupport.h"

namespace Brannoc {

void AnimationBubble::Footstep2() { PlayNotebookEffect("Foot", 0.5f, engine::Random::Range(0.8f, 1.2f), 0.03f); }

}  // namespace Brannoc
