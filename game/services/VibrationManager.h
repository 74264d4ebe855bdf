#pragma once
// VibrationManager: a placeholder on the services root's VibrationManager object. Today it does
// nothing: no haptic preset is played (the stored vibration switch is kept by BNDataManager).
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class VibrationManager : public BaseManager {
 public:
};

}  // namespace Brannoc::Quillkit
