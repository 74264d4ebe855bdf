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

Haptics::Haptics(SdkContext& ctx) : journal_("haptics", [&ctx] { return ctx.Now(); }) {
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
  if (n < 0 || n > 8) return Play(n);
  journal_.Call("Play", {{"preset", n}, {"name", HapticPresetName(preset)}});
  played_.Add(preset);
  ++counts_[n];
}

int Haptics::PlayCount(HapticPreset preset) const {
  int n = static_cast<int>(preset);
  return n < 0 || n > 8 ? 0 : counts_[n];
}

}  // namespace engine
