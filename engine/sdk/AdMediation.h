#pragma once
// AdMediation: the simulated ad mediation service (Sdk::Get().ads).
//
// Start-up: SetSdkKey, SetUserId, SetVerboseLogging, then Initialize(); onInitialized arrives on
// the next frame with the configured country code and consent-dialog state, after which ads
// can load. Initialize again re-raises onInitialized on a later frame. Consent flags
// (SetHasUserConsent, SetIsAgeRestrictedUser) are recorded and readable back.
//
// Full-screen formats: `interstitial` and `rewarded` (FullscreenAds.h documents loading,
// showing and their callbacks). Only one full-screen ad is on screen at a time;
// IsShowingFullscreenAd() and FullscreenAdSecondsRemaining() tell the window overlay what to
// draw. CloseAd() is the player's close button (an early close: no reward); ClickAd() taps the
// ad on screen (onClicked on the next frame).
//
// Banner: CreateBanner(id, position, placement) starts loading it (latency, fill rate; a failed
// load raises onBannerLoadFailed and retries after kBannerRetrySeconds); onBannerLoaded follows.
// ShowBanner/HideBanner toggle it. Every impression (a loaded banner on screen, and every
// refresh after kBannerRefreshSeconds on screen) raises onBannerRevenuePaid. ClickBanner taps
// it. Banner calls for an id that was never created are logged and ignored.
//
// onAnyRevenuePaid is raised for every paid impression of any format, after the format's own
// revenue callback (the attribution service subscribes to it).
//
// With verbose logging on, each delivered callback is also written as an info log line
// ("ads: onInterstitialLoaded inter-1"). Secrets (the SDK key) are masked in the journal.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/FullscreenAds.h"
#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

class AdMediation {
 public:
  static constexpr double kBannerRefreshSeconds = 30;
  static constexpr double kBannerRetrySeconds = 10;

  explicit AdMediation(SdkContext& ctx);

  void SetSdkKey(const std::string& key);
  void SetUserId(const std::string& userId);
  void SetVerboseLogging(bool on);
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  Event<const AdSdkConfiguration&> onInitialized;

  void SetHasUserConsent(bool consent);
  void SetIsAgeRestrictedUser(bool restricted);
  bool hasUserConsent() const { return hasUserConsent_; }
  bool isAgeRestrictedUser() const { return ageRestricted_; }
  const std::string& userId() const { return userId_; }
  bool verboseLogging() const { return verbose_; }

  // ---- banner ----
  void CreateBanner(const std::string& adUnitId, BannerPosition position, const std::string& placement);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  bool IsBannerShowing(const std::string& adUnitId) const;
  bool ClickBanner(const std::string& adUnitId);
  Event<const std::string&, const AdInfo&> onBannerLoaded;
  Event<const std::string&, const AdError&> onBannerLoadFailed;
  Event<const std::string&, const AdInfo&> onBannerClicked;
  Event<const std::string&, const AdInfo&> onBannerRevenuePaid;

  // ---- full-screen formats ----
  FullscreenAds interstitial;
  FullscreenAds rewarded;

  Event<const AdInfo&> onAnyRevenuePaid;

  // ---- the simulated screen and player ----
  bool IsShowingFullscreenAd() const { return showing_.active; }
  // Real seconds until the ad on screen closes by itself (0 when none).
  float FullscreenAdSecondsRemaining() const;
  // "INTER" or "REWARDED" while one is on screen, else "".
  std::string ShowingAdFormat() const;
  // What the rewarded ad on screen earns, in the words its Show was given ("" when none was
  // given, or no rewarded ad is on screen).
  std::string ShowingAdRewardText() const;
  // Closes the full-screen ad now (no reward); false when none is on screen.
  bool CloseAd();
  // Taps the full-screen ad on screen; false when none is displayed.
  bool ClickAd();

  // The mediation debugger: a developer screen over the game (the window draws it, see
  // engine/app/ServiceOverlays.h) until CloseDebugger.
  void ShowDebugger();
  bool IsDebuggerShowing() const { return debugger_; }
  void CloseDebugger();
  // What the debugger reports: whether some ad unit of `format` is ready to show, and whether
  // some banner is on screen.
  bool AnyAdUnitReady(const FullscreenAds& format) const;
  bool AnyBannerShowing() const;

  SdkJournal& journal() { return journal_; }
  const SdkJournal& journal() const { return journal_; }

 private:
  friend class FullscreenAds;
  struct Banner {
    BannerPosition position = BannerPosition::BottomCenter;
    std::string placement;
    bool shown = false;
    bool loaded = false;
    bool loading = false;
    AdInfo info;
    uint64_t refreshGeneration = 0;
  };
  struct Showing {
    bool active = false;
    FullscreenAds* format = nullptr;
    std::string adUnitId;
    AdInfo info;
    std::string rewardText;
    bool displayed = false;
    bool closeRequested = false;
    double closesAt = 0;
    uint64_t generation = 0;
  };

  SdkContext& ctx() { return ctx_; }
  AdInfo MakeInfo(const std::string& adUnitId, const char* format);
  // Journals a delivered callback (and logs it when verbose).
  void Delivered(const std::string& name, SdkArgs args);
  void BeginShow(FullscreenAds& format, const std::string& adUnitId, const AdInfo& info, const std::string& rewardText);
  void Displayed(uint64_t generation);
  void Finish(uint64_t generation, bool watched);
  void PayRevenue(const AdInfo& info, Event<const std::string&, const AdInfo&>& formatEvent, const std::string& name);
  void LoadBanner(const std::string& adUnitId);
  void BannerImpression(const std::string& adUnitId);
  void ScheduleBannerRefresh(const std::string& adUnitId);

  SdkContext& ctx_;
  SdkJournal journal_;
  std::string sdkKey_, userId_;
  bool verbose_ = false;
  bool initialized_ = false;
  bool hasUserConsent_ = false;
  bool ageRestricted_ = false;
  bool debugger_ = false;
  std::map<std::string, Banner> banners_;
  Showing showing_;
  uint64_t showGeneration_ = 0;
  int creativeCounter_ = 0;
};

}  // namespace engine
