#pragma once
// BNDataManager: the services layer's persistent state (prefix "", version 1: "VIBRATION" is
// stored as VIBRATION1): the three switches, the consent answers, the language, the ad and
// level counters with their milestone events, the first-run time stamp, the advertising id
// and the map of not-yet-reported ad revenues.
// The four counts are at least 0 and stop at INT_MAX: a stored count that is negative or not an
// int is logged and replaced by 0 (see ADataManager::GetCounter).
#include <map>
#include <string>
#include <vector>

#include "game/frame/ADataManager.h"

namespace Brannoc::Quillkit {

class BNDataManager : public ADataManager {
 public:
  static inline const std::string ADVERTISING_ID = "ADVERTISING_ID";
  static inline const std::string IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
  static inline const std::string VIBRATION = "VIBRATION";
  static inline const std::string SOUNDEFFECT = "SOUNDEFFECT";
  static inline const std::string SOUNDMUSIC = "SOUNDMUSIC";
  static inline const std::string ASHVALE_REVENUE = "ASHVALE_REVENUE";
  static inline const std::string LANGUAGE = "LANGUAGE";
  static inline const std::string GDPR_ADS = "GDPR_ADS";
  static inline const std::string GDPR_ANALYTICS = "GDPR_ANALYTICS";
  static inline const std::string INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static inline const std::string REWARDEDS_NB = "REWARDEDS_NB";
  static inline const std::string TIMESTAMP = "TIMESTAMP";
  static inline const std::string LEVEL_PLAYED = "LEVEL_PLAYED";
  static inline const std::string LEVEL_WON = "LEVEL_WON";
  static constexpr int DEFAULT_VIBRATION = 1;
  static constexpr int DEFAULT_SOUNDEFFECT = 1;
  static constexpr int DEFAULT_SOUNDMUSIC = 1;

  std::vector<int> interstitialsWatchedMilestones{10, 15, 20};
  std::vector<int> rewardedsWatchedMilestones{2, 5, 7};
  std::vector<int> levelPlayedMilestones{1, 5, 10, 20, 50};
  std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50};

  BNDataManager() : ADataManager("", 1) {}

  bool GetVibration();
  void ToggleVibration();
  void SetVibration(bool enable);
  bool GetSoundEffect();
  void ToggleSoundEffect();
  void SetSoundEffect(bool enable);
  bool GetSoundMusic();
  void ToggleSoundMusic();
  void SetSoundMusic(bool enable);

  void SetGdprAds(bool consent);
  bool GetGdprAds();
  void SetGdprAnalytics(bool analytics);
  bool GetGdprAnalytics();
  bool GetIosConsentFlowShown();
  void SetIosConsentFlowShown();

  void SetLanguage(const std::string& lang);
  std::string GetLanguage();
  bool HasLanguage();

  std::string GetAdvertisingId();
  void SetAdvertisingId(const std::string& id);

  std::map<std::string, double> GetAshvaleRevenue();
  void SetAshvaleRevenue(const std::map<std::string, double>& dict);

  int GetInterstitialsNb();
  void IncrementInterstitialsNb();
  int GetRewardedsNb();
  void IncrementRewardedsNb();
  int GetLevelPlayed();
  int GetLevelWon();
  void IncrementLevelPlayed(bool win);

  static int GetTimestamp();
  int GetDiffTimestamp();

  void CheckMmpEvent(int value, const std::vector<int>& milestones, const std::string& endString);

 protected:
  void OnCreate() override;
};

}  // namespace Brannoc::Quillkit
