/*
 * Ties one store to the world's life: the constructor opens it and hooks quit and pause, and
 * EndFrame saves once the store's change count has moved.
 */
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

PrefsSystem::PrefsSystem(World& world) {
  const std::string& dir = world.options().dataDir;
  store_ = dir.empty() ? PrefStore::InMemory() : PrefStore::OpenFile(dir);
  triedAt_ = store_->ChangeCount();
  world.onQuit.Add([this] { store_->Save(); });
  world.onPause.Add([this](bool paused) {
    if (paused) store_->Save();
  });
}

void PrefsSystem::EndFrame() {
  const uint64_t changes = store_->ChangeCount();
  if (changes == triedAt_ || !store_->CanSave()) return;
  // Recorded whatever Save returns, so a failing save is tried once per changed frame and not on
  // every frame.
  triedAt_ = changes;
  store_->Save();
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
