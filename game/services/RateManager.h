#pragma once
// RateManager: the store-rating prompt (engine::RatingPrompt). At start, when the configuration
// asks for it (BNConfig::RateBoxShow), it gives the prompt its store entries (the iOS app id
// and the application's bundle identifier); without them the prompt's own conditions refuse
// every non-forced Show. OnGameFinished(win) asks for the prompt after a won level (only with
// RateBoxShow); Show(force) forces it up or asks subject to the prompt's conditions. IsShow()
// tells whether it is on screen (the ads manager shows no interstitial then).
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class RateManager : public BaseManager {
 public:
  // Whether the rating popup is on screen.
  bool IsShow() const;
  void Show(bool force);
  void OnGameFinished(bool win);

 protected:
  void OnStart() override;
};

}  // namespace Brannoc::Quillkit
