#pragma once
// SdkConfig: how the simulated device services behave. Set it from code, from the content file
// "Config/SdkSimulation" (LoadSdkConfig) and from key=value overrides (Apply), in that order,
// then hand it to Sdk::SetConfig.
//
// Keys (the same in the file and in overrides):
//   fill_rate               probability in [0, 1] that an ad request fills
//   load_latency            real seconds an ad (or video, deep link) takes to load, >= 0
//   ad_length               real seconds a full-screen ad stays on screen, >= 0
//   watch_to_end            whether the simulated player watches ads to the end (true/false);
//                           when false the ad is closed at half its length, without a reward
//   revenue_per_impression  revenue of one impression in US dollars, >= 0
//   country_code            two letters (stored upper-case)
//   consent_dialog_state    0 unknown, 1 a consent dialog applies, 2 it does not apply
//   offline                 the device has no network (true/false)
//   device_language         a language name or code known to DeviceLanguages() ("German", "de"),
//                           or empty: the device's own (DeviceInfo.h; English when simulated)
//   seed                    seed of the services' own random draws (an unsigned integer)
//   development_build       whether the application reports a development build (true/false)
//   display_fail_rate       probability in [0, 1] that showing a ready full-screen ad fails
//                           (the loaded ad expired): onDisplayFailed instead of the ad
// Booleans accept true/false, 1/0, yes/no, on/off. A bad key or value is logged (a warning, or
// a content error for the file) and ignored; the other values still apply.
//
// The content file is a JSON object {"kind": "sdk-simulation", "<key>": value, ...} with
// numbers as JSON numbers, booleans as JSON booleans and texts as JSON strings.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct SdkConfig {
  float fillRate = 1.0f;
  float loadLatency = 0.5f;
  float adLength = 5.0f;
  bool watchToEnd = true;
  double revenuePerImpression = 0.0015;
  std::string countryCode = "US";
  int consentDialogState = 2;
  bool offline = false;
  std::string deviceLanguage;  // a DeviceLanguages() name, or empty: the device's own
  uint32_t seed = 1;
  bool developmentBuild = false;
  float displayFailRate = 0.0f;

  // One "key=value" override (spaces around key and value are trimmed). Returns false, logs a
  // warning and changes nothing when the key is unknown or the value does not fit it.
  bool Apply(const std::string& keyValue);
  // Several overrides; returns how many applied.
  int ApplyAll(const std::vector<std::string>& keyValues);
  // Sets one key from a JSON value. Returns false and fills `error` on a bad key or value.
  bool Set(const std::string& key, const nlohmann::json& value, std::string& error);

  static std::vector<std::string> Keys();
};

// Applies the content file at `resourcePath` over `config` (keys it leaves out keep their
// value). Returns false when the file is missing (logged as a warning) or is not a JSON object
// of the right kind (a content error). Bad members are content errors naming the key and are
// skipped; the rest apply, and the call returns true.
bool LoadSdkConfig(SdkConfig& config, const std::string& resourcePath = "Config/SdkSimulation");

// Registers the "sdk-simulation" loader with Resources (RegisterSdkTypes calls it).
void RegisterSdkConfigLoader();

}  // namespace engine
