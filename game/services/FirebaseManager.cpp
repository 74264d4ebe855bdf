/*
 * The ready flag stays false until the SDK's asynchronous dependency check calls back, and
 * collection is enabled just before it is set.
 */
#include "game/services/FirebaseManager.h"

#include "engine/sdk/Sdk.h"

namespace Brannoc::Quillkit {

void FirebaseManager::OnCreate() {
  BaseManager::OnCreate();
  engine::Sdk::Get().analytics.CheckAndFixDependenciesAsync(
      [this](engine::DependencyStatus) {
        engine::Sdk::Get().analytics.SetAnalyticsCollectionEnabled(true);
        _ready = true;
      },
      this);
}

}  // namespace Brannoc::Quillkit
