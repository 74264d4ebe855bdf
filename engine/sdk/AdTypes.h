#pragma once
// Records passed to the simulated ad mediation service's callbacks.
#include <string>

#include "engine/sdk/SdkJournal.h"

namespace engine {

// What the service reports once initialised.
struct AdSdkConfiguration {
  std::string countryCode;     // two letters, upper-case
  int consentDialogState = 0;  // 0 unknown, 1 a consent dialog applies, 2 it does not apply
};

// One ad impression. adFormat is "INTER", "REWARDED" or "BANNER"; revenue is in US dollars.
struct AdInfo {
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeId;
  double revenue = 0;
  SdkArgs ToArgs() const;
};

struct AdError {
  int code = 0;
  std::string message;
};

// Error codes of AdError.
namespace AdErrorCode {
constexpr int NoFill = 204;          // no ad available for this request
constexpr int NotInitialized = -1;   // Initialize has not completed
constexpr int InvalidAdUnit = -2;    // empty or unknown ad unit id
constexpr int AlreadyShowing = -23;  // another full-screen ad is on screen
constexpr int NotReady = -24;        // Show without a loaded ad
constexpr int Expired = -25;         // the loaded ad could not be shown any more (spent)
constexpr int NoNetwork = -1009;     // the device is offline
}  // namespace AdErrorCode

// What a rewarded ad watched to the end granted: the words the game's Show gave it ("" when
// it gave none), once.
struct AdReward {
  std::string label;
  int amount = 1;
};

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};
const char* BannerPositionName(BannerPosition p);

}  // namespace engine
