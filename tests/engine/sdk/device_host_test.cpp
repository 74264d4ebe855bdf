// The device services over a real device (DeviceHost): what reaches the host, what its answers
// change, and what the config still decides.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "engine/sdk/DeviceHost.h"
#include "engine/sdk/Languages.h"

using namespace engine;
using namespace sdktest;

namespace {

// A device whose answers the test sets and whose calls it reads back.
class FakeHost : public DeviceHost {
 public:
  // The answers are plain fields read at the moment of the call, so a test can change the device's
  // mind between two calls without installing a new host.
  bool reachable = true;
  bool opens = true;
  bool vibrates = true;
  std::string language;
  AdvertisingId advertisingId;
  bool storeReview = false;

  int reachabilityQueries = 0;
  // Lists attempts, not successes: an address is recorded before the answer is given, even when
  // opens is false.
  std::vector<std::string> openedAddresses;
  // One inner list per Vibrate call, which lets a test tell a single call with a whole pattern
  // from several short ones.
  std::vector<std::vector<int>> patterns;
  int storeReviews = 0;

  bool IsReachable() override {
    ++reachabilityQueries;
    return reachable;
  }
  bool OpenAddress(const std::string& url) override {
    openedAddresses.push_back(url);
    return opens;
  }
  bool Vibrate(const std::vector<int>& pattern) override {
    patterns.push_back(pattern);
    return vibrates;
  }
  std::string Language() override { return language; }
  AdvertisingId AdvertisingIdentifier() override { return advertisingId; }
  bool HasStoreReview() override { return storeReview; }
  void ShowStoreReview() override { ++storeReviews; }
};

// Gives the world's Sdk a FakeHost and keeps a plain pointer to it, through which the tests set
// answers and read calls.
class DeviceHostTest : public SdkWorld {
 protected:
  void SetUp() override {
    // Must come first, because sdk() is used further down.
    SdkWorld::SetUp();
    auto owned = std::make_unique<FakeHost>();
    // Taken before the move, which leaves owned null.
    host = owned.get();
    sdk().SetDeviceHost(std::move(owned));
  }
  // Not owning: the Sdk receives the host, so this pointer must not be used after SetDeviceHost
  // has replaced or removed it.
  FakeHost* host = nullptr;
};

}  // namespace

TEST_F(DeviceHostTest, InstalledHostOutlivesSetConfigAndCanBeRemoved) {
  EXPECT_EQ(sdk().deviceHost(), host);
  // Replaces the whole config. The host is not part of it and has to survive.
  sdk().SetConfig(SdkConfig{});
  EXPECT_EQ(sdk().deviceHost(), host);
  // Shows that the kept host is still asked, not merely still stored.
  host->reachable = false;
  EXPECT_FALSE(sdk().network.IsReachable());
  sdk().SetDeviceHost(nullptr);
  EXPECT_EQ(sdk().deviceHost(), nullptr);
  // The removed host last answered "not reachable"; the simulated answer must not remember that.
  EXPECT_TRUE(sdk().network.IsReachable());
}

// All four combinations: the result is true only when the flag is off and the device is reachable.
TEST_F(DeviceHostTest, TheOfflineFlagWinsOverTheDevice) {
  struct Case {
    bool offline;
    bool deviceReachable;
    bool reachable;
  } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    // Written straight into the live config, with no SetConfig. Both inputs are set in every
    // round, so the rows do not depend on their order.
    sdk().config().offline = c.offline;
    host->reachable = c.deviceReachable;
    EXPECT_EQ(Network::IsReachable(), c.reachable) << "offline " << c.offline << ", device " << c.deviceReachable;
  }
  // The run-time switch is the same flag.
  host->reachable = true;
  // The device stays reachable throughout, so only the flag can change the two answers.
  sdk().network.SetOffline(true);
  EXPECT_FALSE(sdk().network.IsReachable());
  sdk().network.SetOffline(false);
  EXPECT_TRUE(sdk().network.IsReachable());
}

