#pragma once
// DeviceInfo: what the simulated device and application report (Sdk::Get().device).
//
// - Language: language() is a name from DeviceLanguages() ("English", "German", "Unknown"),
//   languageCode() its ISO code ("en", "de", ""). The config's device_language, when set, wins;
//   when it is empty the language is the device host's (its tag mapped by MatchLanguageTag,
//   Languages.h) or, without a host, the simulated device's: English.
// - Hardware: a fixed model, OS description, memory, processor count, frequency and type, so
//   runs are identical from machine to machine.
// - deviceUniqueIdentifier(): 32 lower-case hex digits, stable per install: kept in
//   <dataDir>/device-id when the world has a data folder (made on first use, rewritten with a
//   new id, and a warning, when it is unreadable or malformed); without a data folder, a new id
//   per Sdk. IsFirstRun() tells whether this Sdk made the id rather than reading it.
// - RequestAdvertisingIdentifier(callback): callback(id, trackingEnabled, error) on a later
//   frame; the id is a version-4 style UUID derived from the device id (stable with it),
//   tracking is enabled and error is "". With a device host that gives an id
//   (DeviceHost::AdvertisingIdentifier), the id and tracking flag are the host's;
//   advertisingIdentifier() is the same id.
// - Application: `app` (bundle identifier, version, product name, installer name) is plain data
//   the game may set; platform() is 2 (Android); isDevelopmentBuild() follows the config.
#include <functional>
#include <string>

#include "engine/sdk/SdkJournal.h"

namespace engine {

class Object;
class SdkContext;
struct DeviceLanguage;

struct AppInfo {
  std::string bundleIdentifier = "com.studio.deadline";
  std::string version = "1.0.0";
  std::string productName = "Deadline";
  std::string installerName = "com.android.vending";
};

class DeviceInfo {
 public:
  static constexpr int kPlatformAndroid = 2;

  explicit DeviceInfo(SdkContext& ctx);

  std::string language() const;
  std::string languageCode() const;
  std::string model() const { return "Deadline Simulated Phone"; }
  std::string operatingSystem() const { return "Android OS 13 / API-33 (simulated)"; }
  int systemMemorySize() const { return 4096; }  // MB
  int processorCount() const { return 8; }
  int processorFrequency() const { return 2400; }  // MHz
  std::string processorType() const { return "ARM64 FP ASIMD AES"; }

  const std::string& deviceUniqueIdentifier();
  bool IsFirstRun();

  using AdvertisingIdCallback =
      std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  void RequestAdvertisingIdentifier(AdvertisingIdCallback callback, const Object* owner = nullptr);
  std::string advertisingIdentifier();

  AppInfo app;
  int platform() const { return kPlatformAndroid; }
  bool isDevelopmentBuild() const;

  SdkJournal& journal() { return journal_; }

 private:
  void EnsureDeviceId();
  const DeviceLanguage* CurrentLanguage() const;
  std::string SimulatedAdvertisingIdentifier();

  SdkContext& ctx_;
  SdkJournal journal_;
  std::string deviceId_;
  bool firstRun_ = false;
};

}  // namespace engine
