#pragma once
// AdsManager: interstitials between levels (with a minimum spacing in real time), rewarded ads
// on request, and a banner. While a full-screen ad is visible the game clock is frozen (time
// scale 0, restored to its previous value afterwards) and the music paused. With no ad unit
// configured, nothing starts: every show request answers at once that no ad is shown
// (interstitial continuation invoked at once, rewarded continuation with false).
// An ad that fails to display (the SDK's display-failed callback) never leaves the caller
// waiting: the music resumes, the cover image goes, and the continuation runs at once (the
// rewarded one with false); a new ad is loaded.
// The delayed calls (reloads 2 s after a failed load, an interstitial shown `delai` seconds
// after it was asked for) count real seconds, like the spacing: a frozen game clock never
// holds them up.
#include <functional>
#include <map>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class AdsManager : public BaseManager {
 public:
  // Web address of the privacy policy and the ad SDK key: configuration values, read from the
  // environment (DEADLINE_DATA_PRIVACY_URL, DEADLINE_ADS_SDK_KEY) so no secret is built in.
  static std::string DATA_PRIVACY_URL();
  static std::string SDK_KEY();

  engine::Ref<engine::GameObject> iInterstitial;
  engine::Ref<engine::GameObject> iLoader;
  engine::Ref<engine::GameObject> iBanner;

  bool rewardedVisible = false;
  bool interstitialVisible = false;
  std::function<void(bool)> aRewarded;
  std::function<void()> aInterstitial;
  float delayInterstitialOverride = -1;
  bool isConsentFlowShown = false;
  int consentFlowStatus = 0;

  // Time left before the next interstitial may be shown; it is not set from outside (the
  // setter does nothing).
  float delayInterstitial() const { return _delayInterstitial; }
  void set_delayInterstitial(float) {}

  bool ShowInterstitial(std::function<void()> action = nullptr, float delai = -1, bool force = false);
  // `reward`: what watching earns, in a few words the ad's screen shows ("Skip this level").
  bool ShowRewarded(std::function<void(bool)> action, const std::string& reward = "");
  bool IsRewardBasedVideo();
  bool IsInterstitial(bool force = false);
  bool IsInterstitialOrRewardedVisible() const { return rewardedVisible || interstitialVisible; }
  void HideBanner(bool hide);
  void DisplayGDPR();
  void InitConsent();
  void InitConsentAndAds();
  float GetInterstitialDelay();
  void LoadInterstitial();
  void LoadRewardedAd();
  void TimeScaleOff();
  void TimeScaleOn();
  std::string GetAppTrackingStatus() const { return ""; }
  std::string GetInterstitialKey() const;
  std::string GetRewardedKey() const;
  std::string GetBannerKey() const;
  // The bidding network's identifiers (the Android fields of the configuration); the network
  // itself is not started on this platform.
  std::string GetAmazonAppID() const;
  std::string GetAmazonInterstitialKey() const;
  std::string GetAmazonRewardedKey() const;
  std::string GetAmazonBannerKey() const;
  void InitAmazon() {}
  void RequestAmazonBanner() {}
  // The SDK's configuration record received at initialisation (empty before).
  const engine::AdSdkConfiguration& sdkConfiguration() const { return _sdkConfiguration; }
  // The accumulated revenues too small to report yet (format + network + country -> dollars).
  const std::map<std::string, double>& smallRevenues() const { return _revenues; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void StartSdk();
  void OnSdkInitialized(const engine::AdSdkConfiguration& configuration);
  void SetupBanner();
  void SetupInterstitial();
  void SetupRewarded();
  void ReportRevenue(const std::string& adUnitId, const std::string& format, const std::string& network,
                     const std::string& networkPlacement, const std::string& placement, const std::string& creativeId,
                     double revenue);

  bool _finishRewarded = false;
  float _delayInterstitial = 0;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _bannerHide = true;
  bool _hasDataPrivacy = false;
  bool _canDisplayInterstitial = false;
  bool _sdkStarted = false;
  engine::AdSdkConfiguration _sdkConfiguration;
  float _onDisplayTimeScale = 1;
  std::map<std::string, double> _revenues;
};

}  // namespace Brannoc::Quillkit
