#pragma once
// ABTestingManager: draws and stores the A/B sample of this install.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class ABTestingManager : public BaseManager {
 public:

};

}  // namespace Brannoc::Quillkit
