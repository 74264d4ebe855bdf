#pragma once
// BNConfig: the services configuration asset, loaded from the resource "BNConfigData".
// Secrets (the ad SDK key, the attribution API key) are not part of it: they come from the
// environment at run time (see Secrets.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace Brannoc::Quillkit {

struct Notification {
  std::string key;
  std::string title;
  std::string message;
  int minutes = 0;
  bool repeats = false;
  bool optionAlert = false;
  bool optionSound = false;
  bool optionBadge = false;
  int numberBadge = 0;
};

// Flags of BNConfig::activeLogs.
enum BNLogCategories { None = 0, ResourceLoad = 1, Request = 2, ApplovinMax = 4 };

class BNConfig : public engine::DataAsset {
 public:
  static inline const std::string VERSION = "1.35.0";
  static constexpr const char* kResourcePath = "Config/BNConfigData";

  std::string gameBnId;
  // Production base address of the games backend (ends in "/v"): a configuration value.
  std::string UrlProd;
  bool Vibration = false;
  bool VibrationDebugLog = false;
  bool SoundEffect = false;
  bool SoundMusic = false;
  bool NotifAuthorizationAlert = true;
  bool NotifAuthorizationBadge = true;
  bool NotifAuthorizationSound = true;
  std::vector<Notification> NotificationsAuto;
  int ABVersion = 1;
  std::string ABForcedSample;
  std::vector<std::string> ABSamples;
  bool ABDebugLog = true;
  bool RateBoxShow = false;
  bool BannerDisplayOnInit = true;
  bool BannerDisplayOnInitEditor = true;
  float InterstitialInterval = 20;
  int activeLogs = 0;
  std::string Name;
  std::string FbAppId;
  std::string FbClientToken;
  std::string appleId;
  bool MmpAdjust = true;
  std::string MmpAdjustAppToken;
  bool MmpTenjin = true;
  std::string AdMobAndroidAppId;
  std::string AdMobIosAppId;
  std::string IosInterstitial, IosRewarded, IosBanner;
  std::string AndroidInterstitial, AndroidRewarded, AndroidBanner;
  std::string AmazonIosAppID, AmazonIosInterstitial, AmazonIosRewarded, AmazonIosBanner;
  std::string AmazonAndroidAppID, AmazonAndroidInterstitial, AmazonAndroidRewarded, AmazonAndroidBanner;

  // The engine's unique device identifier.
  std::string deviceKey() const;
  // The application's bundle identifier.
  std::string GetAndroidId() const;
  static void LogWarning(const std::string& message);
  // Loads "BNConfigData"; nullptr when absent (a resource of another type is an error).
  static std::shared_ptr<BNConfig> Create();
};

void RegisterBNConfigTypes();

}  // namespace Brannoc::Quillkit
