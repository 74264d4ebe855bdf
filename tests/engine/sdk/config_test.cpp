// SdkConfig: key=value overrides and the content file.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/sdk/SdkTypes.h"

using namespace engine;
using namespace sdktest;

// Runs all twelve known keys through one object and reads the fields only afterwards, so an
// override that disturbed an earlier field would show up too.
TEST(SdkConfigOverrides, GoodValuesApply) {
  SdkConfig c;
  EXPECT_TRUE(c.Apply("fill_rate=0.5"));
  // Blanks around the key and around the value must be trimmed before either is looked at.
  EXPECT_TRUE(c.Apply(" load_latency = 2 "));
  EXPECT_TRUE(c.Apply("ad_length=12.5"));
  EXPECT_TRUE(c.Apply("watch_to_end=no"));
  EXPECT_TRUE(c.Apply("revenue_per_impression=0.0004"));
  // Given in lower case and read back as "DE": the country is stored in upper case.
  EXPECT_TRUE(c.Apply("country_code=de"));
  EXPECT_TRUE(c.Apply("consent_dialog_state=1"));
  EXPECT_TRUE(c.Apply("offline=ON"));
  // The override takes a language tag, but the field holds the language's name.
  EXPECT_TRUE(c.Apply("device_language=ja"));
  // 4000000000 lies above 2147483647 and below 4294967295, so it is lost if the value passes
  // through a signed 32-bit integer.
  EXPECT_TRUE(c.Apply("seed=4000000000"));
  EXPECT_TRUE(c.Apply("development_build=1"));
  EXPECT_TRUE(c.Apply("display_fail_rate=0.25"));
  EXPECT_FLOAT_EQ(c.fillRate, 0.5f);
  EXPECT_FLOAT_EQ(c.loadLatency, 2.0f);
  EXPECT_FLOAT_EQ(c.adLength, 12.5f);
  EXPECT_FALSE(c.watchToEnd);
  EXPECT_DOUBLE_EQ(c.revenuePerImpression, 0.0004);
  EXPECT_EQ(c.countryCode, "DE");
  EXPECT_EQ(c.consentDialogState, 1);
  EXPECT_TRUE(c.offline);
  EXPECT_EQ(c.deviceLanguage, "Japanese");
  EXPECT_EQ(c.seed, 4000000000u);
  EXPECT_TRUE(c.developmentBuild);
  EXPECT_FLOAT_EQ(c.displayFailRate, 0.25f);
  // Pins the number of keys, so a key added to SdkConfig fails here until it gets its own line
  // above.
  EXPECT_EQ(SdkConfig::Keys().size(), 12u);
}

TEST(SdkConfigOverrides, BadKeysAndValuesAreLoggedAndIgnored) {
  const char* bad[] = {
      "fill_rate",           // no '='
      "fil_rate=0.5",        // unknown key
      "=1",                  // no key
      "fill_rate=1.5",       // out of range
      "fill_rate=half",      // not a number
      "fill_rate=0.5x",      // trailing text
      "fill_rate=nan",       // not finite
      "load_latency=-1",     // negative
      "watch_to_end=maybe",  // not a boolean
      "country_code=FRA",    // not two letters
      "country_code=F1",     //
      "consent_dialog_state=3",
      "consent_dialog_state=1.5",
      "device_language=Klingon",
      "seed=-1",
      "seed=1.5",
  };
  SdkConfig c;
  // Comparing with a snapshot keeps the checks below independent of what the defaults are.
  const SdkConfig before = c;
  Log::Clear();
  for (const char* kv : bad) EXPECT_FALSE(c.Apply(kv)) << kv;
  // One warning per refused entry, 16 for this table. The size comes from the array, so new rows
  // need no change here.
  EXPECT_EQ(Log::Count(LogLevel::Warning, "sdk config:"), static_cast<int>(std::size(bad)));
  EXPECT_FLOAT_EQ(c.fillRate, before.fillRate);
  EXPECT_FLOAT_EQ(c.loadLatency, before.loadLatency);
  EXPECT_EQ(c.watchToEnd, before.watchToEnd);
  EXPECT_EQ(c.countryCode, before.countryCode);
  EXPECT_EQ(c.consentDialogState, before.consentDialogState);
  EXPECT_EQ(c.deviceLanguage, before.deviceLanguage);
  EXPECT_EQ(c.seed, before.seed);
  // A refused entry does not stop the list: of three entries "bogus=1" is skipped, the one after
  // it still applies, and 2 is the number applied.
  EXPECT_EQ(c.ApplyAll({"fill_rate=0.25", "bogus=1", "offline=true"}), 2);
  EXPECT_FLOAT_EQ(c.fillRate, 0.25f);
  EXPECT_TRUE(c.offline);
}

