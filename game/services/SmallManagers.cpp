// The services managers whose behaviour is a few lines: connectivity screen, rating prompt,
// settings panel entry point.
#include "engine/sdk/Sdk.h"
#include "game/services/NoInternetManager.h"
#include "game/services/RateManager.h"
#include "game/services/SettingManager.h"

namespace Brannoc::Quillkit {

void NoInternetManager::CheckInternet() {
  if (!canvas) return;
  bool offline = !engine::Sdk::Get().network.IsReachable();
  if (canvas->activeSelf() != offline) canvas->SetActive(offline);
}

bool RateManager::IsShow() const { return engine::Sdk::Get().rating.IsShown(); }

void SettingManager::Show() { gameObject()->SetActive(true); }

}  // namespace Brannoc::Quillkit
