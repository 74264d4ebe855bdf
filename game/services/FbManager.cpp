/*
 * Starts the Facebook SDK when the configuration holds an app id, activates the app once the SDK
 * is ready, and stops the world's time while the SDK reports the game as hidden.
 */
#include "game/services/FbManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "game/services/BNConfig.h"
#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

void FbManager::OnCreate() {
  BaseManager::OnCreate();
  BNManager* root = bnManager();
  const BNConfig* c = root ? root->bnConfig.get() : nullptr;
  if (!c || c->FbAppId.empty()) {
    BNConfig::LogWarning("[Facebook] not init");
    return;
  }
  _isEnable = true;
  auto& social = engine::Sdk::Get().social;
  // An SDK that is already initialised is not started again, so the callback is called directly.
  if (social.IsInitialized()) {
    InitCallback();
    return;
  }
  social.Init([this] { InitCallback(); }, [this](bool shown) { OnHideUnity(shown); }, this);
}

void FbManager::InitCallback() {
  auto& social = engine::Sdk::Get().social;
  if (social.IsInitialized())
    social.ActivateApp();
  else
    engine::Log::Info("Failed to Initialize the Facebook SDK");
}

void FbManager::OnHideUnity(bool isGameShown) {
  if (!_isEnable) return;
  if (engine::World* w = world()) w->set_timeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace Brannoc::Quillkit
