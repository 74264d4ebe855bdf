#pragma once
// PickUp: a collectable on the track. It spins steadily about its vertical axis (a quarter turn
// per 1.5 s, after a random delay of up to 1 s). The runner reads `points` (negative: a loss) and
// destroys it on contact; when destroyed it leaves its burst (_fxPickup) one unit above, under
// the current map, red for points >= 0 and green below.
#include "engine/assets/Prefab.h"
#include "engine/math/Color.h"
#include "game/frame/BNBehaviour.h"

namespace engine {
class ParticleSystem;
}

namespace Brannoc {

class PickUp : public BNBehaviour {
 public:
  float points = 10;
  engine::PrefabRef _fxPickup;

  // Sets the start colour of `p` and of every particle system below it.
  static void ChangeFxColor(engine::ParticleSystem* p, const engine::Color& c);
  // The burst colour for a number of points.
  static engine::Color BurstColor(float points);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Brannoc
