/*
 * Destroys the soul's object through its world, and looks its physics body up afresh on each call.
 */
#include "game/minigames/souls/Soul.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace Brannoc::SoulsGame {

void Soul::Suck() {
  if (engine::World* w = world()) w->Destroy(gameObject());
}

engine::Rigidbody* Soul::body() const { return GetComponentInChildren<engine::Rigidbody>(true); }

}  // namespace Brannoc::SoulsGame
