/*
 * Decides whether a rating prompt may appear and keeps its state. Show checks the conditions and
 * ForceShow only whether the popup is up; both then go through Present, which counts the prompt.
 * Rate and Dismiss close the in-game popup and stamp the time that the next Show measures its wait
 * from.
 */
#include "engine/sdk/RatingPrompt.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkContext.h"
#include "engine/sdk/Url.h"

namespace engine {

RatingPrompt::RatingPrompt(SdkContext& ctx) : ctx_(ctx), journal_("rating", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

bool RatingPrompt::Show() {
  std::string refused;
  if (settings.androidBundleId.empty())
    refused = "no store entry in the settings";
  else if (shown_)
    refused = "already shown";
  else if (prompts_ >= settings.maxPromptsPerRun)
    refused = "prompt limit reached";
  else if (lastClosed_ >= 0 && ctx_.Now() - lastClosed_ < settings.minSecondsBetweenPrompts)
    refused = "too soon";
  SdkArgs args{{"shown", refused.empty()}};
  if (!refused.empty()) {
    args["refused"] = refused;
  } else if (Present()) {
    args["device"] = true;
  }
  journal_.Call("Show", args);
  return refused.empty();
}

void RatingPrompt::ForceShow() {
  // Read before Present, which sets shown_ for the in-game popup.
  SdkArgs args{{"shown", !shown_}};
  if (!shown_ && Present()) args["device"] = true;
  journal_.Call("ForceShow", args);
}

bool RatingPrompt::Present() {
  ++prompts_;
  DeviceHost* host = ctx_.host();
  if (host && host->HasStoreReview()) {
    host->ShowStoreReview();
    // The device's dialog leaves shown_ false, so no Dismiss will follow; the wait starts here.
    lastClosed_ = ctx_.Now();
    return true;
  }
  shown_ = true;
  return false;
}

std::string RatingPrompt::storeAddress() const {
  if (!settings.storeAddress.empty()) return settings.storeAddress;
  if (settings.androidBundleId.empty()) return "";
  return "https://play.google.com/store/apps/details?id=" + settings.androidBundleId;
}

void RatingPrompt::Rate() {
  const std::string address = storeAddress();
  SdkArgs args{{"wasShown", shown_}, {"address", address}};
  DeviceHost* host = ctx_.host();
  if (shown_ && host) {
    if (UrlOpener::IsWebAddress(address)) {
      args["deviceOpened"] = host->OpenAddress(address);
    } else {
      args["deviceOpened"] = false;
      Log::Warning("rating: no web address of the store to open (\"" + address + "\")");
    }
  }
  journal_.Call("Rate", args);
  // A call with no popup up is journaled but neither opens the store nor restarts the wait.
  if (!shown_) return;
  shown_ = false;
  lastClosed_ = ctx_.Now();
}

void RatingPrompt::Dismiss() {
  journal_.Call("Dismiss", {{"wasShown", shown_}});
  if (!shown_) return;
  shown_ = false;
  lastClosed_ = ctx_.Now();
}

}  // namespace engine
