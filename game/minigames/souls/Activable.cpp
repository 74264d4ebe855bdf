/*
 * Keeps isActivated as a plain flag; starting overwrites whatever was set before.
 */
#include "game/minigames/souls/Activable.h"

namespace Brannoc {

void Activable::OnStart() { isActivated = isActivatedByDefault; }
void Activable::Activate() { isActivated = true; }
void Activable::Deactivate() { isActivated = false; }

}  // namespace Brannoc
