/*
 * Plays device haptics on request, limiting how often each kind may repeat. The named operations
 * only choose a preset and build a request key; all of them end in Vibrate, which checks the
 * switches, consults the shared map of times and then plays.
 */
#include "game/services/VibrationManager.h"

#include "engine/core/Time.h"
#include "engine/sdk/Sdk.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"

namespace Brannoc::Quillkit {

using engine::HapticPreset;

void VibrationManager::Vibrate(HapticPreset preset, float delta, const std::string& requestKey) {
  BNManager* root = BNManager::instance.get();
  if (!root || !root->bnConfig || !root->bnConfig->Vibration) return;
  BNDataManager* data = root->dataManager();
  if (!data || !data->GetVibration()) return;
  const double now = engine::Time::timeAsDouble();
  auto it = _vibrations.find(requestKey);
  // With delta 0.5, a pattern played at 10.0 stores 10.5: a request at 10.25 is dropped without
  // extending the wait, and one at 10.5 plays. A delta of 0 blocks nothing, as the comparison is
  // strict.
  if (it != _vibrations.end() && now < it->second) return;
  _vibrations[requestKey] = now + delta;
  engine::Sdk::Get().haptics.Play(preset);
}

// The prefix keeps presets apart when callers reuse a key: "SoftImpact-door" and
// "HeavyImpact-door" wait independently.
void VibrationManager::SoftImpact(float delta, const std::string& key) {
  Vibrate(HapticPreset::SoftImpact, delta, "SoftImpact-" + key);
}
void VibrationManager::LightImpact(float delta, const std::string& key) {
  Vibrate(HapticPreset::LightImpact, delta, "LightImpact-" + key);
}
void VibrationManager::MediumImpact(float delta, const std::string& key) {
  Vibrate(HapticPreset::MediumImpact, delta, "MediumImpact-" + key);
}
void VibrationManager::HeavyImpact(float delta, const std::string& key) {
  Vibrate(HapticPreset::HeavyImpact, delta, "HeavyImpact-" + key);
}
void VibrationManager::RigidImpact(float delta, const std::string& key) {
  Vibrate(HapticPreset::RigidImpact, delta, "RigidImpact-" + key);
}
void VibrationManager::Failure(float delta, const std::string& key) {
  Vibrate(HapticPreset::Failure, delta, "Failure-" + key);
}
void VibrationManager::Selection(float delta, const std::string& key) {
  Vibrate(HapticPreset::Selection, delta, "Selection-" + key);
}
void VibrationManager::Success(float delta, const std::string& key) {
  Vibrate(HapticPreset::Success, delta, "Success-" + key);
}
void VibrationManager::Warning(float delta, const std::string& key) {
  Vibrate(HapticPreset::Warning, delta, "Warning-" + key);
}

// The interval belongs to the chosen strength, so 0.7 followed at once by 0.5 plays heavy and then
// medium, while two calls at 0.7 within `delta` play once. Values outside 0 to 1 are accepted: 2
// is heavy and -1 is light.
void VibrationManager::SmartImpact(float impact, float delta, const std::string& key) {
  if (impact > 0.66f)
    HeavyImpact(delta, key);
  else if (impact > 0.33f)
    MediumImpact(delta, key);
  else
    LightImpact(delta, key);
}

}  // namespace Brannoc::Quillkit
