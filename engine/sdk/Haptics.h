#pragma once
// Haptics: the simulated vibration motor (Sdk::Get().haptics). Play(preset) plays one of the
// nine presets at once (no callback); an out-of-range preset number is logged and ignored.
#include <string>
#include <vector>

#include "engine/sdk/SdkJournal.h"

namespace engine {

class SdkContext;

enum class HapticPreset {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
};
const char* HapticPresetName(HapticPreset preset);

class Haptics {
 public:
  explicit Haptics(SdkContext& ctx);

  void Play(HapticPreset preset);
  void Play(int preset);

  // The most recent presets played (the last kSdkJournalWindow), in order.
  const LogWindow<HapticPreset>& played() const { return played_; }
  // Times `preset` was played, over the whole run.
  int PlayCount(HapticPreset preset) const;

  SdkJournal& journal() { return journal_; }

 private:
  SdkJournal journal_;
  LogWindow<HapticPreset> played_{kSdkJournalWindow};
  int counts_[9] = {};
};

}  // namespace engine
