#pragma once
// RatingPrompt: the simulated store-rating popup (Sdk::Get().rating).
//
// Show() puts the popup up, at once, when its conditions hold:
//   - the settings name the store entry of this platform (androidBundleId not empty);
//   - the popup is not already up;
//   - fewer than settings.maxPromptsPerRun prompts were shown by this Sdk;
//   - at least settings.minSecondsBetweenPrompts real seconds passed since the last one closed.
// It returns whether the popup came up; a refusal names the failed condition in the journal.
// ForceShow() puts it up whatever the conditions, unless it is already up. IsShown() is true
// until Dismiss() (the player closing it).
#include <string>

#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

struct RatingSettings {
  std::string iosAppId;
  std::string androidBundleId;
  int maxPromptsPerRun = 1;
  float minSecondsBetweenPrompts = 0;
};

class RatingPrompt {
 public:
  explicit RatingPrompt(SdkContext& ctx);

  RatingSettings settings;

  bool Show();
  void ForceShow();
  bool IsShown() const { return shown_; }
  void Dismiss();
  int promptsShown() const { return prompts_; }

  SdkJournal& journal() { return journal_; }

 private:
  SdkContext& ctx_;
  SdkJournal journal_;
  bool shown_ = false;
  int prompts_ = 0;
  double lastClosed_ = -1;
};

}  // namespace engine
