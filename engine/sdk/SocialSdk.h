#pragma once
// SocialSdk: the simulated social service (Sdk::Get().social).
//
// - Init(onInit, onVisibilityChanged): on a later frame the service becomes initialised and
//   onInit runs. Init when already initialised runs onInit again on a later frame and keeps the
//   first visibility callback.
// - onVisibilityChanged(isGameShown) runs when the service's own screen covers the game
//   (false) and when it goes away (true); SimulateOwnScreen(true/false) plays that, delivered
//   on a later frame.
// - ActivateApp(): reports an app activation; before initialisation it is logged and ignored.
// The callbacks are dropped when `owner` (optional) is dead by then.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/sdk/SdkJournal.h"

namespace engine {

class Object;
class SdkContext;

class SocialSdk {
 public:
  explicit SocialSdk(SdkContext& ctx);

  bool IsInitialized() const { return initialized_; }
  void Init(std::function<void()> onInit, std::function<void(bool isGameShown)> onVisibilityChanged = nullptr,
            const Object* owner = nullptr);
  void ActivateApp();
  int activations() const { return activations_; }

  void SimulateOwnScreen(bool shown);

  SdkJournal& journal() { return journal_; }

 private:
  SdkContext& ctx_;
  SdkJournal journal_;
  bool initialized_ = false;
  int activations_ = 0;
  std::function<void(bool)> visibility_;
  std::shared_ptr<LifeToken> visibilityOwner_;
  bool visibilityOwned_ = false;
};

}  // namespace engine
