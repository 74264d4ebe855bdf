#pragma once
// The device languages the simulated device can report: a name ("English", "ChineseSimplified")
// and its ISO 639 code ("en", "zh-Hans"). "Unknown" (code "") stands for an unidentified one.
#include <string>
#include <vector>

namespace engine {

struct DeviceLanguage {
  const char* name;
  const char* code;
};

// Every language, "Unknown" last.
const std::vector<DeviceLanguage>& DeviceLanguages();
// By name or code, case-insensitive; nullptr when unknown.
const DeviceLanguage* FindDeviceLanguage(const std::string& nameOrCode);

}  // namespace engine
