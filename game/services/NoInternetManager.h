#pragma once
// NoInternetManager: the no-connection overlay. CheckInternet() (called by the home menu after
// every frame's updates) shows `canvas` while the simulated network is unreachable and hides it
// otherwise; without a canvas it does nothing.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class NoInternetManager : public BaseManager {
 public:
  // Shows the overlay while the network is unreachable, hides it otherwise.
  void CheckInternet();
  engine::Ref<engine::GameObject> canvas;
};

}  // namespace Brannoc::Quillkit
