#pragma once
// RateManager: the store-rating prompt.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class RateManager : public BaseManager {
 public:
  // Whether the rating popup is on screen.
  bool IsShow() const;
};

}  // namespace Brannoc::Quillkit
