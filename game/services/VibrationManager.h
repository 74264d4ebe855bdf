#pragma once
// VibrationManager: short haptic patterns asked for by gameplay (a kill calls LightImpact or
// HeavyImpact), played through the device's haptics (engine::Haptics, nine presets).
//
// Every request passes two gates, the configuration switch (BNConfig::Vibration) and the
// player's stored switch (BNDataManager::GetVibration); a request that fails either does
// nothing at all. Then a per-key interval: each operation has its request key (its preset's
// name, "-", and the caller's `key`, e.g. "HeavyImpact-" or "LightImpact-door"); a request
// earlier than the stored time for its key is dropped, otherwise the key's time becomes now +
// `delta` and the preset plays once. Times are on the scaled game clock, so an interval does
// not run out while the time scale is 0. The map of keys only grows (one entry per distinct
// key). Main thread only.
#include <map>
#include <string>

#include "engine/sdk/Haptics.h"
#include "game/services/BaseManager.h"

namespace Brannoc::Quillkit {

class VibrationManager : public BaseManager {
 public:
  void SoftImpact(float delta = 0.03f, const std::string& key = "");
  void LightImpact(float delta = 0.03f, const std::string& key = "");
  void MediumImpact(float delta = 0.03f, const std::string& key = "");
  void HeavyImpact(float delta = 0.03f, const std::string& key = "");
  void RigidImpact(float delta = 0.03f, const std::string& key = "");
  void Failure(float delta = 0.03f, const std::string& key = "");
  void Selection(float delta = 0.03f, const std::string& key = "");
  void Success(float delta = 0.03f, const std::string& key = "");
  void Warning(float delta = 0.03f, const std::string& key = "");
  // Heavy above 0.66, else medium above 0.33, else light (both comparisons strict).
  void SmartImpact(float impact, float delta = 0.03f, const std::string& key = "");

  // Request keys known so far, with the earliest game time each may vibrate again.
  const std::map<std::string, double>& vibrations() const { return _vibrations; }

 private:
  void Vibrate(engine::HapticPreset preset, float delta, const std::string& requestKey);
  std::map<std::string, double> _vibrations;
};

}  // namespace Brannoc::Quillkit
