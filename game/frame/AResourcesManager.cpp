/*
 * Each update turns a raised _needUnload into a single ReleaseUnused call, and DebugLog writes
 * only when bit 0 of the active log mask is set.
 */
#include "game/frame/AResourcesManager.h"

#include "game/services/BNManager.h"

namespace Brannoc {

void AResourcesManager::OnUpdate() {
  if (!_needUnload) return;
  _needUnload = false;
  ++_unloadsDone;
  engine::Resources::ReleaseUnused();
}

void AResourcesManager::DebugLog(const std::string& message) const {
  if (Quillkit::BNManager::ActiveLogs() & 1) engine::Log::Info("[Quillkit - Ressource Loader] " + message);
}

}  // namespace Brannoc
