#pragma once
// RequestManager: a placeholder on the services root's RequestManager object. Today it does
// nothing: no request goes to the services backend.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class RequestManager : public BaseManager {
 public:
};

}  // namespace Brannoc::Quillkit
