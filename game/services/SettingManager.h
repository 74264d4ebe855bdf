#pragma once
// SettingManager: the services settings panel.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class SettingManager : public BaseManager {
 public:
  void Show();
};

}  // namespace Brannoc::Quillkit
