#pragma once
// GdprManager: a placeholder on the services root's GdprManager object. Today it does nothing:
// there is no consent popup; the stored consent answers (BNDataManager) keep their values, and
// AdsManager::DisplayGDPR passes them to the ad SDK again instead of asking.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class GdprManager : public BaseManager {
 public:
};

}  // namespace Brannoc::Quillkit
