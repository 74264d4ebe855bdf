/*
 * Plays vibration presets by number or by enum value, recording each in the journal, the window of
 * recent presets and a counter per preset. The two Play overloads hand over to each other: the int
 * one takes the numbers 0 to 8 to the enum one, which sends anything else back to be journaled and
 * ignored.
 */
#include "engine/sdk/Haptics.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkContext.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return "Selection";
    case HapticPreset::Success:
      return "Success";
    case HapticPreset::Warning:
      return "Warning";
    case HapticPreset::Failure:
      return "Failure";
    case HapticPreset::LightImpact:
      return "LightImpact";
    case HapticPreset::MediumImpact:
      return "MediumImpact";
    case HapticPreset::HeavyImpact:
      return "HeavyImpact";
    case HapticPreset::RigidImpact:
      return "RigidImpact";
    case HapticPreset::SoftImpact:
      return "SoftImpact";
  }
  return "?";
}

// The enum value is the index, so the rows must keep the order of HapticPreset. The static storage
// keeps the returned reference valid after the call.
const std::vector<int>& HapticPattern(HapticPreset preset) {
  static const std::vector<int> patterns[9] = {
      {10},                  // Selection
      {15, 80, 25},          // Success
      {30, 120, 30},         // Warning
      {40, 60, 40, 60, 40},  // Failure
      {15},                  // LightImpact
      {25},                  // MediumImpact
      {40},                  // HeavyImpact
      {12},                  // RigidImpact
      {30},                  // SoftImpact
  };
  static const std::vector<int> none;
  int n = static_cast<int>(preset);
  return n < 0 || n > 8 ? none : patterns[n];
}

Haptics::Haptics(SdkContext& ctx) : ctx_(ctx), journal_("haptics", [&ctx] { return ctx.Now(); }) {
  journal_.OpenIn(ctx.dataDir());
}

void Haptics::Play(int preset) {
  if (preset < 0 || preset > 8) {
    journal_.Call("Play", {{"preset", preset}, {"ignored", true}});
    Log::Warning(Str("haptics: no preset ", preset, " (0 to 8); ignored"));
    return;
  }
  Play(static_cast<HapticPreset>(preset));
}

void Haptics::Play(HapticPreset preset) {
  int n = static_cast<int>(preset);
  // A cast can put any number in the enum; this check keeps counts_ in bounds. The int overload
  // rejects such a number, so the calls do not loop.
  if (n < 0 || n > 8) return Play(n);
  SdkArgs args{{"preset", n}, {"name", HapticPresetName(preset)}};
  // Without a host the entry has no "vibrated" key at all, which differs from a false answer.
  if (DeviceHost* host = ctx_.host()) args["vibrated"] = host->Vibrate(HapticPattern(preset));
  journal_.Call("Play", args);
  played_.Add(preset);
  ++counts_[n];
}

int Haptics::PlayCount(HapticPreset preset) const {
  int n = static_cast<int>(preset);
  return n < 0 || n > 8 ? 0 : counts_[n];
}

}  // namespace engine
