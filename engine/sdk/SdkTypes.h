#pragma once
// Registers the sdk module with the reflection registry and Resources (idempotent): the
// RatingSettings record, the BannerPosition and HapticPreset enums, and the "sdk-simulation"
// settings loader (Config/SdkSimulation, see SdkConfig.h).
namespace engine {

void RegisterSdkTypes();

}  // namespace engine
