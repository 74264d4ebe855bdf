#pragma once
// MenuSoulGame: the heads-up display of a souls map (inside its template). From its start it
// checks at once and then every 0.5 s where the hungry demons are: while Playing, a hungry demon
// within 15 degrees of the launcher's forward axis hides both indicators; otherwise the side of
// the last hungry demon met (in hierarchy order) shows its indicator, and none shows when every
// demon is fed. Outside Playing both stay hidden.
#include "game/frame/Menus.h"

namespace Brannoc::SoulsGame {

class MapSoulGame;

class MenuSoulGame : public AMenu {
 public:
  static constexpr float CHECK_PERIOD = 0.5f;
  static constexpr float IN_VIEW_ANGLE = 15.0f;

  engine::Ref<engine::GameObject> rightTargetIndicator;
  engine::Ref<engine::GameObject> leftTargetIndicator;
  engine::Ref<MapSoulGame> _mapSoulGame;

  void CheckTargets();

 protected:
  void OnStart() override;

 private:
  void ShowIndicators(bool right, bool left);
};

}  // namespace Brannoc::SoulsGame
