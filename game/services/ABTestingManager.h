#pragma once
// ABTestingManager: a placeholder on the services root's ABTestingManager object. Today it does
// nothing: no A/B sample is drawn or stored.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class ABTestingManager : public BaseManager {
 public:
};

}  // namespace Brannoc::Quillkit
