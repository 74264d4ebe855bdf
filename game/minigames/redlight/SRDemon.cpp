#include "game/minigames/redlight/SRDemon.h"

namespace Brannoc {

void SRDemon::OnCreate() { BNBehaviour::OnCreate(); }
void SRDemon::OnStart() {}
void SRDemon::OnUpdate() {}
void SRDemon::StartCount() {}
void SRDemon::Count() {}
void SRDemon::StateUpdated() {}
void SRDemon::Sad() {}

}  // namespace Brannoc
