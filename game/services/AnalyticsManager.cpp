#include "game/services/AnalyticsManager.h"

namespace Brannoc::Quillkit {

void AnalyticsManager::OnGameStarted(int) { ++gamesStarted; }
void AnalyticsManager::OnGameFinished(bool, float) { ++gamesFinished; }
void AnalyticsManager::BannerClick() { ++bannerClicks; }
void AnalyticsManager::BannerShow() { ++bannerShows; }
void AnalyticsManager::InterstitialShow() { ++interstitialShows; }
void AnalyticsManager::InterstitialClick() { ++interstitialClicks; }
void AnalyticsManager::RewardedShow() { ++rewardedShows; }
void AnalyticsManager::RewardedClick() { ++rewardedClicks; }
void AnalyticsManager::AddAdData(AdKind, const AdData&) { ++adDataCount; }

}  // namespace Brannoc::Quillkit
