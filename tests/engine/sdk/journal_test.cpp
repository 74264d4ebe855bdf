// Journals: memory and JSON-lines files, masking.
#include <gtest/gtest.h>

#include "SdkTestSupport.h"

using namespace engine;
using namespace sdktest;

// The length is kept. Up to four characters everything is masked, so "abcd" gives "****"; from
// five on the last four stay readable, so "abcde" gives "*bcde".
TEST(MaskSecret, KeepsOnlyTheLastFourCharacters) {
  struct Case {
    std::string in, out;
  } cases[] = {{"", ""}, {"abc", "***"}, {"abcd", "****"}, {"abcde", "*bcde"}, {"0123456789", "******6789"}};
  for (const Case& c : cases) EXPECT_EQ(MaskSecret(c.in), c.out) << c.in;
}

// A world with a data folder, which makes the journals write files. The tests read them back while
// the world is still running.
class JournalFiles : public SdkWorld {
 protected:
  // Uses the member data, so it may only be called once the fixture is fully constructed.
  WorldOptions Options() override {
    WorldOptions o;
    o.dataDir = (data.path() / "data").string();
    return o;
  }
  TempDir data{"journal"};
};

// Asks several services for something, then compares the files with the journals in memory: one
// line per entry, in the same order.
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
  // A line has either a "call" or a "callback" member. The "->" put before callbacks rebuilds the
  // form that Names() returns.
  for (const auto& l : ads)
    names.push_back(l.contains("call") ? l["call"].get<std::string>() : "->" + l["callback"].get<std::string>());
  EXPECT_EQ(names, sdk().ads.journal().Names());
  EXPECT_EQ(names, (std::vector<std::string>{"SetSdkKey", "Initialize", "->onInitialized", "LoadInterstitial",
                                             "->onInterstitialLoaded"}));
  // Entries 3 and 4 are the load request and its answer. The answer is due after 0.5 seconds but
  // can only arrive on a frame, hence a tolerance of one frame at 60 per second.
  EXPECT_NEAR(ads[4]["time"].get<double>(), ads[3]["time"].get<double>() + 0.5, 1.0 / 60 + 1e-9);
  EXPECT_EQ(ads[4]["args"]["adUnitId"], "inter-1");

  auto url = ReadJsonLines(dir / "sdk-url.jsonl");
  // The refused mail address is journalled too, so there are two lines.
  ASSERT_EQ(url.size(), 2u);
  EXPECT_EQ(url[0]["args"]["opened"], true);
  EXPECT_EQ(url[1]["args"]["opened"], false);
  EXPECT_EQ(ReadJsonLines(dir / "sdk-haptics.jsonl").size(), 1u);
  EXPECT_EQ(ReadJsonLines(dir / "sdk-analytics.jsonl").size(), 1u);

  // No file anywhere holds a secret in clear text.
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    // The raw text is searched instead of parsed members, so a key would be found wherever it
    // stood in a line.
    std::ifstream in(f.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("secret-key"), std::string::npos) << f.path();
    // The start of the key given to GetInstance. Masking leaves only its last four characters, so
    // this part must not appear.
    EXPECT_EQ(text.find("ABCDEFGH"), std::string::npos) << f.path();
  }
}

TEST_F(SdkWorld, WithoutADataFolderJournalsStayInMemory) {
  sdk().haptics.Play(HapticPreset::Success);
  EXPECT_EQ(sdk().haptics.journal().Count("Play"), 1);
  // A fixed count: a service that gains or loses a journal has to be reflected here.
  EXPECT_EQ(sdk().Journals().size(), 11u);
}

TEST_F(JournalFiles, OnlyServicesThatWereAskedSomethingHaveAFile) {
  sdk().haptics.Play(HapticPreset::Success);
  std::vector<std::string> files;
  // A file comes into being with the first entry. The exact comparison also shows that no
  // device-id file is made while nothing asks for the identifier.
  for (const auto& f : std::filesystem::directory_iterator(data.path() / "data"))
    files.push_back(f.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"sdk-haptics.jsonl"});
}

// Entries beyond the window drop out at the old end, but total(), Count() and Last() still cover
// everything that was added. The table runs from an empty journal, through one just full and one
// entry over, to a window of a single entry.
TEST(SdkJournalWindow, HoldsTheLastEntriesWhileCountsAndLastCoverThemAll) {
  struct Case {
    size_t window;
    int added;  // alternately calls "Load" and callbacks "onLoaded", args {"i": n}
  } cases[] = {{8, 0}, {8, 5}, {8, 8}, {8, 9}, {8, 500}, {1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << c.window << ", " << c.added << " added");
    SdkJournal j("ads", nullptr);
    // Set before the first entry, so the window applies to the whole run.
    j.SetWindow(c.window);
    for (int i = 0; i < c.added; ++i) {
      if (i % 2)
        j.Callback("onLoaded", {{"i", i}});
      else
        j.Call("Load", {{"i", i}});
    }
    const size_t held = std::min<size_t>(c.window, static_cast<size_t>(c.added));
    ASSERT_EQ(j.entries().size(), held);
    EXPECT_EQ(j.entries().total(), static_cast<size_t>(c.added));
    std::vector<std::string> names;
    for (size_t k = 0; k < held; ++k) {
      // Turns a place in the window into the number of the entry. With window 8 and 9 added, held
      // is 8 and k = 0 gives 1, because entry 0 has dropped out.
      const int i = static_cast<int>(c.added - held + k);
      EXPECT_EQ(j.entries()[k].args["i"], i);
      names.push_back(i % 2 ? "->onLoaded" : "Load");
    }
    EXPECT_EQ(j.Names(), names);
    // Even numbers are loads and odd ones callbacks. With 9 added that makes 5 loads (0, 2, 4, 6,
    // 8) and 4 callbacks.
    EXPECT_EQ(j.Count("Load"), (c.added + 1) / 2);
    EXPECT_EQ(j.Count("onLoaded"), c.added / 2);
    const SdkJournalEntry* lastLoad = j.Last("Load");
    ASSERT_EQ(lastLoad != nullptr, c.added > 0);
    if (lastLoad) {
      // The largest even number below c.added. With window 1 and 4 added only callback 3 is held,
      // yet the last load must still be found: (4 - 1) / 2 * 2 = 2.
      EXPECT_EQ(lastLoad->args["i"], (c.added - 1) / 2 * 2);
    }
  }
}

