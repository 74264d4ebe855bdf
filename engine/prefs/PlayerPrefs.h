#pragma once
// PlayerPrefs: the preference store of the current world. It is opened on first use from the
// world's data folder (`<dataDir>/prefs.sqlite`; a world without a data folder keeps its values
// in memory), saved when the world quits, and closed with the world.
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class PrefsSystem : public Subsystem {
 public:
  explicit PrefsSystem(World& world);
  PrefStore& store() { return *store_; }
  void Shutdown() override;

 private:
  std::unique_ptr<PrefStore> store_;
};

namespace PlayerPrefs {
// The current world's store (a process-wide in-memory store when no world exists).
PrefStore& Store();
}  // namespace PlayerPrefs

}  // namespace engine
