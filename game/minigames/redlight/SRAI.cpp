#include "game/minigames/redlight/SRAI.h"

namespace Brannoc {

void SRAI::OnCreate() { BNBehaviour::OnCreate(); }
void SRAI::OnStart() {}
void SRAI::OnUpdate() {}
void SRAI::OnFixedUpdate() {}
void SRAI::OnDestroy() { BNBehaviour::OnDestroy(); }
void SRAI::StartMoving() {}
void SRAI::StopMoving() {}
void SRAI::Die() {}
void SRAI::CheckIfFalling() {}
void SRAI::OnStateChanged(Game::States) {}
void SRAI::OnDemonStateUpdate(SRDemon::e_onUpdate) {}

}  // namespace Brannoc
