#pragma once
// AnalyticsManager: records one play session at a time (the device and game description, the
// games played with their outcome and duration, ad counters, frame-rate figures, the attribution
// record, paid ad impressions) and posts it as one JSON document to the services backend when
// the session ends: when the application goes to the background or quits. A session opens at
// start, on resume, or on demand.
//
// A posted session is first kept in the preference store (SessionStore), so a post that fails or
// is cut short at quit is not lost: a 2xx reply forgets it, a network error or a 5xx keeps it for
// the next start, when every kept session is posted again (the backend stores each session key
// once), and a 4xx (a document the backend refuses) drops it.
//
// Per frame the manager only adds the frame's real time to one of its accumulators; the JSON is
// built when the session ends (or for the debug log when SHOW_DEBUG is on).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/services/BaseManager.h"
#include "game/services/MmpManager.h"
#include "game/services/WireJson.h"

namespace engine {
class HttpCall;
}

namespace Brannoc::Quillkit {

class AnalyticsManager : public BaseManager {
 public:
  static bool SHOW_DEBUG;
  static constexpr int TIME_LOAD_NB = 10;

  // One paid ad impression.
  struct AdData {
    float revenue = 0;
    std::string country_code, network_name, ad_unit_id, network_placement, placement, creative_id;
  };
  enum class AdKind { Banner, Interstitial, Rewarded };

  struct GameData {
    int level = 0;
    float score = 0;
    std::string status = "START";  // "START", "WIN" or "LOSE"
    int64_t playtime = 0;          // milliseconds, 0 until closed
  };

  struct SessionData {
    // Declared here and defined with the manager: clang reads a nested record's member
    // initialisers only once the enclosing class is complete, so without it std::optional below
    // would take SessionData for a type without a default constructor.
    SessionData();
    std::string key;
    bool is_first = false;
    bool is_consent_flow_shown = false;
    int consent_flow_status = 0;
    int nb_start = 0, nb_win = 0, nb_lose = 0;
    int64_t playtime = 0;
    int64_t time_load = 0, time_no_ads = 0, time_ads = 0;
    int fps = 0, fps_no_ads = 0, fps_ads = 0;
    std::string app_tracking_status, push_notif_status;
    TenjinData tenjin;
    std::string bundleID, mmp, mediation, installerName;
    std::vector<std::pair<std::string, int>> events;  // in first-use order
    std::vector<GameData> games;
    std::vector<AdData> ads_interstitial, ads_rewarded, ads_banner;
  };

  struct AppData {
    std::string device_key;
    int device_platform = 2;
    std::string device_advertising_id, device_model, device_os_version;
    int device_memory_size = 0, device_processor_count = 0, device_processor_frequency = 0;
    std::string device_processor_type, game_key, game_version, game_ab_testing, sdk_version;
    std::optional<SessionData> session;
  };

  void OnGameStarted(int level);
  void OnGameFinished(bool win, float score);
  void BannerClick();
  void BannerShow();
  void InterstitialShow();
  void InterstitialClick();
  void RewardedShow();
  void RewardedClick();
  // Appends one paid impression to the session's list of its kind.
  void AddAdData(AdKind kind, const AdData& data);
  void AddEvent(const std::string& key, int amount);
  // Only indices 0 to 15: AddEvent("custom_event_<index>", amount).
  void AddCustomEvent(int key, int amount);

  // The current session, created on demand (its attribution record refreshed on every call).
  SessionData& GetSession();
  bool HasSession() const { return _appData.session.has_value(); }
  void SessionStart();
  void SessionEnd();
  std::string GetAppJson() const;
  std::string GetSessionJson() const;
  static std::string GetUrlEmpty(const std::string& action);
  static std::string GetMMP();
  int64_t GetPlaytime(double t) const;
  int GetFps() const;
  int GetFpsNoAds() const;
  int GetFpsAds() const;
  static std::string CreateGUIDV4();
  void DebugSession() const;

  const AppData& appData() const { return _appData; }

  // The wire form of the records (members in the documented order).
  static WireJson ToJson(const AppData& app);
  static WireJson ToJson(const SessionData& session);
  static WireJson ToJson(const GameData& game);
  static WireJson ToJson(const AdData& ad);
  static WireJson ToJson(const TenjinData& tenjin);

  // Counts since the application started (not reset with the session).
  int gamesStarted = 0, gamesFinished = 0, bannerClicks = 0, bannerShows = 0, interstitialShows = 0,
      interstitialClicks = 0, rewardedShows = 0, rewardedClicks = 0, adDataCount = 0;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  double GameClock() const;
  void BuildAppData();
  // Posts one stored session document; the reply decides whether the stored copy stays.
  static void PostStored(const std::string& key, const std::string& body);

  bool _onStart = false;
  AppData _appData;
  std::optional<size_t> _gameD;  // index in the session's games of the game in progress
  double _gamePlaytime = 0;
  double _sessionPlaytime = 0;
  double _timeLoad = 0;
  int _timeNb = 0;
  double _fpsNoAdsTime = 0, _fpsAdsTime = 0;
  int64_t _fpsNoAdsNb = 0, _fpsAdsNb = 0;
};

}  // namespace Brannoc::Quillkit
