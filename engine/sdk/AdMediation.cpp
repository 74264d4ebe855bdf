/*
 * Simulates an ad service: public calls are journalled at once, while their results arrive later
 * from tasks posted on the SdkContext, which journal each callback before raising its event.
 * Full-screen ads share the single showing_ record, which passes from BeginShow through Displayed
 * to Finish. Banners each have a record in banners_ and run their own load, retry and refresh
 * timers. Posted tasks are not withdrawn; the show and refresh tasks carry a generation number and
 * do nothing once it is out of date.
 */
#include "engine/sdk/AdMediation.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

namespace {
const char* const kNetworks[] = {"SimExchange", "SimNetwork", "SimBidding"};
}

// The two format members are declared before ctx_ and journal_, so they receive *this while those
// are still unbuilt and must not use them during construction. The journal's clock keeps a
// reference to the context, which therefore has to outlive this object.
AdMediation::AdMediation(SdkContext& ctx)
    : interstitial(*this, FullscreenAds::Format::Interstitial),
      rewarded(*this, FullscreenAds::Format::Rewarded),
      ctx_(ctx),
      journal_("ads", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

AdInfo AdMediation::MakeInfo(const std::string& adUnitId, const char* format) {
  AdInfo info;
  info.adUnitId = adUnitId;
  info.adFormat = format;
  // A draw of 0.5 gives 1.5, truncated to index 1 (SimNetwork). The min keeps a draw of exactly 1
  // inside the table; the 3 and the 2 must follow the size of kNetworks.
  int network = std::min(2, static_cast<int>(ctx_.Draw01() * 3));
  info.networkName = kNetworks[network];
  std::string lower = format;
  // The unsigned char parameter matters because std::tolower is undefined for negative char
  // values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  info.networkPlacement = Str("sim_", lower, "_", network + 1);
  info.creativeId = Str("creative-", ++creativeCounter_);
  info.revenue = ctx_.config.revenuePerImpression;
  return info;
}

void AdMediation::Delivered(const std::string& name, SdkArgs args) {
  if (verbose_)
    Log::Info("ads: " + name + (args.contains("adUnitId") ? " " + args["adUnitId"].get<std::string>() : ""));
  // Moves args away, so it has to stay after the log line that reads adUnitId from them.
  journal_.Callback(name, std::move(args));
}

// ---------------------------------------------------------------- start-up

void AdMediation::SetSdkKey(const std::string& key) {
  journal_.Call("SetSdkKey", {{"key", MaskSecret(key)}});
  sdkKey_ = key;
}

void AdMediation::SetUserId(const std::string& userId) {
  journal_.Call("SetUserId", {{"userId", userId}});
  userId_ = userId;
}

void AdMediation::SetVerboseLogging(bool on) {
  journal_.Call("SetVerboseLogging", {{"on", on}});
  verbose_ = on;
}

void AdMediation::Initialize() {
  journal_.Call("Initialize");
  // Running without a key is normal for the simulation: an info line, not a warning.
  if (sdkKey_.empty()) Log::Info("ads: Initialize without an SDK key");
  // The flag is set inside the task and before the event, so loads finishing earlier still fail as
  // not initialized, while listeners of onInitialized already see IsInitialized() true. The
  // configuration is read when the task runs, not when Initialize is called.
  ctx_.Post([this] {
    initialized_ = true;
    AdSdkConfiguration c{ctx_.config.countryCode, ctx_.config.consentDialogState};
    Delivered("onInitialized", {{"countryCode", c.countryCode}, {"consentDialogState", c.consentDialogState}});
    onInitialized.Raise(c);
  });
}

void AdMediation::SetHasUserConsent(bool consent) {
  journal_.Call("SetHasUserConsent", {{"consent", consent}});
  hasUserConsent_ = consent;
}

void AdMediation::SetIsAgeRestrictedUser(bool restricted) {
  journal_.Call("SetIsAgeRestrictedUser", {{"restricted", restricted}});
  ageRestricted_ = restricted;
}

void AdMediation::ShowDebugger() {
  journal_.Call("ShowDebugger");
  debugger_ = true;
  Log::Info("ads: the mediation debugger is open (simulated)");
}

void AdMediation::CloseDebugger() {
  journal_.Call("CloseDebugger");
  debugger_ = false;
}

bool AdMediation::AnyAdUnitReady(const FullscreenAds& format) const {
  for (const auto& [id, unit] : format.units_)
    if (unit.state == FullscreenAds::UnitState::Ready) return true;
  return false;
}

bool AdMediation::AnyBannerShowing() const {
  // Both flags are needed: ShowBanner sets shown even while the first load is still pending.
  for (const auto& [id, banner] : banners_)
    if (banner.shown && banner.loaded) return true;
  return false;
}

// ---------------------------------------------------------------- full-screen ads

void AdMediation::BeginShow(FullscreenAds& format, const std::string& adUnitId, const AdInfo& info,
                            const std::string& rewardText) {
  // Overwrites the whole record, so a caller must first make sure no other ad is active; that ad
  // would vanish without its onHidden. The generation comes from showGeneration_, which survives
  // these resets, so a task left from an earlier show cannot match a later one.
  showing_ = Showing{};
  showing_.active = true;
  showing_.format = &format;
  showing_.adUnitId = adUnitId;
  showing_.info = info;
  showing_.rewardText = rewardText;
  showing_.generation = ++showGeneration_;
  uint64_t g = showing_.generation;
  ctx_.Post([this, g] { Displayed(g); });
}

void AdMediation::Displayed(uint64_t generation) {
  if (!showing_.active || showing_.generation != generation) return;
  showing_.displayed = true;
  const bool watched = ctx_.config.watchToEnd && !showing_.closeRequested;
  const double length = std::max(0.0f, ctx_.config.adLength);
  // With adLength 30, a watched ad closes after 30 seconds and an unwatched one after 15; one
  // already asked to close ends now.
  showing_.closesAt = ctx_.Now() + (showing_.closeRequested ? 0.0 : watched ? length : length * 0.5);
  FullscreenAds& format = *showing_.format;
  // Copies, because listeners run below and may change showing_ through CloseAd.
  const std::string id = showing_.adUnitId;
  const AdInfo info = showing_.info;
  Delivered("on" + format.Stem() + "Displayed", info.ToArgs());
  format.onDisplayed.Raise(id, info);
  PayRevenue(info, format.onRevenuePaid, "on" + format.Stem() + "RevenuePaid");
  // Checked again because a listener above may have called CloseAd, which moves the generation on
  // and posts its own Finish.
  if (showing_.active && showing_.generation == generation && !showing_.closeRequested)
    ctx_.PostAfter(showing_.closesAt - ctx_.Now(), [this, generation, watched] { Finish(generation, watched); });
}

void AdMediation::Finish(uint64_t generation, bool watched) {
  if (!showing_.active || showing_.generation != generation) return;
  // Makes a CloseAd from inside the reward callback return true without posting a second Finish.
  showing_.closeRequested = true;
  FullscreenAds& format = *showing_.format;
  const std::string id = showing_.adUnitId;
  const AdInfo info = showing_.info;
  if (watched && format.format() == FullscreenAds::Format::Rewarded) {
    AdReward reward;
    reward.label = showing_.rewardText;
    SdkArgs args = info.ToArgs();
    args["label"] = reward.label;
    args["amount"] = reward.amount;
    Delivered("onRewardedAdReceivedReward", args);
    format.onRewardReceived.Raise(id, reward, info);
  }
  // The record is cleared and the unit set to Idle before onHidden is raised, so a listener sees
  // the screen free. The reward is raised earlier, so it comes before onHidden.
  showing_ = Showing{};
  format.units_[id].state = FullscreenAds::UnitState::Idle;
  Delivered("on" + format.Stem() + "Hidden", info.ToArgs());
  format.onHidden.Raise(id, info);
}

bool AdMediation::CloseAd() {
  journal_.Call("CloseAd", {{"onScreen", showing_.active}});
  if (!showing_.active) return false;
  if (showing_.closeRequested) return true;
  showing_.closeRequested = true;
  uint64_t g = showing_.generation = ++showGeneration_;  // drops the pending self-close
  // The new generation also cancels a Displayed that has not run yet, so it is posted again under
  // the new number. Closing show 4 before it appears posts Displayed(5), then Finish(5, false):
  // the displayed and revenue callbacks still precede the hidden one, and no reward is given.
  if (!showing_.displayed) ctx_.Post([this, g] { Displayed(g); });
  ctx_.Post([this, g] { Finish(g, false); });
  return true;
}

bool AdMediation::ClickAd() {
  journal_.Call("ClickAd", {{"onScreen", showing_.active && showing_.displayed}});
  if (!showing_.active || !showing_.displayed) return false;
  FullscreenAds* format = showing_.format;
  std::string id = showing_.adUnitId;
  AdInfo info = showing_.info;
  // Id and info are captured by value because the ad may close before the click is delivered.
  ctx_.Post([this, format, id, info] {
    Delivered("on" + format->Stem() + "Clicked", info.ToArgs());
    format->onClicked.Raise(id, info);
  });
  return true;
}

float AdMediation::FullscreenAdSecondsRemaining() const {
  if (!showing_.active) return 0.0f;
  // Until Displayed sets closesAt, the answer is the full planned length, by the same halving
  // rule.
  if (!showing_.displayed) {
    float length = std::max(0.0f, ctx_.config.adLength);
    return ctx_.config.watchToEnd ? length : length * 0.5f;
  }
  return static_cast<float>(std::max(0.0, showing_.closesAt - ctx_.Now()));
}

std::string AdMediation::ShowingAdFormat() const { return showing_.active ? showing_.format->formatText() : ""; }

std::string AdMediation::ShowingAdRewardText() const { return showing_.active ? showing_.rewardText : ""; }

void AdMediation::PayRevenue(const AdInfo& info, Event<const std::string&, const AdInfo&>& formatEvent,
                             const std::string& name) {
  Delivered(name, info.ToArgs());
  formatEvent.Raise(info.adUnitId, info);
  onAnyRevenuePaid.Raise(info);
}

// ---------------------------------------------------------------- banner

void AdMediation::CreateBanner(const std::string& adUnitId, BannerPosition position, const std::string& placement) {
  journal_.Call("CreateBanner",
                {{"adUnitId", adUnitId}, {"position", BannerPositionName(position)}, {"placement", placement}});
  if (adUnitId.empty()) {
    Log::Warning("ads: CreateBanner without an ad unit id; ignored");
    return;
  }
  auto it = banners_.find(adUnitId);
  // Creating a known id again only updates its settings and starts no load. The new placement
  // reaches the ad info with the next successful load.
  if (it != banners_.end()) {
    it->second.position = position;
    it->second.placement = placement;
    return;
  }
  Banner& b = banners_[adUnitId];
  b.position = position;
  b.placement = placement;
  LoadBanner(adUnitId);
}

void AdMediation::LoadBanner(const std::string& adUnitId) {
  banners_[adUnitId].loading = true;
  ctx_.PostAfter(ctx_.config.loadLatency, [this, adUnitId] {
    Banner& b = banners_[adUnitId];
    b.loading = false;
    AdError error;
    // The fill draw is taken only when initialized and online. With fillRate 0.75, a draw of 0.5
    // loads and a draw of 0.75 gives no fill.
    if (!initialized_)
      error = {AdErrorCode::NotInitialized, "The SDK is not initialized"};
    else if (ctx_.config.offline)
      error = {AdErrorCode::NoNetwork, "No network"};
    else if (!(ctx_.Draw01() < ctx_.config.fillRate))
      error = {AdErrorCode::NoFill, "No Fill"};
    if (error.code != 0) {
      Delivered("onBannerLoadFailed", {{"adUnitId", adUnitId}, {"code", error.code}, {"message", error.message}});
      onBannerLoadFailed.Raise(adUnitId, error);
      // A failed refresh keeps the ad already loaded and needs no retry; only a banner that has
      // never loaded tries again.
      if (!b.loaded)
        ctx_.PostAfter(kBannerRetrySeconds, [this, adUnitId] {
          Banner& again = banners_[adUnitId];
          // A refresh may have loaded the banner, or started loading it, during the wait.
          if (!again.loaded && !again.loading) LoadBanner(adUnitId);
        });
      return;
    }
    b.loaded = true;
    b.info = MakeInfo(adUnitId, "BANNER");
    b.info.placement = b.placement;
    AdInfo info = b.info;
    Delivered("onBannerLoaded", info.ToArgs());
    onBannerLoaded.Raise(adUnitId, info);
    if (banners_[adUnitId].shown) BannerImpression(adUnitId);
  });
}

void AdMediation::BannerImpression(const std::string& adUnitId) {
  AdInfo info = banners_[adUnitId].info;
  PayRevenue(info, onBannerRevenuePaid, "onBannerRevenuePaid");
}

// Each call outdates the previous timer, leaving one live refresh chain per banner. If a banner is
// shown at 0 s, hidden at 20 s and shown again at 25 s, the timer due at 30 s is dropped and the
// next refresh comes at 55 s.
void AdMediation::ScheduleBannerRefresh(const std::string& adUnitId) {
  uint64_t g = ++banners_[adUnitId].refreshGeneration;
  ctx_.PostAfter(kBannerRefreshSeconds, [this, adUnitId, g] {
    Banner& b = banners_[adUnitId];
    if (!b.shown || b.refreshGeneration != g) return;
    if (!b.loading) LoadBanner(adUnitId);
    ScheduleBannerRefresh(adUnitId);
  });
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
  journal_.Call("ShowBanner", {{"adUnitId", adUnitId}});
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Log::Warning("ads: ShowBanner for \"" + adUnitId + "\", which was never created; ignored");
    return;
  }
  // Without this return, a repeated call would restart the refresh wait and post another
  // impression.
  if (it->second.shown) return;
  it->second.shown = true;
  if (it->second.loaded) {
    uint64_t g = it->second.refreshGeneration + 1;  // the generation ScheduleBannerRefresh sets
    // From generation 4 the task holds 5, which ScheduleBannerRefresh sets below. A HideBanner
    // before the task runs makes it 6, so no impression is paid, even if the banner is shown again
    // at once.
    ctx_.Post([this, adUnitId, g] {
      Banner& b = banners_[adUnitId];
      if (b.shown && b.refreshGeneration == g) BannerImpression(adUnitId);
    });
  }
  ScheduleBannerRefresh(adUnitId);
}

void AdMediation::HideBanner(const std::string& adUnitId) {
  journal_.Call("HideBanner", {{"adUnitId", adUnitId}});
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) {
    Log::Warning("ads: HideBanner for \"" + adUnitId + "\", which was never created; ignored");
    return;
  }
  it->second.shown = false;
  // Cancels the pending refresh and an impression not yet paid. A load under way still completes,
  // but pays nothing while the banner is hidden.
  ++it->second.refreshGeneration;
}

bool AdMediation::IsBannerShowing(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it != banners_.end() && it->second.shown && it->second.loaded;
}

bool AdMediation::ClickBanner(const std::string& adUnitId) {
  journal_.Call("ClickBanner", {{"adUnitId", adUnitId}});
  if (!IsBannerShowing(adUnitId)) return false;
  // Copied now, so the click reports the ad that was tapped even if a refresh replaces it before
  // delivery.
  AdInfo info = banners_[adUnitId].info;
  ctx_.Post([this, adUnitId, info] {
    Delivered("onBannerClicked", info.ToArgs());
    onBannerClicked.Raise(adUnitId, info);
  });
  return true;
}

}  // namespace engine