// The address check comes before the device. A refused address is still journalled, but the host
// records no attempt.
TEST_F(DeviceHostTest, RefusedAddressesNeverReachTheDevice) {
  Log::Clear();
  for (const char* url : {"mailto:someone@example.com", "javascript:alert(1)", "file:///etc/passwd",
                          "market://details?id=x", "https://", "example.com", "", "https://exa mple.com"}) {
    EXPECT_FALSE(Url::Open(url)) << url;
    const SdkArgs& args = sdk().url.journal().entries().back().args;
    EXPECT_EQ(args["opened"], false) << url;
    // A missing "deviceOpened" means the device was not asked, whereas false means that it was
    // asked and did not open the address.
    EXPECT_FALSE(args.contains("deviceOpened")) << url;
  }
  EXPECT_TRUE(host->openedAddresses.empty());
  EXPECT_TRUE(sdk().url.opened().empty());
  // Equals the number of addresses in the loop above and has to change with that list.
  EXPECT_EQ(Log::Count(LogLevel::Warning, "url: refused"), 8);
}

// There are two separate verdicts: "opened" in the journal is the result of the address check,
// "deviceOpened" is the host's answer. Url::Open returns true only when both agree.
TEST_F(DeviceHostTest, WebAddressesOpenOnTheDeviceAndItsAnswerCounts) {
  Log::Clear();
  EXPECT_TRUE(Url::Open("https://example.com/privacy"));
  host->opens = false;  // a blocked pop-up
  // An upper-case scheme passes the check, and the host receives the address exactly as given.
  EXPECT_FALSE(Url::Open("HTTP://example.com/blocked"));
  EXPECT_EQ(host->openedAddresses,
            (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com/blocked"}));
  // This list follows the device's answer, so the blocked address is absent although its journal
  // entry says "opened".
  EXPECT_EQ(sdk().url.opened(), std::vector<std::string>{"https://example.com/privacy"});
  const auto& entries = sdk().url.journal().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].args["opened"], true);
  EXPECT_EQ(entries[0].args["deviceOpened"], true);
  EXPECT_EQ(entries[1].args["opened"], true);         // it passed the check...
  EXPECT_EQ(entries[1].args["deviceOpened"], false);  // ...and the device did not open it
  EXPECT_EQ(Log::Count(LogLevel::Warning, "did not open"), 1);
}

// Playing a preset makes one Vibrate call with the whole pattern. The expected numbers are written
// out here, so a changed pattern must be changed in this table too. {15, 80, 25} reads as pulse
// 15, pause 80, pulse 25.
TEST_F(DeviceHostTest, EachHapticPresetVibratesItsPattern) {
  struct Case {
    HapticPreset preset;
    std::vector<int> pattern;
  } cases[] = {
      {HapticPreset::Selection, {10}},
      {HapticPreset::LightImpact, {15}},
      {HapticPreset::MediumImpact, {25}},
      {HapticPreset::HeavyImpact, {40}},
      {HapticPreset::RigidImpact, {12}},
      {HapticPreset::SoftImpact, {30}},
      {HapticPreset::Success, {15, 80, 25}},
      {HapticPreset::Warning, {30, 120, 30}},
      {HapticPreset::Failure, {40, 60, 40, 60, 40}},
  };
  for (const Case& c : cases) {
    // Emptied in every round so that index 0 is the call of the current preset.
    host->patterns.clear();
    sdk().haptics.Play(c.preset);
    ASSERT_EQ(host->patterns.size(), 1u) << HapticPresetName(c.preset);
    EXPECT_EQ(host->patterns[0], c.pattern) << HapticPresetName(c.preset);
    // The free function and the call to the host have to give the same pattern.
    EXPECT_EQ(HapticPattern(c.preset), c.pattern) << HapticPresetName(c.preset);
    // Pulses alternate with pauses: an odd count, so every pattern ends on a pulse.
    EXPECT_EQ(c.pattern.size() % 2, 1u) << HapticPresetName(c.preset);
  }
  EXPECT_EQ(sdk().haptics.journal().entries().back().args["vibrated"], true);
  host->vibrates = false;  // no motor
  sdk().haptics.Play(HapticPreset::Success);
  EXPECT_EQ(sdk().haptics.journal().entries().back().args["vibrated"], false);
  // One play in the loop and one with the motor off make 2; the device's answer goes into
  // "vibrated" only.
  EXPECT_EQ(sdk().haptics.PlayCount(HapticPreset::Success), 2);  // played either way
  host->patterns.clear();
  Log::Clear();
  // Presets are numbered 0 to 8, so 9 and -1 are the nearest invalid numbers on either side.
  // Neither may reach the host.
  sdk().haptics.Play(9);
  sdk().haptics.Play(-1);
  EXPECT_TRUE(host->patterns.empty());
  // Asked directly for an invalid preset, the function gives an empty pattern, which no valid
  // preset has.
  EXPECT_TRUE(HapticPattern(static_cast<HapticPreset>(9)).empty());
}

