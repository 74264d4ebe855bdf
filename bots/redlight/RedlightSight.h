#pragma once
// What the red-light pilot sees of the watcher at the far end of the field: whether its stop sign
// or its go sign is on the screen, the count it shows, and which way its head looks (the head's
// turn about the vertical, in degrees: 0 towards the field's far side, +-180 towards the runners).
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"

namespace Brannoc {
class SRDemon;
class SRPlayer;
}  // namespace Brannoc

namespace bots::redlight {

// The head's turn away from its rest pose about the vertical, in (-180, 180] degrees, read from
// where its local forward axis points.
float HeadTurn(const engine::Quaternion& localRotation);

class WatcherSight {
 public:
  // Finds the watcher and the player's runner of the current map.
  void Begin(engine::World& world);
  bool found() const { return static_cast<bool>(watcher_); }
  // The watcher's stop sign and go sign are shown on the screen.
  bool StopShown() const;
  bool GoShown() const;
  // The count's shown text ("" when hidden or empty).
  std::string Count() const;
  // The head's turn (see HeadTurn); nothing without a head.
  std::optional<float> Head() const;
  Brannoc::SRDemon* watcher() const { return watcher_.get(); }
  Brannoc::SRPlayer* runner() const { return runner_.get(); }

 private:
  engine::Ref<Brannoc::SRDemon> watcher_;
  engine::Ref<Brannoc::SRPlayer> runner_;
};

}  // namespace bots::redlight
