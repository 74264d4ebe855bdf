#pragma once
// PlayerPrefs: the preference store of the current world. It is opened on first use from the
// world's data folder (`<dataDir>/prefs.sqlite`; a world without a data folder keeps its values
// in memory) and closed with the world.
//
// Durability rule. The world saves the store (one transaction, so the stored keys always agree
// with each other):
//  - at the end of every frame in which a value was written or deleted (phase 10, EndFrame), so
//    what a frame changed is on disk before the next frame runs: a process killed at any moment
//    (kill -9) loses at most the changes of the frame it was in;
//  - when the application is paused (World::SetApplicationPaused(true)), since a paused app may
//    be killed by the system without warning;
//  - when the world quits (World::Quit), and when it is destroyed.
// A frame that changed nothing writes nothing. A save that fails stays pending and is tried again
// after the next frame that changes a value, at pause and at quit; a store whose file could not be
// opened is not tried at the end of frames (it only reports its loss at pause and quit).
#include <cstdint>
#include <memory>

#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class PrefsSystem : public Subsystem {
 public:
  explicit PrefsSystem(World& world);
  PrefStore& store() { return *store_; }
  void EndFrame() override;
  void Shutdown() override;

 private:
  std::unique_ptr<PrefStore> store_;
  uint64_t triedAt_ = 0;  // the store's ChangeCount at the last end-of-frame save
};

namespace PlayerPrefs {
// The current world's store (a process-wide in-memory store when no world exists).
PrefStore& Store();
}  // namespace PlayerPrefs

}  // namespace engine