// Tags match in any letter case, and for most languages the region is ignored: "fr-CA" and "FR_ca"
// both give French. Chinese is split by script, or by region if no script is given; "zh" alone
// stays plain Chinese. A region cannot rescue an unknown language, so "xx-FR" matches nothing.
TEST(LanguageTags, MapOntoTheDeviceLanguages) {
  struct Case {
    const char* tag;
    const char* name;  // nullptr: no language fits
  } cases[] = {
      {"fr-CA", "French"},
      {"fr", "French"},
      {"FR_ca", "French"},
      {"pt-BR", "Portuguese"},
      {"en-US", "English"},
      {"de-AT-x-private", "German"},
      {"zh-Hans", "ChineseSimplified"},
      {"zh-hans-CN", "ChineseSimplified"},
      {"zh-CN", "ChineseSimplified"},
      {"zh-SG", "ChineseSimplified"},
      {"zh-TW", "ChineseTraditional"},
      {"zh-HK", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh-Hant-CN", "ChineseTraditional"},  // the script decides before the region
      {"zh-Hans-HK", "ChineseSimplified"},
      {"zh", "Chinese"},
      {"zh-yue", "Chinese"},
      {"nb-NO", "Norwegian"},
      {"nn", "Norwegian"},
      {"sr-Latn-RS", "SerboCroatian"},
      {"hr", "SerboCroatian"},
      {"iw-IL", "Hebrew"},
      {"in", "Indonesian"},
      {"xx", nullptr},
      {"xx-FR", nullptr},
      {"und", nullptr},
      {"French", nullptr},  // a name is not a tag
      {"", nullptr},
      {"-", nullptr},
  };
  for (const Case& c : cases) {
    const DeviceLanguage* l = MatchLanguageTag(c.tag);
    if (!c.name) {
      EXPECT_EQ(l, nullptr) << c.tag << " -> " << (l ? l->name : "");
      // Skips the name check, which would dereference the null result expected here.
      continue;
    }
    // An assertion rather than an expectation, because the next line dereferences the pointer. A
    // failure therefore ends the test and leaves the remaining rows unchecked.
    ASSERT_NE(l, nullptr) << c.tag;
    EXPECT_STREQ(l->name, c.name) << c.tag;
  }
}

// The config's language wins. If it is empty, the device's tag is matched, and a tag that fits
// nothing, or no tag, gives "Unknown" with an empty code.
TEST_F(DeviceHostTest, DeviceLanguageUnlessTheConfigNamesOne) {
  struct Case {
    const char* config;
    const char* device;
    const char* language;
    const char* code;
  } cases[] = {
      {"", "fr-CA", "French", "fr"},
      {"", "pt-BR", "Portuguese", "pt"},
      {"", "zh-TW", "ChineseTraditional", "zh-Hant"},
      {"", "xx", "Unknown", ""},
      {"", "", "Unknown", ""},
      {"German", "fr-CA", "German", "de"},
      {"English", "ja-JP", "English", "en"},
  };
  for (const Case& c : cases) {
    sdk().config().deviceLanguage = c.config;
    host->language = c.device;
    // The config and the host were changed in place just before, so the answer has to be worked
    // out from their present values.
    EXPECT_EQ(sdk().device.language(), c.language) << c.config << " / " << c.device;
    EXPECT_EQ(sdk().device.languageCode(), c.code) << c.config << " / " << c.device;
  }
  // The override of the command line names one too, and an empty one gives the device's back.
  SdkConfig c = sdk().config();
  host->language = "it-IT";
  // Works on the copy c; the services see the change only after SetConfig.
  ASSERT_TRUE(c.Apply("device_language=ko"));
  sdk().SetConfig(c);
  EXPECT_EQ(sdk().device.language(), "Korean");
  // An empty value is valid for this key and clears the name, which hands the choice back to the
  // device's "it-IT".
  ASSERT_TRUE(c.Apply("device_language="));
  sdk().SetConfig(c);
  EXPECT_EQ(sdk().device.language(), "Italian");
}

TEST_F(DeviceHostTest, AdvertisingIdIsTheDevicesWhenItGivesOne) {
  const std::string deviceId = "1b4e28ba-2fa1-41d2-883f-0016d3cca427";
  // Tracking is off here because the simulated identifier reports it as on; the false seen below
  // can only come from the device.
  host->advertisingId = {deviceId, false};
  EXPECT_EQ(sdk().device.advertisingIdentifier(), deviceId);
  struct Got {
    std::string id;
    bool tracking;
  };
  std::vector<Got> got;
  // The answer arrives on a later frame, so the helper steps one frame itself and got has grown by
  // the time it returns.
  auto request = [&] {
    sdk().device.RequestAdvertisingIdentifier([&](const std::string& id, bool tracking, const std::string&) {
      got.push_back({id, tracking});
    });
    world->StepFrames(1);
  };
  request();
  host->advertisingId = {};  // the device gives none: the simulated one, tracking enabled
  request();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, deviceId);
  EXPECT_FALSE(got[0].tracking);
  EXPECT_NE(got[1].id, deviceId);
  // 32 hexadecimal digits and four hyphens make 36 characters. Index 14 is the first digit of the
  // third group, after 8 + 1 + 4 + 1 characters, and holds the UUID version.
  EXPECT_EQ(got[1].id.size(), 36u);
  EXPECT_EQ(got[1].id[14], '4');
  EXPECT_TRUE(got[1].tracking);
  // The callback and the direct getter must agree on the simulated identifier as well.
  EXPECT_EQ(got[1].id, sdk().device.advertisingIdentifier());
  EXPECT_EQ(sdk().device.journal().Last("onAdvertisingIdentifier")->args["trackingEnabled"], true);
}

