#pragma once
// GdprManager: the consent popup and its partner list.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class GdprManager : public BaseManager {
 public:

};

}  // namespace Brannoc::Quillkit
