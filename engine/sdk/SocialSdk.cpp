/*
 * Plays a social service whose callbacks go through the context's queue, so initialisation
 * completes on a later drain, not inside Init. Requests and delivered callbacks are journalled.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

SocialSdk::SocialSdk(SdkContext& ctx) : ctx_(ctx), journal_("social", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

void SocialSdk::Init(std::function<void()> onInit, std::function<void(bool)> onVisibilityChanged, const Object* owner) {
  journal_.Call("Init", {{"alreadyInitialized", initialized_}});
  // The first non-empty callback is kept together with its owner. An Init without one leaves the
  // slot free for a later call.
  if (!visibility_ && onVisibilityChanged) {
    visibility_ = std::move(onVisibilityChanged);
    visibilityOwned_ = owner != nullptr;
    visibilityOwner_ = owner ? owner->Token() : nullptr;
  }
  ctx_.Post(
      [this, onInit] {
        // Set before onInit runs, so an ActivateApp made from inside onInit is counted.
        initialized_ = true;
        journal_.Callback("onInitialized");
        if (onInit) onInit();
      },
      owner);
}

void SocialSdk::ActivateApp() {
  journal_.Call("ActivateApp", {{"initialized", initialized_}});
  if (!initialized_) {
    Log::Warning("social: ActivateApp before the service is initialised; ignored");
    return;
  }
  ++activations_;
}

void SocialSdk::SimulateOwnScreen(bool shown) {
  journal_.Call("SimulateOwnScreen", {{"shown", shown}});
  ctx_.Post([this, shown] {
    // The owner is tested at delivery, since it belongs to the callback kept by Init, not to this
    // call.
    if (!visibility_ || (visibilityOwned_ && (!visibilityOwner_ || !visibilityOwner_->alive))) return;
    journal_.Callback("onVisibilityChanged", {{"isGameShown", !shown}});
    visibility_(!shown);
  });
}

}  // namespace engine
