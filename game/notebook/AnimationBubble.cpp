/*
 * Plays a footstep at half volume, its pitch drawn between 0.8 and 1.2.
 */
#include "game/notebook/AnimationBubble.h"

#include "game/notebook/NotebookSupport.h"

namespace Brannoc {

void AnimationBubble::Footstep2() { PlayNotebookEffect("Foot", 0.5f, engine::Random::Range(0.8f, 1.2f), 0.03f); }

}  // namespace Brannoc