// Points the content directory at a temporary folder. The settings file does not exist until a
// test calls Write, which lets the missing file be tested as well.
class SdkConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSdkTypes();
    // Write opens its file with std::ofstream, which creates no missing directories.
    std::filesystem::create_directories(dir_.path() / "Resources" / "Config");
    // The content directory is static state that outlives this fixture, so the old value is kept
    // for TearDown.
    previous_ = Resources::ContentDir();
    Resources::SetContentDir(dir_.path().string());
    ContentErrors::Clear();
    Log::Clear();
  }
  void TearDown() override { Resources::SetContentDir(previous_); }
  // Each call truncates the file, and the temporary stream closes it at the end of the statement,
  // so a load that follows sees the complete text.
  void Write(const std::string& text) {
    std::ofstream(dir_.path() / "Resources" / "Config" / "SdkSimulation.json") << text;
  }
  TempDir dir_{"config"};
  std::string previous_;
};

TEST_F(SdkConfigFile, AppliesTheFileOverTheGivenValues) {
  // "kind" identifies the file and is no setting; the zero error count below shows that it is not
  // reported as an unknown member.
  Write(R"({"kind": "sdk-simulation", "fill_rate": 0.75, "watch_to_end": false, "country_code": "br",
            "device_language": "Portuguese", "seed": 9})");
  SdkConfig c;
  c.adLength = 7;  // left out of the file: kept
  ASSERT_TRUE(LoadSdkConfig(c));
  EXPECT_FLOAT_EQ(c.fillRate, 0.75f);
  EXPECT_FALSE(c.watchToEnd);
  EXPECT_EQ(c.countryCode, "BR");
  EXPECT_EQ(c.deviceLanguage, "Portuguese");
  EXPECT_EQ(c.seed, 9u);
  EXPECT_FLOAT_EQ(c.adLength, 7.0f);
  EXPECT_EQ(ContentErrors::Count(), 0);
}

// A bad member costs only itself. The file is stricter than the overrides about types: "offline":
// 1 is an error here, while "development_build=1" is accepted by Apply.
TEST_F(SdkConfigFile, BadMembersAreContentErrorsAndTheRestApplies) {
  Write(R"({"kind": "sdk-simulation", "fill_rate": "high", "offline": 1, "ad_length": 4, "colour": "red",
            "consent_dialog_state": 7})");
  SdkConfig c;
  ASSERT_TRUE(LoadSdkConfig(c));
  EXPECT_FLOAT_EQ(c.adLength, 4.0f);
  // The refused members leave their fields alone, so this and the next two checks see the values
  // of a fresh SdkConfig.
  EXPECT_FLOAT_EQ(c.fillRate, 1.0f);
  EXPECT_FALSE(c.offline);
  EXPECT_EQ(c.consentDialogState, 2);
  ASSERT_EQ(ContentErrors::Count(), 4);
  std::vector<std::string> fields;
  for (const auto& e : ContentErrors::All()) {
    EXPECT_EQ(e.file, "Resources/Config/SdkSimulation.json");
    fields.push_back(e.field);
  }
  // Sorted so that the order in which the errors are reported does not matter.
  std::sort(fields.begin(), fields.end());
  EXPECT_EQ(fields, (std::vector<std::string>{"colour", "consent_dialog_state", "fill_rate", "offline"}));
}

// A missing file gives a warning but no content error; a file that is present but unusable gives
// exactly one. LoadSdkConfig returns false for both and leaves the given values as they were.
TEST_F(SdkConfigFile, MissingOrWrongFileChangesNothing) {
  SdkConfig c;
  c.fillRate = 0.3f;
  EXPECT_FALSE(LoadSdkConfig(c));  // no file
  EXPECT_EQ(Log::Count(LogLevel::Warning, "no \"Config/SdkSimulation\" settings"), 1);
  EXPECT_EQ(ContentErrors::Count(), 0);
  for (const char* text : {R"({"kind": "prefab"})", "{ not json", R"([1, 2])"}) {
    // The path is the same in every round, so a cached result of an earlier load must not stand in
    // for the new text.
    Resources::ClearCache();
    ContentErrors::Clear();
    Write(text);
    EXPECT_FALSE(LoadSdkConfig(c)) << text;
    EXPECT_EQ(ContentErrors::Count(), 1) << text;
  }
  EXPECT_FLOAT_EQ(c.fillRate, 0.3f);
}
