/*
 * Sets up the services root and gives the other managers their way to it. On creation the first
 * BNManager claims the static instance, collects the managers from its children, counts the launch
 * and then checks the launch and retention events, which depend on that count and on the stored
 * first day. Level starts and ends come in here and are passed on to analytics, the stored
 * counters and the rating manager. The static helpers of BaseManager reach the root through one of
 * two references, BNMANAGER or instance, and return null without it.
 */
#include "game/services/BNManager.h"

#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Sdk.h"
#include "game/services/ABTestingManager.h"
#include "game/services/Ads.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BNDataManager.h"
#include "game/services/FbManager.h"
#include "game/services/GdprManager.h"
#include "game/services/I18nManager.h"
#include "game/services/MmpManager.h"
#include "game/services/NoInternetManager.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RateManager.h"
#include "game/services/RequestManager.h"
#include "game/services/SettingManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"

namespace Brannoc::Quillkit {

using engine::Log;
using engine::PlayerPrefs::Store;

engine::Ref<BNManager> BNManager::instance;
engine::Ref<BNManager> BaseManager::BNMANAGER;

void BaseManager::OnCreate() {
  // The reference is shared by all managers, so the scan runs only until one of them has found the
  // root.
  if (BNMANAGER) return;
  engine::World* w = world();
  if (!w) return;
  for (engine::GameObject* root : w->RootObjects()) {
    if (!BNMANAGER) BNMANAGER.Reset(root->GetComponentInChildren<BNManager>(true));
    if (BNMANAGER) break;
  }
}

Ads* BaseManager::crossPromo() {
  BNManager* root = BNMANAGER.get();
  return root ? root->crossPromo() : nullptr;
}

BNConfig* BaseManager::servicesConfig() {
  BNManager* root = BNManager::instance.get();
  return root ? root->bnConfig.get() : nullptr;
}

BNDataManager* BaseManager::servicesData() {
  BNManager* root = BNManager::instance.get();
  return root ? root->dataManager() : nullptr;
}

namespace {
template <class T>
void find(engine::Ref<T>& slot, engine::GameObject* g, bool includeInactive = false) {
  // A missing component leaves the slot empty, which is why the forwarding code tests each manager
  // before using it.
  slot.Reset(g->GetComponentInChildren<T>(includeInactive));
}
}  // namespace

void BNManager::OnCreate() {
  if (instance) {
    // A second root destroys its own object and returns before the launch count, so a launch is
    // not counted twice.
    world()->Destroy(gameObject());
    return;
  }
  instance.Reset(this);
  BaseManager::OnCreate();
  engine::GameObject* g = gameObject();
  find(_dataManager, g);
  find(_abTestingManager, g);
  find(_adsManager, g);
  // The search includes inactive objects here and for the setting manager, so both are found while
  // hidden.
  find(_crossPromo, g, true);
  find(_analyticsManager, g);
  find(_fbManager, g);
  find(_gdprManager, g);
  find(_i18nManager, g);
  find(_mmpManager, g);
  find(_noInternetManager, g);
  find(_pushNotificationManager, g);
  find(_rateManager, g);
  find(_requestManager, g);
  find(_settingManager, g, true);
  find(soundManager, g);
  find(_vibrationManager, g);
  // The count must be stored before the checks below, because CheckMmpLaunchCountEvent reads it
  // back from the store.
  Store().SetInt(PLAYER_LAUNCH_COUNT, GetPlayerLaunchCount() + 1);
  CheckMmpLaunchCountEvent();
  CheckMmpRetentionEvent();
  // Outside development builds the diagnostic logs are switched off in the loaded configuration,
  // whatever the asset says.
  if (bnConfig && !engine::Sdk::Get().device.isDevelopmentBuild()) {
    bnConfig->activeLogs = 0;
    bnConfig->ABDebugLog = false;
  }
  Log::Info("[Quillkit] BNManager : Initialize !");
}

void BNManager::RegisterCrossPromo(Ads* box) {
  if (!_crossPromo) _crossPromo.Reset(box);
}

int BNManager::ActiveLogs() {
  BNManager* root = instance.get();
  return root && root->bnConfig ? root->bnConfig->activeLogs : 0;
}

void BNManager::OnGameStarted(int level) {
  if (_hasGameStarted) return;
  _hasGameStarted = true;
  if (_analyticsManager) _analyticsManager->OnGameStarted(level);
  Store().SetInt(PLAYER_GAME_COUNT, Store().GetInt(PLAYER_GAME_COUNT, 0) + 1);
}

void BNManager::OnGameFinished(bool levelComplete, float score) {
  if (!_hasGameStarted) return;
  _hasGameStarted = false;
  if (_analyticsManager) _analyticsManager->OnGameFinished(levelComplete, score);
  // The level counters are stepped before the rating manager is told, so they already include this
  // game.
  if (_dataManager) _dataManager->IncrementLevelPlayed(levelComplete);
  if (_rateManager) _rateManager->OnGameFinished(levelComplete);
}

// OnCreate has already added the current launch, so the first one reads 1, not 0.
bool BNManager::IsFirstTimeAppLaunched() { return GetPlayerLaunchCount() == 1; }
int BNManager::GetPlayerLaunchCount() { return Store().GetInt(PLAYER_LAUNCH_COUNT, 0); }

// Uses the UTC date without zero padding: 1700000000 gives "11/14/2023". The text is stored and
// compared as a string, so a new format would no longer match saved first days.
std::string BNManager::ShortDate(int64_t unixSeconds) {
  int y = 0, m = 0, d = 0;
  engine::WallClock::UtcDate(unixSeconds, y, m, d);
  return std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
}

namespace {
// Parses a month/day/year short date; false when the text is not one.
bool parseShortDate(const std::string& text, int& y, int& m, int& d) {
  char extra = 0;
  // The extra %c catches trailing text: "3/7/2024x" fills four fields instead of three and is
  // refused.
  return std::sscanf(text.c_str(), "%d/%d/%d%c", &m, &d, &y, &extra) == 3 && m >= 1 && m <= 12 && d >= 1 && d <= 31 &&
         y > 0;
}
}  // namespace

std::string BNManager::GetPlayerFirstDay() {
  std::string first = Store().GetString(PLAYER_FIRST_DAY, "NoDate");
  if (first == "NoDate") {
    first = ShortDate(engine::WallClock::NowUnixSeconds());
    // The first call stores today's date, and later calls return that same day.
    Store().SetString(PLAYER_FIRST_DAY, first);
  }
  return first;
}

bool BNManager::IsPlayerRetentionDay(int day) {
  int y = 0, m = 0, d = 0;
  if (!parseShortDate(GetPlayerFirstDay(), y, m, d)) {
    Log::Warning("[Quillkit] BNManager : the stored first day is not a date");
    return false;
  }
  // The day may run past the end of the month: a first day of 1/31/2024 plus 1 asks for January
  // 32, which FromUtcDate has to carry over to 2/1/2024.
  std::string target = ShortDate(engine::WallClock::FromUtcDate(y, m, d + day));
  return target == ShortDate(engine::WallClock::NowUnixSeconds());
}

bool BNManager::IsTodayEventSent(int day) { return Store().GetInt(PLAYER_RETENTION_D + std::to_string(day), 0) == 1; }

void BNManager::CheckMmpLaunchCountEvent() {
  if (GetPlayerLaunchCount() != 20 || !_mmpManager) return;
  engine::Ref<MmpManager> mmp = _mmpManager;
  _mmpManager->OnMmpsInit.Add(
      [mmp] {
        // The event fires later, so the captured reference is tested again in case the manager is
        // gone by then.
        if (mmp) mmp->SendEvent("20_game_launch");
      },
      this);
}

void BNManager::CheckMmpRetentionEvent() {
  constexpr int day = 1;
  // On the first launch this check also records the first day, through IsPlayerRetentionDay and
  // GetPlayerFirstDay.
  if (IsTodayEventSent(day) || !IsPlayerRetentionDay(day)) return;
  if (_mmpManager) {
    engine::Ref<MmpManager> mmp = _mmpManager;
    _mmpManager->OnMmpsInit.Add(
        [mmp] {
          if (mmp) mmp->SendEvent("retention_d" + std::to_string(day));
        },
        this);
  }
  // Stored once day 1 is recognised, so further launches that day do not queue the event again.
  Store().SetInt(PLAYER_RETENTION_D + std::to_string(day), 1);
}

}  // namespace Brannoc::Quillkit
