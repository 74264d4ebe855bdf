/*
 * Takes each ad unit of one format through Idle, Loading, Ready and Showing, and announces results
 * through the owner's Delivered and the events. Load queues FinishLoad, which ends in Ready or,
 * through Fail, back in Idle; Show hands a Ready unit to the owner's BeginShow or posts a refusal.
 * The initialized flag, the random draws and the record of the ad on screen belong to the owner.
 */
#include "engine/sdk/FullscreenAds.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

FullscreenAds::FullscreenAds(AdMediation& owner, Format format) : owner_(owner), format_(format) {}

const char* FullscreenAds::formatText() const { return format_ == Format::Interstitial ? "INTER" : "REWARDED"; }

std::string FullscreenAds::Stem() const { return format_ == Format::Interstitial ? "Interstitial" : "RewardedAd"; }

void FullscreenAds::Load(const std::string& adUnitId) {
  SdkArgs args{{"adUnitId", adUnitId}};
  if (adUnitId.empty()) {
    args["ignored"] = "empty ad unit id";
    owner_.journal_.Call("Load" + Stem(), args);
    Log::Warning("ads: Load" + Stem() + " without an ad unit id");
    // Posted so that listeners are not called inside Load; with an empty id, Fail leaves units_
    // alone.
    owner_.ctx().Post([this] { Fail("", AdErrorCode::InvalidAdUnit, "Invalid ad unit id"); });
    return;
  }
  Unit& unit = units_[adUnitId];
  if (unit.state != UnitState::Idle) {
    args["ignored"] = unit.state == UnitState::Loading ? "loading"
                      : unit.state == UnitState::Ready ? "ready"
                                                       : "showing";
    owner_.journal_.Call("Load" + Stem(), args);
    return;
  }
  owner_.journal_.Call("Load" + Stem(), args);
  // Set before the wait, so a second Load during it is ignored instead of queuing another
  // FinishLoad.
  unit.state = UnitState::Loading;
  owner_.ctx().PostAfter(owner_.ctx().config.loadLatency, [this, adUnitId] { FinishLoad(adUnitId); });
}

void FullscreenAds::FinishLoad(const std::string& adUnitId) {
  Unit& unit = units_[adUnitId];
  if (unit.state != UnitState::Loading) return;
  const SdkConfig& config = owner_.ctx().config;
  // Checked after the latency, so a change made during the wait counts; failing here uses up no
  // random draw.
  if (!owner_.initialized_) return Fail(adUnitId, AdErrorCode::NotInitialized, "The SDK is not initialized");
  if (config.offline) return Fail(adUnitId, AdErrorCode::NoNetwork, "No network");
  // With a fillRate of 0.8 a draw of 0.79 fills and 0.8 does not; a rate of 0 fails even on a draw
  // of 0.
  if (!(owner_.ctx().Draw01() < config.fillRate)) return Fail(adUnitId, AdErrorCode::NoFill, "No Fill");
  unit.state = UnitState::Ready;
  unit.info = owner_.MakeInfo(adUnitId, formatText());
  // A listener that calls Show changes unit.info.placement; the copy keeps the event's info
  // unchanged for the others.
  AdInfo info = unit.info;
  owner_.Delivered("on" + Stem() + "Loaded", info.ToArgs());
  onLoaded.Raise(adUnitId, info);
}

void FullscreenAds::Fail(const std::string& adUnitId, int code, const std::string& message) {
  // Idle before the event, so a listener may call Load again at once.
  if (!adUnitId.empty()) units_[adUnitId].state = UnitState::Idle;
  owner_.Delivered("on" + Stem() + "LoadFailed", {{"adUnitId", adUnitId}, {"code", code}, {"message", message}});
  onLoadFailed.Raise(adUnitId, AdError{code, message});
}

bool FullscreenAds::IsReady(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.state == UnitState::Ready;
}

void FullscreenAds::Show(const std::string& adUnitId, const std::string& placement, const std::string& rewardText) {
  owner_.journal_.Call("Show" + Stem(), {{"adUnitId", adUnitId}, {"placement", placement}});
  auto it = units_.find(adUnitId);
  AdError error;
  // The first failed condition names the error. The random draw comes last, so only an ad that
  // could be shown uses one.
  if (!owner_.initialized_)
    error = {AdErrorCode::NotInitialized, "The SDK is not initialized"};
  else if (owner_.showing_.active)
    error = {AdErrorCode::AlreadyShowing, "Another full-screen ad is on screen"};
  else if (it == units_.end() || it->second.state != UnitState::Ready)
    error = {AdErrorCode::NotReady, "No ad is ready"};
  else if (owner_.ctx().config.displayFailRate > 0 && owner_.ctx().Draw01() < owner_.ctx().config.displayFailRate) {
    error = {AdErrorCode::Expired, "The ad expired before it could be shown"};
    it->second.state = UnitState::Idle;  // spent: it must be loaded again
  }
  if (error.code != 0) {
    AdInfo info;
    // A known unit lends the details of its last load; the fields below always come from this
    // call.
    if (it != units_.end()) info = it->second.info;
    info.adUnitId = adUnitId;
    info.adFormat = formatText();
    info.placement = placement;
    owner_.ctx().Post([this, adUnitId, error, info] {
      SdkArgs args = info.ToArgs();
      args["code"] = error.code;
      args["message"] = error.message;
      owner_.Delivered("on" + Stem() + "DisplayFailed", args);
      onDisplayFailed.Raise(adUnitId, error, info);
    });
    return;
  }
  Unit& unit = it->second;
  unit.state = UnitState::Showing;
  unit.info.placement = placement;
  owner_.BeginShow(*this, adUnitId, unit.info, format_ == Format::Rewarded ? rewardText : "");
}

}  // namespace engine
