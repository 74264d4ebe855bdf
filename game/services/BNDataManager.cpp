/*
 * Keeps the player's settings, consent answers and counters in the persistent store through the
 * typed accessors of ADataManager, so no value is cached in this class. Getters supply a default
 * when a key is unset. The counter methods step the stored value first, then pass the new count to
 * CheckMmpEvent, which reports it to the attribution and analytics services if it is a milestone.
 */
#include "game/services/BNDataManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/WallClock.h"
#include "engine/sdk/Sdk.h"
#include "game/services/BNManager.h"
#include "game/services/MmpManager.h"

namespace Brannoc::Quillkit {

void BNDataManager::OnCreate() {
  ADataManager::OnCreate();
  // The stamp is written only when none exists, so later launches keep the first one and
  // GetDiffTimestamp measures from it.
  if (!HasKey(TIMESTAMP)) SetInt(TIMESTAMP, GetTimestamp());
}

// Only a stored 1 means on. The switches share this pattern: with no stored value the default of 1
// applies, so a first toggle stores 0.
bool BNDataManager::GetVibration() { return GetInt(VIBRATION, DEFAULT_VIBRATION) == 1; }
void BNDataManager::ToggleVibration() { SetVibration(!GetVibration()); }
void BNDataManager::SetVibration(bool enable) { SetInt(VIBRATION, enable ? 1 : 0); }
bool BNDataManager::GetSoundEffect() { return GetInt(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) == 1; }
void BNDataManager::ToggleSoundEffect() { SetSoundEffect(!GetSoundEffect()); }
void BNDataManager::SetSoundEffect(bool enable) { SetInt(SOUNDEFFECT, enable ? 1 : 0); }
bool BNDataManager::GetSoundMusic() { return GetInt(SOUNDMUSIC, DEFAULT_SOUNDMUSIC) == 1; }
void BNDataManager::ToggleSoundMusic() { SetSoundMusic(!GetSoundMusic()); }
void BNDataManager::SetSoundMusic(bool enable) { SetInt(SOUNDMUSIC, enable ? 1 : 0); }

void BNDataManager::SetGdprAds(bool consent) { SetBool(GDPR_ADS, consent); }
bool BNDataManager::GetGdprAds() { return GetBool(GDPR_ADS, true); }
void BNDataManager::SetGdprAnalytics(bool analytics) { SetBool(GDPR_ANALYTICS, analytics); }
bool BNDataManager::GetGdprAnalytics() { return GetBool(GDPR_ANALYTICS, true); }
bool BNDataManager::GetIosConsentFlowShown() { return GetBool(IOS_CONSENT_SHOWN, false); }
void BNDataManager::SetIosConsentFlowShown() { SetBool(IOS_CONSENT_SHOWN, true); }

void BNDataManager::SetLanguage(const std::string& lang) { SetString(LANGUAGE, lang); }
// The fallback "EN" is not stored, so HasLanguage stays false until SetLanguage is called.
std::string BNDataManager::GetLanguage() { return GetString(LANGUAGE, "EN"); }
bool BNDataManager::HasLanguage() { return HasKey(LANGUAGE); }

std::string BNDataManager::GetAdvertisingId() { return GetString(ADVERTISING_ID, ""); }
void BNDataManager::SetAdvertisingId(const std::string& id) { SetString(ADVERTISING_ID, id); }

std::map<std::string, double> BNDataManager::GetAshvaleRevenue() {
  return GetObject<std::map<std::string, double>>(ASHVALE_REVENUE, "{}");
}
// Replaces the whole stored map, so adding one entry means reading the map, changing it and
// writing it back.
void BNDataManager::SetAshvaleRevenue(const std::map<std::string, double>& dict) { SetObject(ASHVALE_REVENUE, dict); }

int BNDataManager::GetInterstitialsNb() { return GetCounter(INTERSTITIALS_NB, 0, 0); }
void BNDataManager::IncrementInterstitialsNb() {
  int n = StepCounter(INTERSTITIALS_NB, 0, 0, 1);
  CheckMmpEvent(n, interstitialsWatchedMilestones, "_interstitials_watched");
}
int BNDataManager::GetRewardedsNb() { return GetCounter(REWARDEDS_NB, 0, 0); }
void BNDataManager::IncrementRewardedsNb() {
  int n = StepCounter(REWARDEDS_NB, 0, 0, 1);
  CheckMmpEvent(n, rewardedsWatchedMilestones, "_rewardeds_watched");
}
int BNDataManager::GetLevelPlayed() { return GetCounter(LEVEL_PLAYED, 0, 0); }
int BNDataManager::GetLevelWon() { return GetCounter(LEVEL_WON, 0, 0); }
// Every finished level counts as played, but only a win counts as won. If the fifth finish is also
// the third win, it sends "5_level_played", then "3_level_reached", then the general event.
void BNDataManager::IncrementLevelPlayed(bool win) {
  int p = StepCounter(LEVEL_PLAYED, 0, 0, 1);
  CheckMmpEvent(p, levelPlayedMilestones, "_level_played");
  if (win) {
    int w = StepCounter(LEVEL_WON, 0, 0, 1);
    CheckMmpEvent(w, _levelsReachedMilestones, "_level_reached");
  }
  engine::Sdk::Get().analytics.LogEvent("bn_level_finished");
}

// Whole seconds of the engine's wall clock (so a test or a simulation can set the day), as a
// 32-bit number.
int BNDataManager::GetTimestamp() { return static_cast<int>(engine::WallClock::NowUnixSeconds()); }
int BNDataManager::GetDiffTimestamp() {
  // A stored stamp far in the past or future (a damaged store) gives the int limit, not a wrap.
  const long long diff = static_cast<long long>(GetTimestamp()) - GetInt(TIMESTAMP, 0);
  // With a stored stamp of -2147483648 and a current time of 1700000000 the difference is
  // 3847483648, which is returned as 2147483647.
  return static_cast<int>(std::clamp<long long>(diff, INT_MIN, INT_MAX));
}

void BNDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString) {
  for (int m : milestones) {
    // The match is exact, so a milestone is reported when the count lands on it, not when it is
    // passed: 10 matches the list 10, 15, 20, but 11 does not.
    if (m != value) continue;
    std::string name = std::to_string(value) + endString;
    BNManager* root = BNManager::instance.get();
    if (root && root->mmpManager()) root->mmpManager()->SendEvent(name);
    // Analytics gets the event with a "bn_" prefix even when there is no root or attribution
    // manager.
    engine::Sdk::Get().analytics.LogEvent("bn_" + name);
    return;
  }
}

}  // namespace Brannoc::Quillkit
