#pragma once
// FbManager: starts the social SDK when its app id is configured.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class FbManager : public BaseManager {
 public:

};

}  // namespace Brannoc::Quillkit
