// Journals: memory and JSON-lines files, masking.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"

using namespace engine;
using namespace sdktest;

TEST(MaskSecret, KeepsOnlyTheLastFourCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {{"", ""}, {"abc", "***"}, {"abcd", "****"}, {"abcde", "*bcde"}, {"0123456789", "******6789"}};
  for (const Case& c : cases) EXPECT_EQ(MaskSecret(c.in), c.out) << c.in;
}

class JournalFiles : public SdkWorld {
 protected:
  WorldOptions Options() override {
    WorldOptions o;
    o.dataDir = (data.path() / "data").string();
    return o;
  }
  TempDir data{"journal"};
};

TEST_F(JournalFiles, EveryServiceWritesWhatItWasAskedAsJsonLines) {
  InitializeAds();
  sdk().ads.interstitial.Load("inter-1");
  world->StepSeconds(1.0);
  sdk().haptics.Play(HapticPreset::LightImpact);
  Url::Open("https://example.com");
  Url::Open("mailto:x@example.com");
  sdk().analytics.LogEvent("bn_level_finished");
  sdk().attributionB.GetInstance("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  world->StepFrames(1);

  const auto dir = data.path() / "data";
  auto ads = ReadJsonLines(dir / "sdk-ads.jsonl");
  ASSERT_EQ(ads.size(), sdk().ads.journal().entries().size());
  std::vector<std::string> names;
  for (const auto& l : ads)
    names.push_back(l.contains("call") ? l["call"].get<std::string>() : "->" + l["callback"].get<std::string>());
  EXPECT_EQ(names, sdk().ads.journal().Names());
  EXPECT_EQ(names, (std::vector<std::string>{"SetSdkKey", "Initialize", "->onInitialized", "LoadInterstitial",
                                             "->onInterstitialLoaded"}));
  EXPECT_NEAR(ads[4]["time"].get<double>(), ads[3]["time"].get<double>() + 0.5, 1.0 / 60 + 1e-9);
  EXPECT_EQ(ads[4]["args"]["adUnitId"], "inter-1");

  auto url = ReadJsonLines(dir / "sdk-url.jsonl");
  ASSERT_EQ(url.size(), 2u);
  EXPECT_EQ(url[0]["args"]["opened"], true);
  EXPECT_EQ(url[1]["args"]["opened"], false);
  EXPECT_EQ(ReadJsonLines(dir / "sdk-haptics.jsonl").size(), 1u);
  EXPECT_EQ(ReadJsonLines(dir / "sdk-analytics.jsonl").size(), 1u);

  // No file anywhere holds a secret in clear text.
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(f.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("secret-key"), std::string::npos) << f.path();
    EXPECT_EQ(text.find("ABCDEFGH"), std::string::npos) << f.path();
  }
}

TEST_F(SdkWorld, WithoutADataFolderJournalsStayInMemory) {
  sdk().haptics.Play(HapticPreset::Success);
  EXPECT_EQ(sdk().haptics.journal().Count("Play"), 1);
  EXPECT_EQ(sdk().Journals().size(), 11u);
}

TEST_F(JournalFiles, OnlyServicesThatWereAskedSomethingHaveAFile) {
  sdk().haptics.Play(HapticPreset::Success);
  std::vector<std::string> files;
  for (const auto& f : std::filesystem::directory_iterator(data.path() / "data"))
    files.push_back(f.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"sdk-haptics.jsonl"});
}
