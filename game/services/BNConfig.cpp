/*
 * Describes the services configuration asset to the engine's type registry, loads it from its
 * resource path, and gives access to two device values that are not stored in it. The registration
 * ties a text name to each member of Notification and BNConfig, so the registry can reach the
 * fields by name. The loaded object is shared: BNManager holds it, and the other managers read it
 * through that root. A failed load gives a warning and a null pointer, so users of the
 * configuration test the pointer first.
 */
#include "game/services/BNConfig.h"

#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"

namespace Brannoc::Quillkit {

std::string BNConfig::deviceKey() const { return engine::Sdk::Get().device.deviceUniqueIdentifier(); }
std::string BNConfig::GetAndroidId() const { return engine::Sdk::Get().device.app.bundleIdentifier; }
// The prefix is joined without a space, so the message brings its own separator: "[Facebook] not
// init" becomes "[Quillkit][CONFIG][Facebook] not init", and the message in Create starts with a
// blank.
void BNConfig::LogWarning(const std::string& message) { engine::Log::Warning("[Quillkit][CONFIG]" + message); }

std::shared_ptr<BNConfig> BNConfig::Create() {
  // A null result is logged and still returned, so the caller decides how to go on without a
  // configuration.
  auto c = engine::Resources::Load<BNConfig>(kResourcePath);
  if (!c) LogWarning(std::string(" no configuration asset at \"") + kResourcePath + "\"");
  return c;
}

// The strings are the names the registry knows. Renaming a member must leave its string unchanged
// if existing asset data is to match, and a new member needs its own Field line here.
void RegisterBNConfigTypes() {
  auto& reg = engine::TypeRegistry::Instance();
  reg.Record<Notification>("Notification")
      .Field("key", &Notification::key)
      .Field("title", &Notification::title)
      .Field("message", &Notification::message)
      .Field("minutes", &Notification::minutes)
      .Field("repeats", &Notification::repeats)
      .Field("optionAlert", &Notification::optionAlert)
      .Field("optionSound", &Notification::optionSound)
      .Field("optionBadge", &Notification::optionBadge)
      .Field("numberBadge", &Notification::numberBadge);
  // BNConfig is a DataAsset and goes in through Data, while Notification, a plain struct, goes in
  // through Record. NotificationsAuto holds a list of those records.
  reg.Data<BNConfig>("BNConfig")
      .Field("gameBnId", &BNConfig::gameBnId)
      .Field("UrlProd", &BNConfig::UrlProd)
      .Field("Vibration", &BNConfig::Vibration)
      .Field("VibrationDebugLog", &BNConfig::VibrationDebugLog)
      .Field("SoundEffect", &BNConfig::SoundEffect)
      .Field("SoundMusic", &BNConfig::SoundMusic)
      .Field("NotifAuthorizationAlert", &BNConfig::NotifAuthorizationAlert)
      .Field("NotifAuthorizationBadge", &BNConfig::NotifAuthorizationBadge)
      .Field("NotifAuthorizationSound", &BNConfig::NotifAuthorizationSound)
      .Field("NotificationsAuto", &BNConfig::NotificationsAuto)
      .Field("ABVersion", &BNConfig::ABVersion)
      .Field("ABForcedSample", &BNConfig::ABForcedSample)
      .Field("ABSamples", &BNConfig::ABSamples)
      .Field("ABDebugLog", &BNConfig::ABDebugLog)
      .Field("RateBoxShow", &BNConfig::RateBoxShow)
      .Field("BannerDisplayOnInit", &BNConfig::BannerDisplayOnInit)
      .Field("BannerDisplayOnInitEditor", &BNConfig::BannerDisplayOnInitEditor)
      .Field("InterstitialInterval", &BNConfig::InterstitialInterval)
      .Field("activeLogs", &BNConfig::activeLogs)
      .Field("Name", &BNConfig::Name)
      .Field("FbAppId", &BNConfig::FbAppId)
      .Field("FbClientToken", &BNConfig::FbClientToken)
      .Field("appleId", &BNConfig::appleId)
      .Field("MmpAdjust", &BNConfig::MmpAdjust)
      .Field("MmpAdjustAppToken", &BNConfig::MmpAdjustAppToken)
      .Field("MmpTenjin", &BNConfig::MmpTenjin)
      .Field("AdMobAndroidAppId", &BNConfig::AdMobAndroidAppId)
      .Field("AdMobIosAppId", &BNConfig::AdMobIosAppId)
      .Field("IosInterstitial", &BNConfig::IosInterstitial)
      .Field("IosRewarded", &BNConfig::IosRewarded)
      .Field("IosBanner", &BNConfig::IosBanner)
      .Field("AndroidInterstitial", &BNConfig::AndroidInterstitial)
      .Field("AndroidRewarded", &BNConfig::AndroidRewarded)
      .Field("AndroidBanner", &BNConfig::AndroidBanner)
      .Field("AmazonIosAppID", &BNConfig::AmazonIosAppID)
      .Field("AmazonIosInterstitial", &BNConfig::AmazonIosInterstitial)
      .Field("AmazonIosRewarded", &BNConfig::AmazonIosRewarded)
      .Field("AmazonIosBanner", &BNConfig::AmazonIosBanner)
      .Field("AmazonAndroidAppID", &BNConfig::AmazonAndroidAppID)
      .Field("AmazonAndroidInterstitial", &BNConfig::AmazonAndroidInterstitial)
      .Field("AmazonAndroidRewarded", &BNConfig::AmazonAndroidRewarded)
      .Field("AmazonAndroidBanner", &BNConfig::AmazonAndroidBanner);
}

}  // namespace Brannoc::Quillkit
