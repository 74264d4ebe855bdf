// Reflection registration of the services layer's components and configuration.
#include "engine/assets/Reflection.h"
#include "game/services/ABTestingManager.h"
#include "game/services/Ads.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BNConfig.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/FbManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/GdprManager.h"
#include "game/services/I18nElement.h"
#include "game/services/I18nManager.h"
#include "game/services/I18nResourcesManager.h"
#include "game/services/MmpManager.h"
#include "game/services/NoInternetManager.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RateManager.h"
#include "game/services/RequestManager.h"
#include "game/services/SettingManager.h"
#include "game/services/SoundManager.h"
#include "game/services/UtilsAds.h"
#include "game/services/VibrationManager.h"

namespace Brannoc::Quillkit {

// Tells the engine's type registry which classes exist, under which names, and which members can
// be reached by name. The name strings are separate from the C++ identifiers: renaming a member
// leaves its registered name unchanged, while changing a string changes the name that lookups must
// use.
void RegisterServicesTypes() {
  // The configuration types go in first, ahead of BNManager and its bnConfig field.
  RegisterBNConfigTypes();
  auto& reg = engine::TypeRegistry::Instance();
  // Creation order among the services: the root first, the attribution manager before the
  // ads manager (whose creation starts the attribution services), the language tables and the
  // language before the translated texts (I18nElement, created at the default priority).
  reg.Component<BNManager>("BNManager").Priority(-1000).Field("bnConfig", &BNManager::bnConfig);
  // Lower priorities are created earlier. Among the services the order is BNManager (-1000),
  // I18nResourcesManager (-900), I18nManager (-800), MmpManager (-500), AdsManager (-100),
  // whatever the order of the calls here. A new service that others need during their creation
  // must get a number that fits this sequence.
  reg.Component<MmpManager>("MmpManager")
      .Priority(-500)
      .Field("adjustManager", &MmpManager::adjustManager)
      .Field("tenjinManager", &MmpManager::tenjinManager);
  // The two attribution services set no priority of their own; MmpManager reaches them through the
  // two fields registered above.
  reg.Component<AdjustManager>("AdjustManager");
  reg.Component<TenjinManager>("TenjinManager");
  reg.Component<AdsManager>("AdsManager")
      .Priority(-100)
      .Field("iInterstitial", &AdsManager::iInterstitial)
      .Field("iLoader", &AdsManager::iLoader)
      .Field("iBanner", &AdsManager::iBanner)
      .Field("delayInterstitialOverride", &AdsManager::delayInterstitialOverride);
  reg.Component<UtilsAds>("UtilsAds");
  // Besides its fields, Ads registers four methods, so they can be looked up by name as well as
  // called from C++.
  reg.Component<Ads>("Ads")
      .Field("utilsAds", &Ads::utilsAds)
      .Field("view", &Ads::view)
      .Field("nameGame", &Ads::nameGame)
      .Field("button", &Ads::button)
      .Method("Show", &Ads::Show)
      .Method("Hide", &Ads::Hide)
      .Method("Play", &Ads::Play)
      .Method("RequestAd", &Ads::RequestAd);
  // The milestone lists are data members, so their values can be set from outside the code. The
  // last one is registered with its leading underscore, which is part of the name.
  reg.Component<BNDataManager>("BNDataManager")
      .Field("interstitialsWatchedMilestones", &BNDataManager::interstitialsWatchedMilestones)
      .Field("rewardedsWatchedMilestones", &BNDataManager::rewardedsWatchedMilestones)
      .Field("levelPlayedMilestones", &BNDataManager::levelPlayedMilestones)
      .Field("_levelsReachedMilestones", &BNDataManager::_levelsReachedMilestones);
  reg.Component<ABTestingManager>("ABTestingManager");
  reg.Component<AnalyticsManager>("AnalyticsManager");
  reg.Component<FbManager>("FbManager");
  reg.Component<FirebaseManager>("FirebaseManager");
  // Privacy and Link are plain records, not components: they describe values and have no creation
  // priority.
  reg.Record<GdprManager::Privacy>("GdprPrivacy")
      .Field("label", &GdprManager::Privacy::label)
      .Field("link", &GdprManager::Privacy::link)
      .Field("display", &GdprManager::Privacy::display);
  reg.Record<GdprPartners::Link>("GdprPartnerLink")
      .Field("label", &GdprPartners::Link::label)
      .Field("link", &GdprPartners::Link::link);
  // GdprPartners is registered as data rather than as a component, after the Link record that
  // describes a label and its link.
  reg.Data<GdprPartners>("GdprPartners").Field("links", &GdprPartners::links);
  reg.Component<GdprManager>("GdprManager")
      .Field("canvas", &GdprManager::canvas)
      .Field("step1", &GdprManager::step1)
      .Field("step2", &GdprManager::step2)
      .Field("step3", &GdprManager::step3)
      .Field("bS1Accept", &GdprManager::bS1Accept)
      .Field("bS1No", &GdprManager::bS1No)
      .Field("bS2Accept", &GdprManager::bS2Accept)
      .Field("bS2Next", &GdprManager::bS2Next)
      .Field("bS3Accept", &GdprManager::bS3Accept)
      .Field("bS3Back", &GdprManager::bS3Back)
      .Field("togAnalytics", &GdprManager::togAnalytics)
      .Field("togAds", &GdprManager::togAds)
      .Field("texts", &GdprManager::texts)
      .Field("pfBPrivacy", &GdprManager::pfBPrivacy)
      .Field("gridPrivacies", &GdprManager::gridPrivacies);
  // The tables come before I18nManager at -800, which refers to them through i18NResourcesManager.
  // Swapping the two numbers would create the language manager before its tables.
  reg.Component<I18nResourcesManager>("I18nResourcesManager").Priority(-900);
  reg.Component<I18nManager>("I18nManager")
      .Priority(-800)
      .Field("i18NResourcesManager", &I18nManager::i18NResourcesManager);
  reg.Component<I18nElement>("I18nElement").Field("usingTMPro", &I18nElement::usingTMPro);
  // The canvas is the one thing this component needs set; left empty, the screen does nothing.
  reg.Component<NoInternetManager>("NoInternetManager").Field("canvas", &NoInternetManager::canvas);
  reg.Component<PushNotificationManager>("PushNotificationManager");
  reg.Component<RateManager>("RateManager");
  // No fields are registered: the queue of pending requests and the development override are
  // run-time state.
  reg.Component<RequestManager>("RequestManager");
  // SettingManager logs an error when it wires a button that is not set, whereas tVersion and
  // panelBts may stay empty. The time of the last version tap is private run-time state and is not
  // registered.
  reg.Component<SettingManager>("SettingManager")
      .Field("bClose", &SettingManager::bClose)
      .Field("bDataPrivacy", &SettingManager::bDataPrivacy)
      .Field("bSoundEffect", &SettingManager::bSoundEffect)
      .Field("bSoundMusic", &SettingManager::bSoundMusic)
      .Field("bVibration", &SettingManager::bVibration)
      .Field("bLang", &SettingManager::bLang)
      .Field("bVersion", &SettingManager::bVersion)
      .Field("panelBts", &SettingManager::panelBts)
      .Field("tVersion", &SettingManager::tVersion)
      .Method("Show", &SettingManager::Show)
      .Method("Hide", &SettingManager::Hide);
  reg.Component<SoundManager>("SoundManager");
  reg.Component<VibrationManager>("VibrationManager");
}

}  // namespace Brannoc::Quillkit