// Since counts and last entries are kept apart from the window, emptying the window alone would
// not be enough.
TEST(SdkJournalWindow, ClearForgetsCountsAndLastEntries) {
  SdkJournal j("ads", nullptr);
  for (int i = 0; i < 3; ++i) j.Call("Load");
  j.Clear();
  EXPECT_TRUE(j.entries().empty());
  EXPECT_EQ(j.Count("Load"), 0);
  EXPECT_EQ(j.Last("Load"), nullptr);
}

TEST_F(SdkWorld, ServiceListsKeepTheRecentEntriesAndExactCounts) {
  // Goes 50 past the window whatever its size, so some entries are sure to have dropped out.
  const int plays = static_cast<int>(kSdkJournalWindow) + 50;
  for (int i = 0; i < plays; ++i) sdk().haptics.Play(i % 3 ? HapticPreset::Success : HapticPreset::Failure);
  EXPECT_EQ(sdk().haptics.played().size(), kSdkJournalWindow);
  EXPECT_EQ(sdk().haptics.played().total(), static_cast<size_t>(plays));
  // Every third play, starting with number 0, is a Failure, so the count is plays / 3 rounded up.
  // Ten plays would give 0, 3, 6 and 9, which is (10 + 2) / 3 = 4.
  EXPECT_EQ(sdk().haptics.PlayCount(HapticPreset::Failure), (plays + 2) / 3);
  EXPECT_EQ(sdk().haptics.PlayCount(HapticPreset::Success), plays - (plays + 2) / 3);
  EXPECT_EQ(sdk().haptics.journal().entries().size(), kSdkJournalWindow);
  EXPECT_EQ(sdk().haptics.journal().Count("Play"), plays);

  // Only the last event has its own name, which shows that the newest end of the list is the one
  // that is kept.
  for (int i = 0; i < plays; ++i) sdk().analytics.LogEvent(i == plays - 1 ? "bn_last" : "bn_level_finished");
  EXPECT_EQ(sdk().analytics.events().size(), kSdkJournalWindow);
  EXPECT_EQ(sdk().analytics.events().back().name, "bn_last");
}

TEST_F(JournalFiles, AServiceFileRotatesAtItsLimit) {
  const auto dir = data.path() / "rotating";
  // Measures a real entry instead of assuming a length, so the limit follows the JSON format if
  // that changes.
  const std::string line = [] {
    SdkJournalEntry e;
    e.name = "Play";
    e.args = {{"preset", 1}, {"name", HapticPresetName(HapticPreset::Success)}};
    return e.ToJson();
  }();
  // Times differ in length; a limit of about four lines leaves room for three at least.
  LogFileLimits limits;
  // For a 90-byte line the limit is 400 bytes; three lines fit as long as none is longer than 133.
  limits.maxBytes = 4 * (line.size() + 10);
  // One old file is kept. With 40 plays the journal rotates many times, so a file numbered 2 would
  // appear if this were ignored.
  limits.keep = 1;
  sdk().haptics.journal().OpenIn(dir.string(), limits);
  const int plays = 40;
  for (int i = 0; i < plays; ++i) {
    // Gives each entry a time of its own; the strict comparison of times below depends on that.
    world->StepFrames(1);
    sdk().haptics.Play(HapticPreset::Success);
  }
  const auto current = dir / "sdk-haptics.jsonl";
  const auto old = dir / "sdk-haptics.1.jsonl";
  // The size queries below throw for a file that does not exist, so the test stops here instead.
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_FALSE(std::filesystem::exists(dir / "sdk-haptics.2.jsonl"));
  EXPECT_LE(std::filesystem::file_size(current), limits.maxBytes);
  EXPECT_LE(std::filesystem::file_size(old), limits.maxBytes);
  auto older = ReadJsonLines(old), newer = ReadJsonLines(current);
  ASSERT_FALSE(newer.empty());
  EXPECT_GE(older.size(), 3u);
  // The newest entry is the last line of the current file, and the old file ends just before
  // the current one begins.
  const auto& entries = sdk().haptics.journal().entries();
  // Compared exactly, so the time must survive being written as text and read back.
  EXPECT_EQ(newer.back()["time"].get<double>(), entries.back().time);
  EXPECT_LT(older.back()["time"].get<double>(), newer.front()["time"].get<double>());
  // Counted from the newest end: with 3 lines in the current file this is the fourth entry from
  // the end. It must be the old file's last line, which proves that no entry was lost at the
  // rotation.
  EXPECT_EQ(entries[entries.size() - newer.size() - 1].time, older.back()["time"].get<double>());
}
