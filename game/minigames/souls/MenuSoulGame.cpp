/*
 * Polls the hungry demons and points the player towards one that is out of view. CheckTargets is
 * invoked by name and reaches both launcher and demons through the map found at start.
 */
#include "game/minigames/souls/MenuSoulGame.h"

#include <cmath>

#include "game/frame/Game.h"
#include "game/minigames/souls/Demon.h"
#include "game/minigames/souls/MapSoulGame.h"
#include "game/minigames/souls/SoulLauncher.h"

namespace Brannoc::SoulsGame {

void MenuSoulGame::OnStart() {
  _mapSoulGame.Reset(GetComponentInParent<MapSoulGame>(true));
  InvokeRepeating("CheckTargets", 0, CHECK_PERIOD);
}

void MenuSoulGame::ShowIndicators(bool right, bool left) {
  if (rightTargetIndicator) rightTargetIndicator->SetActive(right);
  if (leftTargetIndicator) leftTargetIndicator->SetActive(left);
}

void MenuSoulGame::CheckTargets() {
  Game* g = game();
  SoulLauncher* launcher = _mapSoulGame ? _mapSoulGame->GetSoulLauncher() : nullptr;
  // A launcher can only come from a set map, so beyond this check _mapSoulGame needs no test of
  // its own.
  if (!g || g->state() != Game::States::Playing || !launcher) {
    ShowIndicators(false, false);
    return;
  }
  engine::Transform* lt = launcher->transform();
  bool met = false, right = false;
  for (Demon* d : _mapSoulGame->gameObject()->GetComponentsInChildren<Demon>()) {
    if (d->IsFed()) continue;
    const engine::Vector3 toDemon = d->transform()->position() - lt->position();
    // Measured from the demon to the forward axis, so a negative angle means right: -40 lights the
    // right indicator. Swapping the two vectors would swap the sides.
    const float angle = engine::Vector3::SignedAngle(toDemon, lt->forward(), engine::Vector3::Up());
    if (std::fabs(angle) < IN_VIEW_ANGLE) {
      ShowIndicators(false, false);
      return;
    }
    met = true;
    right = angle < 0;
  }
  ShowIndicators(met && right, met && !right);
}

}  // namespace Brannoc::SoulsGame
