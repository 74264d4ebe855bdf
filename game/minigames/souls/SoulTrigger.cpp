#include "game/minigames/souls/SoulTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "game/minigames/souls/Demon.h"

namespace Brannoc {

void SoulTrigger::OnCollisionEnter(const engine::Collision& collision) {
  if (!_isActivated && SoulsGame::SoulOf(collision.gameObject)) Activate();
}

void SoulTrigger::Activate() {
  _isActivated = true;
  // a copy: what an element does on activation may change the list's owner
  const std::vector<engine::Ref<Activable>> list = activables;
  for (const auto& a : list) {
    if (a) {
      a->Activate();
    } else if (!_warned) {
      _warned = true;
      engine::Log::Warning("SoulTrigger " + gameObject()->Path() + ": an element of activables is missing; skipped");
    }
  }
}

}  // namespace Brannoc