TEST_F(DeviceHostTest, WithoutAStoreReviewThePopupsRateOpensTheStorePage) {
  auto& r = sdk().rating;
  r.settings.androidBundleId = "com.studio.deadline";
  // The popup is shown twice below, so the limit has to allow two prompts.
  r.settings.maxPromptsPerRun = 2;
  ASSERT_TRUE(r.Show());
  EXPECT_TRUE(r.IsShown());
  EXPECT_EQ(host->storeReviews, 0);
  // Closes the popup and opens a store address built from androidBundleId.
  r.Rate();
  EXPECT_FALSE(r.IsShown());
  EXPECT_EQ(host->openedAddresses,
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.studio.deadline"});
  EXPECT_EQ(r.journal().Last("Rate")->args["deviceOpened"], true);
  // Rating with no popup up opens nothing; a store address that is no web address neither.
  r.Rate();
  EXPECT_EQ(host->openedAddresses.size(), 1u);
  // A storeAddress that is set takes precedence over the bundle id, which is still filled in here;
  // otherwise the Play address would open a second time.
  r.settings.storeAddress = "market://details?id=com.studio.deadline";
  Log::Clear();
  ASSERT_TRUE(r.Show());
  r.Rate();
  EXPECT_EQ(host->openedAddresses.size(), 1u);
  // Here false does not mean that the device was asked: the host's list has not grown. This
  // differs from the journal of Url::Open, where the key is missing in that case.
  EXPECT_EQ(r.journal().Last("Rate")->args["deviceOpened"], false);
  EXPECT_EQ(Log::Count(LogLevel::Warning, "rating: no web address"), 1);
  // The popup closes even when there was nothing to open.
  EXPECT_FALSE(r.IsShown());
}

// When the device has a review of its own, Show hands over to it and no popup is up afterwards.
// The prompt still counts towards the limit and the waiting time.
TEST_F(DeviceHostTest, AStoreReviewOfTheDeviceTakesThePopupsPlace) {
  auto& r = sdk().rating;
  host->storeReview = true;
  r.settings.androidBundleId = "com.studio.deadline";
  r.settings.maxPromptsPerRun = 2;
  r.settings.minSecondsBetweenPrompts = 10;
  EXPECT_TRUE(r.Show());
  EXPECT_EQ(host->storeReviews, 1);
  EXPECT_FALSE(r.IsShown());
  EXPECT_EQ(r.promptsShown(), 1);
  EXPECT_EQ(r.journal().Last("Show")->args["device"], true);
  EXPECT_FALSE(r.Show());  // the same conditions: too soon after the last one
  EXPECT_EQ(r.journal().Last("Show")->args["refused"], "too soon");
  // Half a second more than the required 10, so that frame rounding cannot decide the result.
  world->StepSeconds(10.5);
  EXPECT_TRUE(r.Show());
  // Both conditions fail now, since no time has passed and two prompts have been shown. The reason
  // given is the limit, so that one takes precedence.
  EXPECT_FALSE(r.Show());
  EXPECT_EQ(r.journal().Last("Show")->args["refused"], "prompt limit reached");
  // Ignores the limit and the waiting time, yet still goes to the device's review, making it the
  // third.
  r.ForceShow();
  EXPECT_EQ(host->storeReviews, 3);
  EXPECT_FALSE(r.IsShown());
  EXPECT_TRUE(host->openedAddresses.empty());
}

// Without a host every service simulates the device as before: nothing in the journals speaks
// of a device, and the simulated answers stand.
TEST_F(SdkWorld, WithoutAHostTheDeviceIsSimulated) {
  ASSERT_EQ(sdk().deviceHost(), nullptr);
  // Without a host an empty setting reads as "English"; with a host that names no language it
  // reads as "Unknown".
  EXPECT_EQ(SdkConfig{}.deviceLanguage, "");
  EXPECT_EQ(sdk().device.language(), "English");
  EXPECT_EQ(sdk().device.languageCode(), "en");
  EXPECT_TRUE(sdk().network.IsReachable());
  EXPECT_TRUE(Url::Open("https://example.com"));
  EXPECT_FALSE(sdk().url.journal().entries().back().args.contains("deviceOpened"));
  sdk().haptics.Play(HapticPreset::Failure);
  EXPECT_FALSE(sdk().haptics.journal().entries().back().args.contains("vibrated"));
  auto& r = sdk().rating;
  r.settings.androidBundleId = "com.studio.deadline";
  ASSERT_TRUE(r.Show());
  EXPECT_TRUE(r.IsShown());
  EXPECT_FALSE(r.journal().Last("Show")->args.contains("device"));
  r.Rate();
  EXPECT_FALSE(r.IsShown());
  // With no host, journal entries leave out the device's keys altogether instead of holding false.
  EXPECT_FALSE(r.journal().Last("Rate")->args.contains("deviceOpened"));
  EXPECT_EQ(sdk().url.opened().size(), 1u);  // the rate action opened nothing more
}
