// The services managers whose behaviour is a few lines: connectivity screen, rating prompt,
// notifications.
#include "engine/sdk/Sdk.h"
#include "game/services/BNManager.h"
#include "game/services/NoInternetManager.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RateManager.h"

namespace Brannoc::Quillkit {

// The screen starts hidden; CheckInternet is what brings it up.
void NoInternetManager::OnCreate() {
  BaseManager::OnCreate();
  if (canvas) canvas->SetActive(false);
}

void NoInternetManager::CheckInternet() {
  if (!canvas) return;
  bool offline = !engine::Sdk::Get().network.IsReachable();
  // SetActive runs only on a change: offline with the canvas already active does nothing, and
  // neither does online with it inactive.
  if (canvas->activeSelf() != offline) canvas->SetActive(offline);
}

// The store ids are copied only when the configuration enables the rating box; otherwise the
// prompt's settings stay as they were.
void RateManager::OnStart() {
  const BNConfig* config = servicesConfig();
  if (!config || !config->RateBoxShow) return;
  engine::RatingSettings& settings = engine::Sdk::Get().rating.settings;
  settings.iosAppId = config->appleId;
  settings.androidBundleId = config->GetAndroidId();
}

bool RateManager::IsShow() const { return engine::Sdk::Get().rating.IsShown(); }

void RateManager::OnGameFinished(bool win) {
  const BNConfig* config = servicesConfig();
  if (config && config->RateBoxShow && win) Show(false);
}

// RateBoxShow is not consulted here, so a direct call reaches the prompt even with that switch
// off.
void RateManager::Show(bool force) {
  engine::RatingPrompt& rating = engine::Sdk::Get().rating;
  if (force)
    rating.ForceShow();
  else
    rating.Show();
}

}  // namespace Brannoc::Quillkit
