#pragma once
// SoulTrigger: a switch of the souls level. On the first physical collision (not a trigger
// contact) with a soul it fires once: Activate() marks it spent and activates every element of
// `activables` in order. Later hits, and a second soul in the same physics step, do nothing.
// A missing element is logged once and skipped.
#include <vector>

#include "game/minigames/souls/Activable.h"

namespace Brannoc {

class SoulTrigger : public BNBehaviour {
 public:
  std::vector<engine::Ref<Activable>> activables;
  bool _isActivated = false;

  virtual void Activate();

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool _warned = false;
};

}  // namespace Brannoc
