/*
 * Sets Fly on the animator found at creation, then starts like any demon.
 */
#include "game/minigames/souls/FlyingDemon.h"

namespace Brannoc {

void FlyingDemon::OnStart() {
  SetBool("Fly", true);
  Demon::OnStart();
}

}  // namespace Brannoc
