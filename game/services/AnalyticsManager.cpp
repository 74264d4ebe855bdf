/*
 * Gathers the games, events, paid ads and frame rates of play and posts them to the backend as
 * JSON, one body per session. The game and AdsManager report into the current session, which
 * GetSession creates on first need; a pause or a quit fills in the closing figures, stores the
 * body and sends it. A stored body is removed once the backend has accepted or refused it,
 * otherwise OnStart sends it again on a later run. OnUpdate sorts frames into loading, with ads
 * and without, from which the frame rates come.
 */
#include "game/services/AnalyticsManager.h"

#include <cmath>
#include <random>

#include "engine/core/Log.h"
#include "engine/net/HttpCall.h"
#include "engine/sdk/Sdk.h"
#include "game/services/ABTestingManager.h"
#include "game/services/AdsManager.h"
#include "game/services/BNConfig.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/RequestManager.h"
#include "game/services/SessionStore.h"

namespace Brannoc::Quillkit {

bool AnalyticsManager::SHOW_DEBUG = false;

namespace {
// Nearest integer, ties to even (the default rounding mode).
int64_t roundEven(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// Gives 0 when no frame or no time was counted; the negated test also catches NaN. 150 frames in
// 2.5 s give 60, and 125 frames in 2 s give 62, as 62.5 is a tie that goes to the even number.
int fpsOf(int64_t frames, double seconds) {
  if (frames <= 0 || !(seconds > 0)) return 0;
  return static_cast<int>(roundEven(static_cast<double>(frames) / seconds));
}
}  // namespace

// ---- wire form ----

WireJson AnalyticsManager::ToJson(const TenjinData& t) {
  WireJson j = WireJson::object();
  j["is_init"] = t.is_init;
  j["advertising_id"] = t.advertising_id;
  j["ad_network"] = t.ad_network;
  j["campaign_id"] = t.campaign_id;
  j["campaign_name"] = t.campaign_name;
  j["site_id"] = t.site_id;
  j["referrer"] = t.referrer;
  j["deferred_deeplink_url"] = t.deferred_deeplink_url;
  j["clicked_tenjin_link"] = t.clicked_tenjin_link;
  j["is_first_session"] = t.is_first_session;
  return j;
}

WireJson AnalyticsManager::ToJson(const AdData& a) {
  WireJson j = WireJson::object();
  j["revenue"] = a.revenue;
  j["country_code"] = a.country_code;
  j["network_name"] = a.network_name;
  j["ad_unit_id"] = a.ad_unit_id;
  j["network_placement"] = a.network_placement;
  j["placement"] = a.placement;
  j["creative_id"] = a.creative_id;
  return j;
}

WireJson AnalyticsManager::ToJson(const GameData& g) {
  WireJson j = WireJson::object();
  j["level"] = g.level;
  j["score"] = g.score;
  j["status"] = g.status;
  j["playtime"] = g.playtime;
  return j;
}

WireJson AnalyticsManager::ToJson(const SessionData& s) {
  auto list = [](const std::vector<AdData>& ads) {
    WireJson a = WireJson::array();
    for (const AdData& d : ads) a.push_back(ToJson(d));
    return a;
  };
  WireJson j = WireJson::object();
  j["key"] = s.key;
  j["is_first"] = s.is_first;
  j["is_consent_flow_shown"] = s.is_consent_flow_shown;
  j["consent_flow_status"] = s.consent_flow_status;
  j["nb_start"] = s.nb_start;
  j["nb_win"] = s.nb_win;
  j["nb_lose"] = s.nb_lose;
  j["playtime"] = s.playtime;
  j["time_load"] = s.time_load;
  j["time_no_ads"] = s.time_no_ads;
  j["time_ads"] = s.time_ads;
  j["fps"] = s.fps;
  j["fps_no_ads"] = s.fps_no_ads;
  j["fps_ads"] = s.fps_ads;
  j["app_tracking_status"] = s.app_tracking_status;
  j["push_notif_status"] = s.push_notif_status;
  j["tenjin"] = ToJson(s.tenjin);
  j["bundleID"] = s.bundleID;
  j["mmp"] = s.mmp;
  j["mediation"] = s.mediation;
  j["installerName"] = s.installerName;
  WireJson events = WireJson::object();
  // The list becomes an object, where a repeated name would overwrite the earlier count; AddEvent
  // keeps the names unique.
  for (const auto& [name, count] : s.events) events[name] = count;
  j["events"] = std::move(events);
  WireJson games = WireJson::array();
  for (const GameData& g : s.games) games.push_back(ToJson(g));
  j["games"] = std::move(games);
  j["ads_interstitial"] = list(s.ads_interstitial);
  j["ads_rewarded"] = list(s.ads_rewarded);
  j["ads_banner"] = list(s.ads_banner);
  return j;
}

WireJson AnalyticsManager::ToJson(const AppData& a) {
  WireJson j = WireJson::object();
  j["device_key"] = a.device_key;
  j["device_platform"] = a.device_platform;
  j["device_advertising_id"] = a.device_advertising_id;
  j["device_model"] = a.device_model;
  j["device_os_version"] = a.device_os_version;
  j["device_memory_size"] = a.device_memory_size;
  j["device_processor_count"] = a.device_processor_count;
  j["device_processor_frequency"] = a.device_processor_frequency;
  j["device_processor_type"] = a.device_processor_type;
  j["game_key"] = a.game_key;
  j["game_version"] = a.game_version;
  j["game_ab_testing"] = a.game_ab_testing;
  j["sdk_version"] = a.sdk_version;
  j["session"] = a.session ? ToJson(*a.session) : WireJson(nullptr);
  return j;
}

std::string AnalyticsManager::GetAppJson() const { return ToJson(_appData).dump(); }

std::string AnalyticsManager::GetSessionJson() const {
  return _appData.session ? ToJson(*_appData.session).dump() : std::string("null");
}

// ---- lifecycle ----

double AnalyticsManager::GameClock() const {
  engine::World* w = world();
  return w ? w->time() : 0.0;
}

void AnalyticsManager::BuildAppData() {
  auto& device = engine::Sdk::Get().device;
  const BNConfig* c = BaseManager::servicesConfig();
  BNManager* root = bnManager();
  _appData.device_key = c ? c->deviceKey() : device.deviceUniqueIdentifier();
  _appData.device_platform = device.platform();
  _appData.device_advertising_id = RequestManager::GetAdvertisingId();
  _appData.device_model = device.model();
  _appData.device_os_version = device.operatingSystem();
  _appData.device_memory_size = device.systemMemorySize();
  _appData.device_processor_count = device.processorCount();
  _appData.device_processor_frequency = device.processorFrequency();
  _appData.device_processor_type = device.processorType();
  _appData.game_key = c ? c->gameBnId : std::string();
  _appData.game_version = device.app.version;
  ABTestingManager* ab = root ? root->abTestingManager() : nullptr;
  _appData.game_ab_testing = ab ? ab->GetPlayerSample() : std::string();
  _appData.sdk_version = BNConfig::VERSION;
}

void AnalyticsManager::OnStart() {
  BuildAppData();
  // Sessions a previous run could not deliver go first; each is stored once by its key.
  for (const SessionStore::Entry& e : SessionStore::Load())
    if (!_appData.session || e.key != _appData.session->key) PostStored(e.key, e.body);
  // A session may already be open if an ad event reached GetSession first; it is then kept rather
  // than replaced.
  SessionStart();
  _onStart = true;
}

void AnalyticsManager::OnUpdate() {
  engine::World* w = world();
  if (!w) return;
  // Unscaled, because AdsManager sets the time scale to 0 during full-screen ads and their frames
  // would otherwise add no time.
  double dt = w->unscaledDeltaTime();
  // The first TIME_LOAD_NB frames count as loading and stay out of the frame rates, so slow frames
  // at startup do not pull them down.
  if (_timeNb < TIME_LOAD_NB) {
    _timeLoad += dt;
    ++_timeNb;
    return;
  }
  BNManager* root = bnManager();
  AdsManager* ads = root ? root->adsManager() : nullptr;
  if (ads && ads->IsInterstitialOrRewardedVisible()) {
    _fpsAdsTime += dt;
    ++_fpsAdsNb;
  } else {
    _fpsNoAdsTime += dt;
    ++_fpsNoAdsNb;
  }
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!_onStart) return;
  if (paused)
    SessionEnd();
  else
    SessionStart();
}

void AnalyticsManager::OnApplicationQuit() {
  isQuitting = true;
  SessionEnd();
}

// ---- session ----

AnalyticsManager::SessionData::SessionData() = default;

AnalyticsManager::SessionData& AnalyticsManager::GetSession() {
  if (!_appData.session) {
    _appData.session.emplace();
    _sessionPlaytime = GameClock();
    SessionData& s = *_appData.session;
    const auto& app = engine::Sdk::Get().device.app;
    s.key = CreateGUIDV4();
    s.bundleID = app.bundleIdentifier;
    s.mmp = GetMMP();
    s.mediation = "APPLOVIN";
    s.installerName = app.installerName;
  }
  BNManager* root = bnManager();
  MmpManager* mmp = root ? root->mmpManager() : nullptr;
  // Copied at every call, not just at creation, so data that arrives during the session is picked
  // up; SessionEnd gets the latest this way.
  if (mmp && mmp->tenjinManager) _appData.session->tenjin = mmp->tenjinManager->tenjinData;
  return *_appData.session;
}

void AnalyticsManager::SessionStart() {
  if (_appData.session) return;
  GetSession();
  DebugSession();
}

void AnalyticsManager::SessionEnd() {
  // A quit that follows a pause finds no session open and sends nothing twice.
  if (!_appData.session) return;
  SessionData& s = GetSession();
  BNManager* root = bnManager();
  AdsManager* ads = root ? root->adsManager() : nullptr;
  _appData.device_advertising_id = RequestManager::GetAdvertisingId();
  s.is_first = root && root->IsFirstTimeAppLaunched();
  s.is_consent_flow_shown = ads && ads->isConsentFlowShown;
  s.consent_flow_status = ads ? ads->consentFlowStatus : 0;
  // Playtime is in milliseconds, while the three times below it are whole seconds: 4.2 s reads
  // 4200 here and 4 there.
  s.playtime = GetPlaytime(_sessionPlaytime);
  s.time_load = roundEven(_timeLoad);
  s.time_ads = roundEven(_fpsAdsTime);
  s.time_no_ads = roundEven(_fpsNoAdsTime);
  s.fps = GetFps();
  s.fps_ads = GetFpsAds();
  s.fps_no_ads = GetFpsNoAds();
  s.app_tracking_status = "";
  s.push_notif_status = "";  // no notification status on this platform
  // A last game still running gets the time played so far; one whose playtime is already set keeps
  // it.
  if (!s.games.empty() && s.games.back().playtime == 0) s.games.back().playtime = GetPlaytime(_gamePlaytime);
  // Kept before it is sent: the post may fail or be cut short at quit.
  std::string body = GetAppJson();
  SessionStore::Put(s.key, body);
  PostStored(s.key, body);
  DebugSession();
  // _gameD is an index into this session's games, so it goes with them; left set, the next
  // OnGameStarted would index an empty list.
  _appData.session.reset();
  _gameD.reset();
}

void AnalyticsManager::PostStored(const std::string& key, const std::string& body) {
  BNManager* root = bnManager();
  engine::World* w = root ? root->world() : nullptr;
  if (!w) return;
  // The callback holds a copy of the key, not a pointer to the session, which SessionEnd resets
  // without waiting for the reply.
  RequestManager::SendPostReply(*w, GetUrlEmpty("session"), body, [key](const engine::HttpCall& call) {
    int status = call.status();
    // No answer or a 503 leaves the stored copy in place. A 200 removes it silently; a 404 is
    // logged and removed too, so that a refused body is not sent again at each start.
    if (call.networkError() || status >= 500 || status < 200) return;  // kept for the next start
    if (status >= 400)
      engine::Log::Warning("[Quillkit] the backend refused an analytics session (HTTP status " +
                           std::to_string(status) + "); it is dropped");
    SessionStore::Remove(key);
  });
}

void AnalyticsManager::OnGameStarted(int level) {
  ++gamesStarted;
  SessionData& s = GetSession();
  // A game left without a finish gets its playtime here, before _gamePlaytime moves to the new
  // start.
  if (_gameD) s.games[*_gameD].playtime = GetPlaytime(_gamePlaytime);
  GameData g;
  g.level = level;
  _gamePlaytime = GameClock();
  s.games.push_back(g);
  // An index stays valid when push_back moves the list's storage; a pointer to the game would not.
  _gameD = s.games.size() - 1;
  ++s.nb_start;
  DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, float score) {
  // A finish counts just for a game started in this session; one cut off by a pause has lost its
  // index and is ignored.
  if (!_gameD || !_appData.session) return;
  ++gamesFinished;
  SessionData& s = *_appData.session;
  GameData& g = s.games[*_gameD];
  g.score = score;
  g.playtime = GetPlaytime(_gamePlaytime);
  // nb_start is thus the number of games without a result: after 3 starts, 1 win and 1 loss it is
  // 1.
  --s.nb_start;
  if (win) {
    g.status = "WIN";
    ++s.nb_win;
  } else {
    g.status = "LOSE";
    ++s.nb_lose;
  }
  _gameD.reset();
  DebugSession();
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) {
  SessionData& s = GetSession();
  bool found = false;
  // The same name adds to its entry, so two banner clicks give one entry with count 2. The list
  // keeps the order in which the names first came.
  for (auto& [name, count] : s.events) {
    if (name == key) {
      count += amount;
      found = true;
      break;
    }
  }
  if (!found) s.events.emplace_back(key, amount);
  DebugSession();
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
  // Keys 0 to 15 are accepted; any other is dropped without a message.
  if (key < 0 || key > 15) return;
  AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::BannerClick() {
  // The member counter is not reset when a session ends, while the event belongs to the current
  // session; the five methods below work the same way.
  ++bannerClicks;
  AddEvent("banner_click", 1);
}
void AnalyticsManager::BannerShow() {
  ++bannerShows;
  AddEvent("banner_show", 1);
}
void AnalyticsManager::InterstitialShow() {
  ++interstitialShows;
  AddEvent("interstitial_show", 1);
}
void AnalyticsManager::InterstitialClick() {
  ++interstitialClicks;
  AddEvent("interstitial_click", 1);
}
void AnalyticsManager::RewardedShow() {
  ++rewardedShows;
  AddEvent("rewarded_show", 1);
}
void AnalyticsManager::RewardedClick() {
  ++rewardedClicks;
  AddEvent("rewarded_click", 1);
}

void AnalyticsManager::AddAdData(AdKind kind, const AdData& data) {
  ++adDataCount;
  SessionData& s = GetSession();
  switch (kind) {
    case AdKind::Banner:
      s.ads_banner.push_back(data);
      break;
    case AdKind::Interstitial:
      s.ads_interstitial.push_back(data);
      break;
    case AdKind::Rewarded:
      s.ads_rewarded.push_back(data);
      break;
  }
}

// ---- figures ----

std::string AnalyticsManager::GetUrlEmpty(const std::string& action) {
  return RequestManager::GetUrlEmptyStatic("analytics/" + action, false);
}

std::string AnalyticsManager::GetMMP() {
  const BNConfig* c = BaseManager::servicesConfig();
  if (!c) return "";
  // Adjust wins when both are configured.
  if (c->MmpAdjust) return "ADJUST";
  if (c->MmpTenjin) return "TENJIN";
  return "";
}

int64_t AnalyticsManager::GetPlaytime(double t) const {
  // Milliseconds, truncated; the clock's sum of frame steps is rounded to the microsecond
  // first so that 4.2 s of frames reads 4200 ms rather than 4199.
  double ms = std::nearbyint((GameClock() - t) * 1e6) / 1e3;
  return static_cast<int64_t>(ms);
}

// The overall rate comes from the summed frames and times, not from averaging the two rates below:
// 600 frames in 10 s and 30 in 1 s give 630 / 11, so 57, not 45.
int AnalyticsManager::GetFps() const { return fpsOf(_fpsNoAdsNb + _fpsAdsNb, _fpsNoAdsTime + _fpsAdsTime); }
int AnalyticsManager::GetFpsNoAds() const { return fpsOf(_fpsNoAdsNb, _fpsNoAdsTime); }
int AnalyticsManager::GetFpsAds() const { return fpsOf(_fpsAdsNb, _fpsAdsTime); }

std::string AnalyticsManager::CreateGUIDV4() {
  // Session keys must differ from install to install, so they come from the system's entropy,
  // not from the world's seeded generator.
  static std::mt19937_64 gen{[] {
    // Two draws fill the 64-bit seed, as one gives 32 bits. The generator is static, so it is
    // seeded once per run.
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
  }()};
  uint64_t hi = gen(), lo = gen();
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
  static const char* const hex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 32; ++i) {
    // Hyphens before digits 8, 12, 16 and 20 give groups of 8-4-4-4-12: 32 digits and 4 hyphens,
    // the 36 characters reserved.
    if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
    uint64_t word = i < 16 ? hi : lo;
    // Digits come from the highest four bits down: i = 0 shifts by 60, i = 15 by 0, and i = 16
    // starts over at 60 in lo.
    int shift = 60 - 4 * (i % 16);
    out += hex[(word >> shift) & 15];
  }
  return out;
}

void AnalyticsManager::DebugSession() const {
  if (SHOW_DEBUG) engine::Log::Info("DebugSession " + GetSessionJson());
}

}  // namespace Brannoc::Quillkit
