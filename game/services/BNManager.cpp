#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

engine::Ref<BNManager> BNManager::instance;
engine::Ref<BNManager> BaseManager::BNMANAGER;

void BaseManager::OnCreate() {
  if (BNMANAGER) return;
  engine::World* w = world();
  if (!w) return;
  for (engine::GameObject* root : w->RootObjects()) {
    if (!BNMANAGER) BNMANAGER.Reset(root->GetComponentInChildren<BNManager>(true));
    if (BNMANAGER) break;
  }
}

void BNManager::OnGameStarted(int) {}
void BNManager::OnGameFinished(bool, float) {}
int BNManager::ActiveLogs() { return 0; }

}  // namespace Brannoc::Quillkit
