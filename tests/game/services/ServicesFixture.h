/*
 * Builds the services object tree in code for tests that run the managers without a scene. SetUp
 * prepares the configuration but not the tree, so a test can change the configuration first and
 * then call BuildRoot, which assembles everything detached and attaches it in one step. Tests then
 * step the world's frames and look at the managers, the log and the simulated SDKs. The manager
 * pointers are borrowed from the world that the last BuildRoot call attached to.
 */
#pragma once
// The services root with every manager under it, built in code in a fresh world, with a
// configuration made in the test (sound on, the three simulated ad units, Tenjin on).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/WallClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/Sdk.h"
#include "game/GameTypes.h"
#include "game/services/ABTestingManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/FbManager.h"
#include "game/services/GdprManager.h"
#include "game/services/I18nManager.h"
#include "game/services/MmpManager.h"
#include "game/services/NoInternetManager.h"
#include "game/services/PushNotificationManager.h"
#include "game/services/RateManager.h"
#include "game/services/RequestManager.h"
#include "game/services/SettingManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VibrationManager.h"

namespace test {

using namespace Brannoc::Quillkit;

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Brannoc::RegisterGameTypes();
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    // Tests count log lines, so messages from an earlier test must not carry over.
    engine::Log::Clear();
    // The last argument replaces a value already in the environment. The variable stays set for
    // the rest of the process.
    setenv("DEADLINE_ATTRIBUTION_API_KEY", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 1);
    config = std::make_shared<BNConfig>();
    config->SoundEffect = true;
    config->SoundMusic = true;
    config->MmpTenjin = true;
    config->MmpAdjust = false;
    config->AndroidInterstitial = "inter";
    config->AndroidRewarded = "rewarded";
  }
  // The wall clock override is shared by the process, so it is removed here for the next test.
  void TearDown() override { engine::WallClock::SetOverride(nullptr); }

  // Hands the new object to root and returns a borrowed pointer to its component, valid as long as
  // the tree lives.
  template <class T>
  static T* Child(engine::GameObject& root, const char* name) {
    auto o = std::make_unique<engine::GameObject>(name);
    T* c = o->AddComponent<T>();
    root.AddChild(std::move(o));
    return c;
  }

  // Builds the root and attaches it (its creation runs now).
  BNManager* BuildRoot() { return BuildRoot(world); }
  // References and active flags are set while the tree is still detached, so they are in place
  // when attaching runs the managers' creation. A later call overwrites data, mmp, ads and sound.
  BNManager* BuildRoot(engine::World& into) {
    auto root = std::make_unique<engine::GameObject>("BNManager");
    BNManager* bn = root->AddComponent<BNManager>();
    bn->bnConfig = config;
    data = Child<BNDataManager>(*root, "BNDataManager");
    Child<ABTestingManager>(*root, "ABTestingManager");
    auto mmpObj = std::make_unique<engine::GameObject>("MmpManager");
    mmp = mmpObj->AddComponent<MmpManager>();
    mmp->tenjinManager.Reset(Child<TenjinManager>(*mmpObj, "TenjinManager"));
    mmp->adjustManager.Reset(Child<AdjustManager>(*mmpObj, "AdjustManager"));
    root->AddChild(std::move(mmpObj));
    ads = Child<AdsManager>(*root, "AdsManager");
    Child<AnalyticsManager>(*root, "AnalyticsManager");
    Child<FbManager>(*root, "FbManager");
    Child<GdprManager>(*root, "GdprManager");
    Child<I18nManager>(*root, "I18nManager");
    Child<NoInternetManager>(*root, "NoInternetManager");
    Child<PushNotificationManager>(*root, "PushNotificationManager");
    Child<RateManager>(*root, "RateManager");
    Child<RequestManager>(*root, "RequestManager");
    // Made inactive before attaching, so it enters the world switched off.
    Child<SettingManager>(*root, "SettingManager")->gameObject()->SetActive(false);
    sound = Child<SoundManager>(*root, "SoundManager");
    Child<VibrationManager>(*root, "VibrationManager");
    engine::GameObject* attached = into.Attach(std::move(root));
    return attached ? attached->GetComponent<BNManager>() : nullptr;
  }

  // Counts exact name matches; a name that merely contains the text does not count.
  int AttributionCount(const std::string& name) {
    int n = 0;
    for (const auto& e : engine::Sdk::Get().attributionB.sentEvents()) n += e == name;
    return n;
  }
  int AnalyticsCount(const std::string& name) {
    int n = 0;
    for (const auto& e : engine::Sdk::Get().analytics.events()) n += e.name == name;
    return n;
  }

  engine::World world;
  std::shared_ptr<BNConfig> config;
  BNDataManager* data = nullptr;
  MmpManager* mmp = nullptr;
  AdsManager* ads = nullptr;
  SoundManager* sound = nullptr;
};

}  // namespace test
