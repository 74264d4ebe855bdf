/*
 * Hooks the rig to the game's map-loaded event, provided GAME is already known at creation.
 */
#include "game/frame/Cam.h"

#include "game/frame/Game.h"

namespace Brannoc {

void Cam::OnCreate() {
  // Must come first, as it can fill GAME.
  BNBehaviour::OnCreate();
  if (GAME) GAME->OnMapLoaded.Add([this] { OnLoadMap(); }, this);
}

void Cam::OnLoadMap() {
  _virtualCam.Reset(engine::VirtualCamera::Active());
  if (_virtualCam && _virtualCam->noise) _virtualCam->noise->amplitudeGain = 0;
}

}  // namespace Brannoc
