/*
 * Starts the configured attribution services and passes events and consent on to them. MmpManager
 * fixes its list of back ends at creation from the configuration flags and the references set on
 * it; Init then activates and starts each in turn before raising OnMmpsInit. The Adjust back end
 * overrides only Init, so events and consent reach the inherited empty methods. The Tenjin back
 * end acts on them once its SDK instance exists, which the _tenjin flag records.
 */
#include "game/services/MmpManager.h"

#include <algorithm>
#include <cctype>

#include "engine/sdk/Sdk.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/RequestManager.h"
#include "game/services/Secrets.h"

namespace Brannoc::Quillkit {

void MmpManager::OnCreate() {
  BaseManager::OnCreate();
  BNManager* root = bnManager();
  auto* config = root ? root->bnConfig.get() : nullptr;
  // A back end joins the list only when its flag is on and its reference is set; with no
  // configuration the list stays empty and Init merely raises the event.
  if (config && config->MmpAdjust && adjustManager) _mmps.emplace_back(adjustManager.get());
  if (config && config->MmpTenjin && tenjinManager) _mmps.emplace_back(tenjinManager.get());
}

void MmpManager::Init() {
  if (_initialized) return;  // the back ends start once, and OnMmpsInit is raised once
  // Set before the loop, so a call that comes back here while a back end is starting returns at
  // once.
  _initialized = true;
  for (auto& m : _mmps) {
    if (!m) continue;
    m->gameObject()->SetActive(true);
    m->Init();
  }
  OnMmpsInit.Raise();
}

void MmpManager::SendEvent(const std::string& eventName) {
  for (auto& m : _mmps)
    if (m) m->SendEvent(eventName);
}

void MmpManager::SetConsent(bool consent) {
  for (auto& m : _mmps)
    if (m) m->SetConsent(consent);
}

void AdjustManager::Init() {
  BNManager* root = bnManager();
  std::string token = root && root->bnConfig ? root->bnConfig->MmpAdjustAppToken : "";
  // Without a token this back end stays unstarted, but MmpManager goes on with the next one and
  // still raises OnMmpsInit.
  if (token.empty()) {
    engine::Log::Warning("[ADJUST] you active adjust but you forget the AppToken");
    return;
  }
  engine::AttributionAConfig config;
  config.appToken = token;
  config.environment = "production";
  config.allowSuppressLogLevel = true;
  auto& sdk = engine::Sdk::Get().attributionA;
  sdk.SetLogLevel(engine::AttributionLogLevel::Suppress);
  sdk.Start(config);
}

std::string TenjinManager::API_KEY() { return Secrets::Get("DEADLINE_ATTRIBUTION_API_KEY"); }

void TenjinManager::Init() {
  if (_tenjin) return;
  auto& sdk = engine::Sdk::Get().attributionB;
  // A refused key leaves _tenjin false, so a later Init tries again; once it is true, further
  // calls return at the top.
  if (!sdk.GetInstance(API_KEY())) return;
  _tenjin = true;
  // The customer id is set before connecting, so it is already known when the session opens.
  sdk.SetCustomerUserId(RequestManager::GetDeviceKey());
  sdk.Connect();
  sdk.RequestDeferredDeepLink([this](const std::map<std::string, std::string>& d) { DeferredDeeplinkCallback(d); },
                              this);
  sdk.SubscribeToAdRevenue();
}

// Resuming gives a start that failed earlier another try; after a successful one it does nothing.
void TenjinManager::OnApplicationPause(bool paused) {
  if (!paused) Init();
}

void TenjinManager::SendEvent(const std::string& eventName) {
  if (_tenjin) engine::Sdk::Get().attributionB.SendEvent(eventName);
}

void TenjinManager::SetConsent(bool consent) {
  if (!_tenjin) return;
  if (consent)
    engine::Sdk::Get().attributionB.OptIn();
  else
    engine::Sdk::Get().attributionB.OptOut();
}

// Sorts the interstitial count into bands 0 to 7; for example 7 falls in 5 to 9 and gives 2, and
// 50 or more gives 7.
int TenjinManager::GetInters() {
  int n = servicesData() ? servicesData()->GetInterstitialsNb() : 0;
  if (n <= 0) return 0;
  if (n <= 4) return 1;
  if (n <= 9) return 2;
  if (n <= 14) return 3;
  if (n <= 19) return 4;
  if (n <= 24) return 5;
  if (n <= 49) return 6;
  return 7;
}

// The bands are multiples of 8 up to 56, while GetInters stays below 8, so a sum of the two keeps
// both readable: 3 rewarded ads give 24, 7 interstitials give 2, and 26 splits back into 24 and 2.
int TenjinManager::GetRewards() {
  int m = servicesData() ? servicesData()->GetRewardedsNb() : 0;
  if (m <= 0) return 0;
  if (m == 1) return 8;
  if (m == 2) return 16;
  if (m <= 4) return 24;
  if (m <= 9) return 32;
  if (m <= 14) return 40;
  if (m <= 19) return 48;
  return 56;
}

// A key absent from the data leaves its field as it was, so a second callback with fewer keys
// keeps the earlier values.
void TenjinManager::DeferredDeeplinkCallback(const std::map<std::string, std::string>& data) {
  tenjinData.is_init = true;
  auto copy = [&](const char* key, std::string& into) {
    auto it = data.find(key);
    if (it != data.end()) into = it->second;
  };
  copy("advertising_id", tenjinData.advertising_id);
  copy("ad_network", tenjinData.ad_network);
  copy("campaign_id", tenjinData.campaign_id);
  copy("campaign_name", tenjinData.campaign_name);
  copy("site_id", tenjinData.site_id);
  copy("referrer", tenjinData.referrer);
  copy("deferred_deeplink_url", tenjinData.deferred_deeplink_url);
  auto flag = [&](const char* key, bool& into) {
    auto it = data.find(key);
    if (it == data.end()) return;
    std::string v = it->second;
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char may hold. \"True\" and \"TRUE\" count as true; other text, \"1\" included, gives false.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    into = v == "true";
  };
  flag("clicked_tenjin_link", tenjinData.clicked_tenjin_link);
  flag("is_first_session", tenjinData.is_first_session);
}

}  // namespace Brannoc::Quillkit
