#pragma once
// BNManager: the services root, a single instance. At creation it finds its managers among its
// child objects, counts the launch, schedules the launch-count and day-1 retention attribution
// events for when the attribution services are ready, and logs "[Quillkit] BNManager :
// Initialize !". It forwards the game's level start and end (the end also to the rating prompt;
// balanced: a second start without a finish, or a finish without a start, is ignored).
#include <memory>
#include <string>

#include "game/services/BNConfig.h"
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class BNDataManager;
class ABTestingManager;
class Ads;
class AdsManager;
class AnalyticsManager;
class FbManager;
class GdprManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class RateManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;

class BNManager : public BaseManager {
 public:
  static engine::Ref<BNManager> instance;
  static inline const std::string VERSION = "0.1.0";
  static inline const std::string PLAYER_LAUNCH_COUNT = "BN_PLAYER_LAUNCH_COUNT";
  static inline const std::string PLAYER_GAME_COUNT = "BN_PLAYER_GAME_COUNT";
  static inline const std::string PLAYER_FIRST_DAY = "BN_PLAYER_FIRST_DAY";
  static inline const std::string PLAYER_RETENTION_D = "BN_PLAYER_RETENTION_D";

  std::shared_ptr<BNConfig> bnConfig;

  bool HasGameStarted() const { return _hasGameStarted; }

  BNDataManager* dataManager() const { return _dataManager.get(); }
  ABTestingManager* abTestingManager() const { return _abTestingManager.get(); }
  AdsManager* adsManager() const { return _adsManager.get(); }
  // The cross-promotion box (none when the scene has none).
  Ads* crossPromo() const { return _crossPromo.get(); }
  // A box created after the root (placed under it at run time) takes the empty place.
  void RegisterCrossPromo(Ads* box);
  AnalyticsManager* analyticsManager() const { return _analyticsManager.get(); }
  FbManager* fbManager() const { return _fbManager.get(); }
  GdprManager* gdprManager() const { return _gdprManager.get(); }
  I18nManager* i18nManager() const { return _i18nManager.get(); }
  MmpManager* mmpManager() const { return _mmpManager.get(); }
  NoInternetManager* noInternetManager() const { return _noInternetManager.get(); }
  PushNotificationManager* pushNotificationManager() const { return _pushNotificationManager.get(); }
  RateManager* rateManager() const { return _rateManager.get(); }
  RequestManager* requestManager() const { return _requestManager.get(); }
  SettingManager* settingManager() const { return _settingManager.get(); }
  engine::Ref<SoundManager> soundManager;
  VibrationManager* vibrationManager() const { return _vibrationManager.get(); }

  void OnGameStarted(int level);
  void OnGameFinished(bool levelComplete, float score);
  bool IsFirstTimeAppLaunched();
  int GetPlayerLaunchCount();
  std::string GetPlayerFirstDay();
  bool IsPlayerRetentionDay(int day);
  bool IsTodayEventSent(int day);
  void CheckMmpLaunchCountEvent();
  void CheckMmpRetentionEvent();

  // The active diagnostic log categories of the services configuration (0 without one).
  static int ActiveLogs();
  // Short-date text of a Unix time in the device culture (month/day/year).
  static std::string ShortDate(int64_t unixSeconds);

 protected:
  void OnCreate() override;

 private:
  bool _hasGameStarted = false;
  engine::Ref<BNDataManager> _dataManager;
  engine::Ref<ABTestingManager> _abTestingManager;
  engine::Ref<AdsManager> _adsManager;
  engine::Ref<Ads> _crossPromo;
  engine::Ref<AnalyticsManager> _analyticsManager;
  engine::Ref<FbManager> _fbManager;
  engine::Ref<GdprManager> _gdprManager;
  engine::Ref<I18nManager> _i18nManager;
  engine::Ref<MmpManager> _mmpManager;
  engine::Ref<NoInternetManager> _noInternetManager;
  engine::Ref<PushNotificationManager> _pushNotificationManager;
  engine::Ref<RateManager> _rateManager;
  engine::Ref<RequestManager> _requestManager;
  engine::Ref<SettingManager> _settingManager;
  engine::Ref<VibrationManager> _vibrationManager;
};

}  // namespace Brannoc::Quillkit
