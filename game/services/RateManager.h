#pragma once
// RateManager: reads whether the store-rating prompt is on screen (the ads manager shows no
// interstitial then). Today nothing asks the player to rate the game.
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class RateManager : public BaseManager {
 public:
  // Whether the rating popup is on screen.
  bool IsShow() const;
};

}  // namespace Brannoc::Quillkit
