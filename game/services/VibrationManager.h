#pragma once
// VibrationManager: haptic presets gated by the stored vibration switch.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class VibrationManager : public BaseManager {
 public:

};

}  // namespace Brannoc::Quillkit
