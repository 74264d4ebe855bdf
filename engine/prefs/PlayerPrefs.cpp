#include "engine/prefs/PlayerPrefs.h"

namespace engine {

PrefsSystem::PrefsSystem(World& world) {
  const std::string& dir = world.options().dataDir;
  store_ = dir.empty() ? PrefStore::InMemory() : PrefStore::OpenFile(dir);
  world.onQuit.Add([this] { store_->Save(); });
}

void PrefsSystem::Shutdown() { store_->Save(); }

namespace PlayerPrefs {
PrefStore& Store() {
  if (World* w = World::Current()) return w->System<PrefsSystem>().store();
  static std::unique_ptr<PrefStore> fallback = PrefStore::InMemory();
  return *fallback;
}
}  // namespace PlayerPrefs

}  // namespace engine
