#pragma once
// FbManager: starts the social SDK at creation when the configuration names an app id (and
// reports an app activation once it is initialised); without one it logs "[Facebook] not init".
// While the SDK's own screen covers the game the game clock stops (time scale 0), and it runs
// again (time scale 1) when the game is shown.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class FbManager : public BaseManager {
 public:
  bool IsEnabled() const { return _isEnable; }

 protected:
  void OnCreate() override;

 private:
  void InitCallback();
  void OnHideUnity(bool isGameShown);
  bool _isEnable = false;
};

}  // namespace Brannoc::Quillkit
