/*
 * Makes the sdk module's settings record and enums known to the type registry by name, then
 * registers the loader for the simulation settings file. Each entry pairs a text name with a
 * member pointer or an enumerator.
 */
#include "engine/sdk/SdkTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/RatingPrompt.h"
#include "engine/sdk/SdkConfig.h"

namespace engine {

void RegisterSdkTypes() {
  auto& reg = TypeRegistry::Instance();
  // The names are plain strings, independent of the C++ members: renaming a member does not change
  // its registered name, and a new member of RatingSettings stays unknown to the registry until it
  // gets a Field line.
  reg.Record<RatingSettings>("RatingSettings")
      .Field("iosAppId", &RatingSettings::iosAppId)
      .Field("androidBundleId", &RatingSettings::androidBundleId)
      .Field("maxPromptsPerRun", &RatingSettings::maxPromptsPerRun)
      .Field("minSecondsBetweenPrompts", &RatingSettings::minSecondsBetweenPrompts);
  // The pairs are written out by hand, so an enumerator added to BannerPosition needs its own pair
  // here; the same goes for HapticPreset below.
  reg.Enum<BannerPosition>("BannerPosition", {{"TopLeft", BannerPosition::TopLeft},
                                              {"TopCenter", BannerPosition::TopCenter},
                                              {"TopRight", BannerPosition::TopRight},
                                              {"Centered", BannerPosition::Centered},
                                              {"CenterLeft", BannerPosition::CenterLeft},
                                              {"CenterRight", BannerPosition::CenterRight},
                                              {"BottomLeft", BannerPosition::BottomLeft},
                                              {"BottomCenter", BannerPosition::BottomCenter},
                                              {"BottomRight", BannerPosition::BottomRight}});
  reg.Enum<HapticPreset>("HapticPreset", {{"Selection", HapticPreset::Selection},
                                          {"Success", HapticPreset::Success},
                                          {"Warning", HapticPreset::Warning},
                                          {"Failure", HapticPreset::Failure},
                                          {"LightImpact", HapticPreset::LightImpact},
                                          {"MediumImpact", HapticPreset::MediumImpact},
                                          {"HeavyImpact", HapticPreset::HeavyImpact},
                                          {"RigidImpact", HapticPreset::RigidImpact},
                                          {"SoftImpact", HapticPreset::SoftImpact}});
  // LoadSdkConfig registers this loader as well; doing it here lets Resources know the file kind
  // even when no config has been loaded yet.
  RegisterSdkConfigLoader();
}

}  // namespace engine
