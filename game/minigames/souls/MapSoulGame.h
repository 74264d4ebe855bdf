#pragma once
// MapSoulGame: the root of a souls map template. At creation it finds its launcher and checks
// at once, then every 2 s whatever the game state, whether every demon below it is fed; when
// none is hungry (also when there is none) it stops its checks, hides the souls menu and wins.
#include "game/frame/Map.h"

namespace Brannoc::SoulsGame {

class MenuSoulGame;
class SoulLauncher;

class MapSoulGame : public Map {
 public:
  static constexpr float CHECK_PERIOD = 2.0f;

  engine::Ref<MenuSoulGame> menuSoulGame;
  engine::Ref<SoulLauncher> _soulLauncher;

  SoulLauncher* GetSoulLauncher() const { return _soulLauncher.get(); }
  void AreDemonsFed();

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc::SoulsGame
