#pragma once
// SettingManager: the services settings panel. Show() activates its object (the home menu's
// settings button); the object holds nothing yet, so nothing shows and no switch is offered.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class SettingManager : public BaseManager {
 public:
  void Show();
};

}  // namespace Brannoc::Quillkit
