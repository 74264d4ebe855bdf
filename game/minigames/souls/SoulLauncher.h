#pragma once
// SoulLauncher: the player's first-person launcher. While Playing, every drag update turns it
// (the pitch kept within 40 degrees of level, the yaw free) and fires a soul when the cooldown
// allows; a finger held still fires nothing (the pan reports no update without movement).
//
// The pan controller already divides the pan's pixels by ScreenScaleH(); the turn divides them
// by it once more (0.1 degree per reference unit at the reference height).
//
// A soul is a copy of `soul` placed at `tLaunch` under the current map, given at once a velocity
// of `launchForce` towards Aim(): the point under the centre of the main camera's view on the
// "Projectile" layer, or 200 units along that ray when nothing is there.
#include "engine/assets/Prefab.h"
#include "engine/math/Vector.h"
#include "game/frame/Movable.h"

namespace Brannoc::SoulsGame {

class SoulLauncher : public Movable {
 public:
  static constexpr float MISS_DISTANCE = 200.0f;
  static constexpr float TURN_PER_UNIT = 0.1f;
  static constexpr float PITCH_LIMIT = 40.0f;

  // Map-template settings.
  engine::PrefabRef soul;  // the soul to copy (a Soul with its physics body and collider)
  engine::Ref<engine::Transform> tLaunch;
  float launchForce = 0;  // units/s
  float fireRate = 0;     // seconds between two shots
  // Run time: seconds left before the next shot may go.
  float _fireCooldown = 0;

  void GesturePanDelta(float x, float y) override;
  using Movable::GesturePanDelta;

  void FireSoul();
  virtual engine::Vector3 Aim();

  // An angle in degrees as read back from a rotation ([0, 360)), kept within [from, to] around 0
  // (from negative): negative inputs are taken + 360; above 180 it is at least from + 360,
  // otherwise at most `to`.
  static float ClampAngle(float angle, float from, float to);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool _warnedSoul = false;
  bool _warnedCamera = false;
};

}  // namespace Brannoc::SoulsGame
