#pragma once
// Activable: a piece of a souls level that a soul switch sets going. At its start isActivated
// takes isActivatedByDefault; Activate() and Deactivate() set it (subclasses may do other work
// instead, see MovingPlatform).
#include "game/frame/BNBehaviour.h"

namespace Brannoc {

class Activable : public BNBehaviour {
 public:
  bool isActivatedByDefault = true;
  bool isActivated = false;

  virtual void Activate();
  virtual void Deactivate();

 protected:
  void OnStart() override;
};

}  // namespace Brannoc
