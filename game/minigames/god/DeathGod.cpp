#include "game/minigames/god/DeathGod.h"

namespace Brannoc::GodGame {

void DeathGod::GesturePanDown(engine::PanGesture&) {}
void DeathGod::UpdateScore() {}
void DeathGod::OnStart() {}
void DeathGod::OnUpdate() {}
void DeathGod::KillGuy(engine::Ref<Guy>) {}
void DeathGod::ShowScore(const Guy&, bool) {}

}  // namespace Brannoc::GodGame
