#pragma once
// FlyingDemon: a demon whose animator flies ("Fly" set at its start); it moves like any demon,
// straight at the launcher's position, height included.
#include "game/minigames/souls/Demon.h"

namespace Brannoc {

class FlyingDemon : public SoulsGame::Demon {
 protected:
  void OnStart() override;
};

}  // namespace Brannoc
