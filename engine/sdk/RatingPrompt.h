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
// until Dismiss() (the player closing it) or Rate() (the player choosing to rate: the popup
// closes as with Dismiss and, with a device host, the store page opens).
//
// With a device host installed (DeviceHost.h):
//   - HasStoreReview() true: Show and ForceShow ask the device for its own review dialog
//     (ShowStoreReview) in the place of the in-game popup, on the same conditions. It counts as
//     a prompt closed at once (IsShown() stays false); the journal's entry holds "device": true.
//   - false (the browser): the in-game popup comes up as without a host; Rate() opens
//     storeAddress() with the host's OpenAddress, its journal entry holding "deviceOpened".
// storeAddress() is settings.storeAddress when set, else the store page of androidBundleId
// (https://play.google.com/store/apps/details?id=<androidBundleId>), "" without either.
#include <string>

#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

struct RatingSettings {
  std::string iosAppId;
  std::string androidBundleId;
  std::string storeAddress;  // the page Rate() opens; empty: the store page of androidBundleId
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
  void Rate();
  std::string storeAddress() const;
  int promptsShown() const { return prompts_; }

  SdkJournal& journal() { return journal_; }

 private:
  // Puts the prompt up (the device's dialog or the in-game popup); returns whether it was the
  // device's.
  bool Present();

  SdkContext& ctx_;
  SdkJournal journal_;
  bool shown_ = false;
  int prompts_ = 0;
  double lastClosed_ = -1;
};

}  // namespace engine
