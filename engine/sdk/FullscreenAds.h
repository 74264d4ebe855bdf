#pragma once
// FullscreenAds: one full-screen ad format of the simulated mediation service (interstitial or
// rewarded), reached as AdMediation::interstitial and AdMediation::rewarded.
//
// Per ad unit id:
// - Load(id): after `load latency` real seconds the request fills with probability `fill rate`
//   (seeded draws): onLoaded(id, info), and IsReady(id) turns true; otherwise
//   onLoadFailed(id, {204 NoFill}) and the unit stays not ready. Offline the request fails with
//   NoNetwork; before Initialize completed, with NotInitialized. A Load while the unit is loading,
//   ready or on screen is journaled and ignored.
// - Show(id, placement): needs a ready unit and no other full-screen ad on screen; otherwise
//   onDisplayFailed(id, error, info) on a later frame (NotReady, AlreadyShowing). With the
//   config's `display fail rate` a ready ad also fails to show (seeded draws, Expired) and the
//   unit is not ready until it is loaded again. A shown ad
//   raises onDisplayed then onRevenuePaid on the next frame, stays up `ad length` real seconds
//   (the game's time scale does not matter), then closes: for a rewarded ad watched to the end
//   onRewardReceived comes first, then onHidden. When the simulated player does not watch to
//   the end (config watch_to_end false) the ad closes at half its length without a reward; so
//   does an ad closed early with AdMediation::CloseAd. After onHidden the unit is not ready
//   until it is loaded again.
// - A rewarded Show may name what watching it earns (`rewardText`, the game's own short words,
//   e.g. "Skip this level"): the ad's screen shows it while the ad is up
//   (AdMediation::ShowingAdRewardText) and the reward record of onRewardReceived carries it as
//   its label. It changes nothing of the ad's course; an interstitial ignores it.
// Every callback is delivered during a frame's Input phase, never inside the call that caused
// it. Events skip listeners whose owner is dead (see Event.h).
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/AdTypes.h"

namespace engine {

class AdMediation;

class FullscreenAds {
 public:
  enum class Format { Interstitial, Rewarded };
  FullscreenAds(AdMediation& owner, Format format);

  void Load(const std::string& adUnitId);
  bool IsReady(const std::string& adUnitId) const;
  void Show(const std::string& adUnitId, const std::string& placement = "", const std::string& rewardText = "");

  Format format() const { return format_; }
  const char* formatText() const;  // "INTER" or "REWARDED"

  Event<const std::string&, const AdInfo&> onLoaded;
  Event<const std::string&, const AdError&> onLoadFailed;
  Event<const std::string&, const AdError&, const AdInfo&> onDisplayFailed;
  Event<const std::string&, const AdInfo&> onDisplayed;
  Event<const std::string&, const AdInfo&> onHidden;
  Event<const std::string&, const AdInfo&> onClicked;
  Event<const std::string&, const AdInfo&> onRevenuePaid;
  // Rewarded format only: the player earned the reward (raised before onHidden).
  Event<const std::string&, const AdReward&, const AdInfo&> onRewardReceived;

 private:
  friend class AdMediation;
  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    UnitState state = UnitState::Idle;
    AdInfo info;
  };
  // "Interstitial" or "RewardedAd": the stem of journal names ("LoadInterstitial",
  // "onRewardedAdHidden").
  std::string Stem() const;
  void FinishLoad(const std::string& adUnitId);
  void Fail(const std::string& adUnitId, int code, const std::string& message);

  AdMediation& owner_;
  Format format_;
  std::map<std::string, Unit> units_;
};

}  // namespace engine
