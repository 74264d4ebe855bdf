#pragma once
// NoInternetManager: the blocking no-connection screen. Its creation hides `canvas`;
// CheckInternet() (called by the home menu after every frame's updates) shows it exactly while
// the device reports the network unreachable and hides it otherwise. Without a canvas it does
// nothing.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class NoInternetManager : public BaseManager {
 public:
  // Shows the screen while the network is unreachable, hides it otherwise.
  void CheckInternet();
  engine::Ref<engine::GameObject> canvas;

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc::Quillkit
