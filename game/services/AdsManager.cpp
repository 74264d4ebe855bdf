/*
 * Starts the ad SDK when at least one ad unit has a key, and sets up each format once the SDK
 * reports that it is initialised. A show request keeps the caller's continuation in a member and
 * pauses the music; the SDK's callbacks then freeze and restore the game clock, load the next ad
 * and run the continuation. The same callbacks feed the analytics session and add up small
 * payments until they are large enough to log. Without a configuration the keys are empty and the
 * formats stay off.
 */
#include "game/services/AdsManager.h"

#include <utility>

#include "engine/sdk/Sdk.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/GdprManager.h"
#include "game/services/MmpManager.h"
#include "game/services/RateManager.h"
#include "game/services/Secrets.h"
#include "game/services/SoundManager.h"

namespace Brannoc::Quillkit {

using engine::Log;

namespace {
BNManager* root() { return BNManager::instance.get(); }
AnalyticsManager* analytics() { return root() ? root()->analyticsManager() : nullptr; }
SoundManager* sound() { return root() ? root()->soundManager.get() : nullptr; }
engine::AdMediation& sdk() { return engine::Sdk::Get().ads; }

AnalyticsManager::AdData adData(const engine::AdInfo& info, const std::string& country) {
  AnalyticsManager::AdData d;
  d.revenue = static_cast<float>(info.revenue);
  d.country_code = country;
  d.network_name = info.networkName;
  d.ad_unit_id = info.adUnitId;
  d.network_placement = info.networkPlacement;
  d.placement = info.placement;
  d.creative_id = info.creativeId;
  return d;
}
}  // namespace

std::string AdsManager::DATA_PRIVACY_URL() {
  std::string url = Secrets::Get("DEADLINE_DATA_PRIVACY_URL");
  return url.empty() ? "https://www.example.com/privacy" : url;
}
std::string AdsManager::SDK_KEY() { return Secrets::Get("DEADLINE_ADS_SDK_KEY"); }

std::string AdsManager::GetInterstitialKey() const {
  return servicesConfig() ? servicesConfig()->AndroidInterstitial : "";
}
std::string AdsManager::GetRewardedKey() const { return servicesConfig() ? servicesConfig()->AndroidRewarded : ""; }
std::string AdsManager::GetBannerKey() const { return servicesConfig() ? servicesConfig()->AndroidBanner : ""; }
std::string AdsManager::GetAmazonAppID() const { return servicesConfig() ? servicesConfig()->AmazonAndroidAppID : ""; }
std::string AdsManager::GetAmazonInterstitialKey() const {
  return servicesConfig() ? servicesConfig()->AmazonAndroidInterstitial : "";
}
std::string AdsManager::GetAmazonRewardedKey() const {
  return servicesConfig() ? servicesConfig()->AmazonAndroidRewarded : "";
}
std::string AdsManager::GetAmazonBannerKey() const {
  return servicesConfig() ? servicesConfig()->AmazonAndroidBanner : "";
}

void AdsManager::OnCreate() {
  BaseManager::OnCreate();
  if (iBanner) iBanner->SetActive(false);
  if (iInterstitial) iInterstitial->SetActive(false);
  // One key is enough to start the SDK; each setup method then checks its own key, so a game with
  // just a banner gets no full-screen ads.
  if (!GetInterstitialKey().empty() || !GetRewardedKey().empty() || !GetBannerKey().empty()) {
    if (root() && root()->mmpManager()) root()->mmpManager()->Init();
    StartSdk();
  } else {
    BNConfig::LogWarning("[Ads] not init");
  }
}

void AdsManager::StartSdk() {
  _sdkStarted = true;
  // The listener goes in before Initialize, so the callback cannot be missed even if it comes at
  // once.
  sdk().onInitialized.Add([this](const engine::AdSdkConfiguration& c) { OnSdkInitialized(c); }, this);
  sdk().SetSdkKey(SDK_KEY());
  sdk().SetUserId(servicesConfig() ? servicesConfig()->deviceKey() : "");
  sdk().SetVerboseLogging(servicesConfig() && (servicesConfig()->activeLogs & ApplovinMax));
  sdk().Initialize();
}

void AdsManager::OnSdkInitialized(const engine::AdSdkConfiguration& configuration) {
  _sdkConfiguration = configuration;
  if (configuration.consentDialogState == 1) _hasDataPrivacy = true;
  // Consent goes first, as the setups create and load ads at once. The held-back amounts are also
  // read before the setups add their revenue listeners: ReportRevenue stores the whole map after
  // each payment and would otherwise overwrite them.
  InitConsent();
  _revenues = servicesData() ? servicesData()->GetAshvaleRevenue() : std::map<std::string, double>{};
  SetupBanner();
  SetupInterstitial();
  SetupRewarded();
}

void AdsManager::InitConsent() {
  sdk().SetHasUserConsent(servicesData() ? servicesData()->GetGdprAds() : true);
  sdk().SetIsAgeRestrictedUser(false);
}

void AdsManager::InitConsentAndAds() { InitConsent(); }

void AdsManager::SetupBanner() {
  std::string id = GetBannerKey();
  if (id.empty()) return;
  _isEnableBanner = true;
  sdk().CreateBanner(id, engine::BannerPosition::BottomCenter, "MY_BANNER_PLACEMENT");
  sdk().onBannerClicked.Add(
      [](const std::string&, const engine::AdInfo&) {
        if (analytics()) analytics()->BannerClick();
      },
      this);
  sdk().onBannerLoaded.Add(
      [](const std::string&, const engine::AdInfo&) {
        if (analytics()) analytics()->BannerShow();
      },
      this);
  sdk().onBannerRevenuePaid.Add(
      [this](const std::string&, const engine::AdInfo& info) {
        if (analytics())
          analytics()->AddAdData(AnalyticsManager::AdKind::Banner, adData(info, _sdkConfiguration.countryCode));
        ReportRevenue(info.adUnitId, info.adFormat, info.networkName, info.networkPlacement, info.placement,
                      info.creativeId, info.revenue);
      },
      this);
  if (servicesConfig() && servicesConfig()->BannerDisplayOnInit) HideBanner(false);
}

void AdsManager::SetupInterstitial() {
  std::string id = GetInterstitialKey();
  if (id.empty()) return;
  _isEnableInterstitial = true;
  _delayInterstitial = GetInterstitialDelay();
  auto& f = sdk().interstitial;
  // Each failed load asks again 2 s later, without a limit, so with no network the requests go on
  // until a load succeeds.
  f.onLoadFailed.Add(
      [this](const std::string&, const engine::AdError&) {
        Invoke(
            2, [this] { LoadInterstitial(); }, true);
      },
      this);
  // The ad never came on screen: undo what ShowInterstitial did and let the caller go on.
  f.onDisplayFailed.Add(
      [this](const std::string&, const engine::AdError& e, const engine::AdInfo&) {
        // The clock is left alone, since onDisplayed is what freezes it. The spacing is not
        // restarted either, so a failed ad does not make the next request wait.
        Log::Warning(engine::Str("[Ads] interstitial failed to display (", e.code, "); continuing"));
        LoadInterstitial();
        if (sound()) sound()->UnPauseMusic();
        if (iInterstitial) iInterstitial->SetActive(false);
        // The member is emptied before the call, so a continuation that asks for another
        // interstitial can store its own without having it wiped.
        if (auto a = std::exchange(aInterstitial, nullptr)) a();
      },
      this);
  f.onDisplayed.Add(
      [this](const std::string&, const engine::AdInfo&) {
        interstitialVisible = true;
        TimeScaleOff();
        if (analytics()) analytics()->InterstitialShow();
        if (servicesData()) servicesData()->IncrementInterstitialsNb();
      },
      this);
  f.onHidden.Add(
      [this](const std::string&, const engine::AdInfo&) {
        interstitialVisible = false;
        TimeScaleOn();
        LoadInterstitial();
        if (sound()) sound()->UnPauseMusic();
        if (iInterstitial) iInterstitial->SetActive(false);
        if (aInterstitial) {
          // A copy is called because the continuation may itself call ShowInterstitial, which
          // assigns aInterstitial; replacing a std::function while it runs would destroy the
          // callable being executed.
          auto a = aInterstitial;
          a();
        }
        // The spacing counts from the moment the ad closes: with an interval of 20 s, an ad closed
        // at 100 s holds back the next unforced one until 120 s.
        _delayInterstitial = GetInterstitialDelay();
      },
      this);
  f.onClicked.Add(
      [](const std::string&, const engine::AdInfo&) {
        if (analytics()) analytics()->InterstitialClick();
      },
      this);
  f.onRevenuePaid.Add(
      [this](const std::string&, const engine::AdInfo& info) {
        if (analytics())
          analytics()->AddAdData(AnalyticsManager::AdKind::Interstitial, adData(info, _sdkConfiguration.countryCode));
        ReportRevenue(info.adUnitId, info.adFormat, info.networkName, info.networkPlacement, info.placement,
                      info.creativeId, info.revenue);
      },
      this);
  // The first load comes after the listeners are added, so even its failure leads to a retry.
  LoadInterstitial();
}

void AdsManager::SetupRewarded() {
  std::string id = GetRewardedKey();
  if (id.empty()) return;
  _isEnableRewarded = true;
  auto& f = sdk().rewarded;
  // Earning the reward just sets a flag; the caller gets the answer when the ad closes, in
  // onHidden.
  f.onRewardReceived.Add(
      [this](const std::string&, const engine::AdReward&, const engine::AdInfo&) { _finishRewarded = true; }, this);
  f.onHidden.Add(
      [this](const std::string&, const engine::AdInfo&) {
        rewardedVisible = false;
        TimeScaleOn();
        LoadRewardedAd();
        if (sound()) sound()->UnPauseMusic();
        if (aRewarded) {
          auto a = aRewarded;
          a(_finishRewarded);
        }
      },
      this);
  f.onLoadFailed.Add(
      [this](const std::string&, const engine::AdError&) {
        Invoke(
            2, [this] { LoadRewardedAd(); }, true);
      },
      this);
  // The ad never came on screen: the caller hears that no reward was earned.
  f.onDisplayFailed.Add(
      [this](const std::string&, const engine::AdError& e, const engine::AdInfo&) {
        Log::Warning(engine::Str("[Ads] rewarded ad failed to display (", e.code, "); no reward"));
        LoadRewardedAd();
        if (sound()) sound()->UnPauseMusic();
        if (auto a = std::exchange(aRewarded, nullptr)) a(false);
      },
      this);
  f.onDisplayed.Add(
      [this](const std::string&, const engine::AdInfo&) {
        rewardedVisible = true;
        TimeScaleOff();
        if (analytics()) analytics()->RewardedShow();
        if (servicesData()) servicesData()->IncrementRewardedsNb();
      },
      this);
  f.onClicked.Add(
      [](const std::string&, const engine::AdInfo&) {
        if (analytics()) analytics()->RewardedClick();
      },
      this);
  f.onRevenuePaid.Add(
      [this](const std::string&, const engine::AdInfo& info) {
        if (analytics())
          analytics()->AddAdData(AnalyticsManager::AdKind::Rewarded, adData(info, _sdkConfiguration.countryCode));
        ReportRevenue(info.adUnitId, info.adFormat, info.networkName, info.networkPlacement, info.placement,
                      info.creativeId, info.revenue);
      },
      this);
  LoadRewardedAd();
}

float AdsManager::GetInterstitialDelay() {
  // An override of 0 or more wins over the configuration, so 0 turns the spacing off; the default
  // of -1 leaves the configured interval in force.
  if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
  return servicesConfig() ? servicesConfig()->InterstitialInterval : 20.0f;
}

void AdsManager::LoadInterstitial() {
  if (_isEnableInterstitial) sdk().interstitial.Load(GetInterstitialKey());
}
void AdsManager::LoadRewardedAd() {
  if (_isEnableRewarded) sdk().rewarded.Load(GetRewardedKey());
}

void AdsManager::TimeScaleOff() {
  // The scale is saved when the ad appears, so a game running at 0.5 returns to 0.5. Calls must
  // alternate with TimeScaleOn: a second one in a row would save 0 and leave the game frozen
  // afterwards.
  _onDisplayTimeScale = engine::Time::timeScale();
  engine::Time::set_timeScale(0);
}
void AdsManager::TimeScaleOn() { engine::Time::set_timeScale(_onDisplayTimeScale); }

void AdsManager::OnUpdate() {
  if (iLoader) iLoader->transform()->Rotate(engine::Vector3::Forward(), -270.0f * engine::Time::deltaTime());
  // Unscaled time keeps the countdown going while the game clock is frozen. The last step can take
  // it below 0, which is why IsInterstitial tests for <= 0.
  if (_delayInterstitial > 0) _delayInterstitial -= engine::Time::unscaledDeltaTime();
}

// force skips just the countdown: a unit without a key, a rate manager that is showing, or an ad
// that is not loaded still gives false.
bool AdsManager::IsInterstitial(bool force) {
  if (!_canDisplayInterstitial) return false;
  if (!_isEnableInterstitial) return false;
  if (!(_delayInterstitial <= 0 || force)) return false;
  if (root() && root()->rateManager() && root()->rateManager()->IsShow()) return false;
  return sdk().interstitial.IsReady(GetInterstitialKey());
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
  if (!IsInterstitial(force)) {
    // The flag starts false and is raised here, so the first request is refused even when forced;
    // later ones depend on the other tests.
    _canDisplayInterstitial = true;
    if (action) action();
    return false;
  }
  // delai picks the presentation: -1 shows the ad at once without the cover image, 0 at once with
  // it, and 1.5 puts the cover up and shows the ad 1.5 s later.
  if (iInterstitial) iInterstitial->SetActive(delai >= 0);
  if (sound()) sound()->PauseMusic();
  aInterstitial = std::move(action);
  std::string id = GetInterstitialKey();
  if (delai > 0)
    Invoke(
        delai, [id] { sdk().interstitial.Show(id); }, true);
  else
    sdk().interstitial.Show(id);
  // True means the ad was asked for; whether it appears is known when onDisplayed or
  // onDisplayFailed comes.
  return true;
}

bool AdsManager::IsRewardBasedVideo() { return _isEnableRewarded && sdk().rewarded.IsReady(GetRewardedKey()); }

bool AdsManager::ShowRewarded(std::function<void(bool)> action, const std::string& reward) {
  aRewarded = std::move(action);
  if (!IsRewardBasedVideo()) {
    if (aRewarded) {
      auto a = aRewarded;
      a(false);
    }
    return false;
  }
  if (sound()) sound()->PauseMusic();
  // Cleared before the ad opens, so a reward from an earlier ad cannot count for this one.
  _finishRewarded = false;
  sdk().rewarded.Show(GetRewardedKey(), "", reward);
  return true;
}

void AdsManager::HideBanner(bool hide) {
  if (!_isEnableBanner) {
    BNConfig::LogWarning("[Ads] not init");
    return;
  }
  _bannerHide = hide;
  if (hide)
    sdk().HideBanner(GetBannerKey());
  else
    sdk().ShowBanner(GetBannerKey());
  if (iBanner) iBanner->SetActive(!hide);
}

void AdsManager::DisplayGDPR() {
  if (!_hasDataPrivacy) {
    engine::Sdk::Get().url.Open(DATA_PRIVACY_URL());
    return;
  }
  // The banner would cover the popup's buttons: it goes while the popup is up.
  const bool hiddenHere = _isEnableBanner && !_bannerHide;
  // A banner that was already hidden stays hidden afterwards, because hiddenHere records whether
  // this call hid it.
  if (hiddenHere) HideBanner(true);
  // The popup may answer after this manager is gone, so the callback holds a reference it can test
  // rather than a bare pointer.
  engine::Ref<AdsManager> self(this);
  auto done = [self, hiddenHere] {
    if (!self) return;
    // Reads the consent again, so a choice saved while the popup was up reaches the SDK.
    self->InitConsent();
    if (hiddenHere) {
      self->HideBanner(true);
      self->HideBanner(false);
    }
  };
  if (GdprManager* gdpr = root() ? root()->gdprManager() : nullptr)
    gdpr->Show(done);
  else
    done();
}

// Amounts under 0.0001 are held back per format, network and country until their sum reaches it.
// Three payments of 0.00004 with the same key give 0.00004 and 0.00008, both stored, then 0.00012,
// which is logged as one event.
void AdsManager::ReportRevenue(const std::string& adUnitId, const std::string& format, const std::string& network,
                               const std::string&, const std::string&, const std::string&, double revenue) {
  std::string key = format + network + _sdkConfiguration.countryCode;
  double value = revenue;
  auto it = _revenues.find(key);
  if (it != _revenues.end()) value += it->second;
  if (value >= 0.0001) {
    // The sum about to be logged leaves the map, or the next payment would count it again.
    if (it != _revenues.end()) _revenues.erase(it);
    engine::Sdk::Get().analytics.LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                            {"ad_source", network},
                                                            {"ad_unit_name", adUnitId},
                                                            {"ad_format", format},
                                                            {"value", value},
                                                            {"currency", "USD"}});
  } else {
    _revenues[key] = value;
  }
  // Handed over after every payment, logged or held back, so the data manager has the open sums
  // that OnSdkInitialized reads back.
  if (servicesData()) servicesData()->SetAshvaleRevenue(_revenues);
}

}  // namespace Brannoc::Quillkit
