#pragma once
// Haptics: the simulated vibration motor (Sdk::Get().haptics). Play(preset) plays one of the
// nine presets at once (no callback); an out-of-range preset number is logged and ignored.
//
// With a device host installed (DeviceHost.h), Play also vibrates the device with the preset's
// pattern, and its journal entry holds "vibrated", the host's answer. The patterns, in
// milliseconds alternately on and off (HapticPattern):
//   Selection     10             a tick
//   LightImpact   15
//   MediumImpact  25
//   HeavyImpact   40
//   RigidImpact   12             short and hard
//   SoftImpact    30             long and gentle
//   Success       15, 80, 25     a double pulse, the second stronger
//   Warning       30, 120, 30    a slower double pulse
//   Failure       40, 60, 40, 60, 40   a triple pulse
// (a phone's browser cannot vary the strength of a pulse, only its length).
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
// The preset's vibration pattern (table above); empty for a value outside the enumeration.
const std::vector<int>& HapticPattern(HapticPreset preset);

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
  SdkContext& ctx_;
  SdkJournal journal_;
  LogWindow<HapticPreset> played_{kSdkJournalWindow};
  int counts_[9] = {};
};

}  // namespace engine
