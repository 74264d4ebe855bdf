#pragma once
// RequestManager: requests to the services backend.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class RequestManager : public BaseManager {
 public:

};

}  // namespace Brannoc::Quillkit
