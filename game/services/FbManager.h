#pragma once
// FbManager: a placeholder on the services root's FbManager object. Today it does nothing: the
// social SDK is not started and no event goes through it; the root only keeps a reference.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class FbManager : public BaseManager {
 public:
};

}  // namespace Brannoc::Quillkit
