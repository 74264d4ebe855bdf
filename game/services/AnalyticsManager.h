#pragma once
// AnalyticsManager: the entry points the root and the ads manager report levels and ads to.
// Today it only counts them in memory (the fields below); no session is built or sent to the
// services backend.
#include <string>

#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class AnalyticsManager : public BaseManager {
 public:
  // One paid ad impression.
  struct AdData {
    float revenue = 0;
    std::string country_code, network_name, ad_unit_id, network_placement, placement, creative_id;
  };
  enum class AdKind { Banner, Interstitial, Rewarded };

  void OnGameStarted(int level);
  void OnGameFinished(bool win, float score);
  void BannerClick();
  void BannerShow();
  void InterstitialShow();
  void InterstitialClick();
  void RewardedShow();
  void RewardedClick();
  void AddAdData(AdKind kind, const AdData& data);

  // What the session has recorded so far (read by tests and the session's sender).
  int gamesStarted = 0, gamesFinished = 0, bannerClicks = 0, bannerShows = 0, interstitialShows = 0,
      interstitialClicks = 0, rewardedShows = 0, rewardedClicks = 0, adDataCount = 0;
};

}  // namespace Brannoc::Quillkit
