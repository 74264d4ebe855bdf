/*
 * Toggles the graphics of a hand and not its objects, and does nothing for a null or dead root.
 */
#include "game/notebook/HandDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Brannoc {

void SetHandDrawn(engine::GameObject* root, bool drawn) {
  if (!root || !root->IsAlive()) return;
  for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(true)) g->set_enabled(drawn);
}

}  // namespace Brannoc
