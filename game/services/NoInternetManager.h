#pragma once
// NoInternetManager: the no-connection overlay.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class NoInternetManager : public BaseManager {
 public:
  // Shows the overlay while the network is unreachable, hides it otherwise.
  void CheckInternet();
  engine::Ref<engine::GameObject> canvas;
};

}  // namespace Brannoc::Quillkit
