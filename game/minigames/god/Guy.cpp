#include "game/minigames/god/Guy.h"

namespace Brannoc::GodGame {

void Guy::Kill(const std::string&, float) {}
void Guy::SetTextColor(const engine::Color&) {}
void Guy::OnCreate() { BNBehaviour::OnCreate(); }
void Guy::OnStart() {}
void Guy::OnUpdate() {}
void Guy::EnableRagdoll(bool) {}

}  // namespace Brannoc::GodGame
