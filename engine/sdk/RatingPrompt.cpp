#include "engine/sdk/RatingPrompt.h"

#include "engine/sdk/SdkContext.h"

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
  if (!refused.empty()) args["refused"] = refused;
  journal_.Call("Show", args);
  if (!refused.empty()) return false;
  shown_ = true;
  ++prompts_;
  return true;
}

void RatingPrompt::ForceShow() {
  journal_.Call("ForceShow", {{"shown", !shown_}});
  if (shown_) return;
  shown_ = true;
  ++prompts_;
}

void RatingPrompt::Dismiss() {
  journal_.Call("Dismiss", {{"wasShown", shown_}});
  if (!shown_) return;
  shown_ = false;
  lastClosed_ = ctx_.Now();
}

}  // namespace engine
