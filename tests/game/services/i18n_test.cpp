// Languages: the first start's choice from the device, lookups with their fallbacks (base file,
// empty text, missing table), cycling, damaged tables and stored codes, and the translated texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/sdk/Languages.h"
#include "engine/sdk/Sdk.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/services/BNDataManager.h"
#include "game/services/BNManager.h"
#include "game/services/I18nElement.h"
#include "game/services/I18nManager.h"
#include "game/services/I18nResourcesManager.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Brannoc::Quillkit;
namespace fs = std::filesystem;

// The stored language's key in the preference store (BNDataManager: key and version 1).
const std::string kStoredLanguage = BNDataManager::LANGUAGE + "1";

// Files of a content folder, by path under Resources.
using Files = std::map<std::string, std::string>;

// Each key stands for one lookup case in French: PLAY is in both files, QUIT and ONLY_BASE only in
// the base, and EMPTY is an empty text with no base entry to replace it.
const Files kEnglishAndFrench = {
    {"I18n/EN.json", R"({"PLAY": "Play", "QUIT": "Quit", "EMPTY": "Empty"})"},
    {"I18n/FR.json", R"({"PLAY": "Jouer", "EMPTY": ""})"},
    {"I18nBase/FR.json", R"({"PLAY": "Play", "QUIT": "Quit", "ONLY_BASE": "From the base"})"},
};

// Each test runs on a small content folder written for it, and on a services root assembled by
// hand with only the managers that languages need.
class I18nTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Brannoc::RegisterGameTypes();
    Use(kEnglishAndFrench);
    // Cleared after the setup, so that tests counting log lines see only their own.
    engine::Log::Clear();
  }
  void TearDown() override {
    // The content folder is a process-wide setting; without this, later tests would look for their
    // assets in a temporary folder that is gone. The cache is dropped too, since it may hold
    // assets from there.
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::Resources::ClearCache();
  }

  // A content folder holding exactly `files`.
  void Use(const Files& files) {
    // Each call gets a new numbered folder, so a second Use() within a test cannot pick up files
    // left by the first.
    fs::path root = content_.path() / std::to_string(++uses_);
    fs::create_directories(root / "Resources");
    for (const auto& [path, text] : files) {
      fs::path f = root / "Resources" / path;
      fs::create_directories(f.parent_path());
      // The unnamed stream closes at the end of the statement, so the text is on disk before the
      // folder is put to use.
      std::ofstream(f) << text;
    }
    // The shipped flags of English and French.
    fs::create_directories(root / "Resources/Sprites/I18n");
    // Copied because the current flag is loaded as a real image, and a content folder without it
    // would have nothing to show.
    for (const char* code : {"EN", "FR"})
      fs::copy_file(fs::path(DEADLINE_SOURCE_CONTENT_DIR) / "Resources/Sprites/I18n" / (std::string(code) + ".png"),
                    root / "Resources/Sprites/I18n" / (std::string(code) + ".png"));
    engine::Resources::SetContentDir(root.string());
    engine::Resources::ClearCache();
  }

  // The services root with its data manager, the language tables and the language manager, on
  // a device speaking `deviceLanguage`, with `stored` as the stored language ("" = none).
  I18nManager* Start(engine::World& world, const std::string& deviceLanguage, const std::string& stored = "") {
    // The device language and the stored code must be in place before Attach, because the managers
    // read them while starting. The preferences belong to the running world, so the world has to
    // exist before this call.
    engine::Sdk::Get().config().deviceLanguage = deviceLanguage;
    if (!stored.empty()) engine::PlayerPrefs::Store().SetString(kStoredLanguage, stored);
    auto root = std::make_unique<engine::GameObject>("BNManager");
    root->AddComponent<BNManager>();
    Child<BNDataManager>(*root, "BNDataManager");
    auto* tables = Child<I18nResourcesManager>(*root, "I18nResourcesManager");
    auto* i18n = Child<I18nManager>(*root, "I18nManager");
    // Linked while the tree is still detached, so the language manager finds its tables as soon as
    // it starts.
    i18n->i18NResourcesManager.Reset(tables);
    // Starts the whole tree at once; the tests read the stored language straight after this call,
    // without stepping a frame.
    world.Attach(std::move(root));
    return i18n;
  }

  // Adds a child object with one component. The parent takes ownership of the object, so the
  // returned pointer is valid only as long as the parent lives.
  template <class T>
  static T* Child(engine::GameObject& parent, const char* name) {
    auto o = std::make_unique<engine::GameObject>(name);
    T* c = o->AddComponent<T>();
    parent.AddChild(std::move(o));
    return c;
  }

  // A text object showing `key`, with an I18nElement unless `withText` is false (then only the
  // element, on an object without a Text).
  static engine::Text* Label(engine::World& world, const std::string& key, bool withText = true) {
    auto o = std::make_unique<engine::GameObject>("Label");
    engine::Text* text = nullptr;
    // The key is written into the text before the object is attached, because the element takes
    // its key from there when it starts. Without a text the function returns null and the key goes
    // unused.
    if (withText) {
      text = o->AddComponent<engine::Text>();
      text->text = key;
    }
    o->AddComponent<I18nElement>();
    world.Attach(std::move(o));
    return text;
  }

  // The "(none)" default keeps a missing key apart from a stored empty text.
  static std::string Stored() { return engine::PlayerPrefs::Store().GetString(kStoredLanguage, "(none)"); }

  testsupport::TempDir content_{"i18n"};
  int uses_ = 0;
};

// Each world is one run of the game over the same data folder. The device language changes every
// time, so a stored code that stays the same proves that the device was asked only once.
TEST_F(I18nTest, TheFirstStartStoresTheDeviceLanguageAndLaterStartsKeepTheStoredOne) {
  testsupport::TempDir data("i18n-data");
  engine::WorldOptions options;
  options.dataDir = data.path().string();
  {
    engine::World world(options);
    Start(world, "German");
    // The content has no German table, yet the code is stored: the first choice follows the device
    // and not the tables at hand.
    EXPECT_EQ(Stored(), "DE");
    world.Quit();
  }
  {
    engine::World world(options);
    I18nManager* i18n = Start(world, "French");
    EXPECT_EQ(Stored(), "DE");
    // A choice made by the player replaces the stored code, and the third run must find it.
    i18n->SetLanguage("FR");
    world.Quit();
  }
  engine::World world(options);
  Start(world, "Japanese");
  EXPECT_EQ(Stored(), "FR");
}

// Covers languages that share another one's code, codes that differ from the usual ones, and names
// without a mapping, including an empty one, which end at EN.
TEST_F(I18nTest, DeviceLanguagesMapToTheirCodes) {
  const struct {
    const char* device;
    const char* code;
  } cases[] = {{"German", "DE"},
               {"Catalan", "ES"},
               {"Basque", "ES"},
               {"Ukrainian", "RU"},
               {"ChineseTraditional", "ZH"},
               {"Hebrew", "IW"},
               {"Indonesian", "IN"},
               {"SerboCroatian", "SH"},
               {"Unknown", "EN"},
               {"Hindi", "EN"},
               {"", "EN"}};
  for (const auto& c : cases) EXPECT_EQ(I18nManager::LanguageCode(c.device), c.code) << c.device;
}

// Two steps are checked in a row. The locale loses its encoding and modifier and gets a dash, so
// "sr_RS@latin" becomes "sr-RS", and that tag then leads to SH. C and POSIX name no language and
// give an empty tag, while a plain name like "German" passes through unchanged.
TEST(I18nDeviceLanguage, TheSystemLocaleAndTheCommandLineGiveALanguageCode) {
  const struct {
    const char* locale;  // or a tag or name as --lang takes it
    const char* tag;     // LocaleToLanguageTag
    const char* code;    // through DeviceLanguageNameOf and LanguageCode
  } cases[] = {
      {"de_DE.UTF-8", "de-DE", "DE"},
      {"pt_BR", "pt-BR", "PT"},
      {"zh_TW.Big5", "zh-TW", "ZH"},
      {"sr_RS@latin", "sr-RS", "SH"},
      {"nb_NO.UTF-8", "nb-NO", "NO"},
      {"ca_ES", "ca-ES", "ES"},
      {"C.UTF-8", "", "EN"},
      {"POSIX", "", "EN"},
      {"xx_YY", "xx-YY", "EN"},
      {"German", "German", "DE"},
      {"ja", "ja", "JA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const std::string tag = engine::LocaleToLanguageTag(c.locale);
    EXPECT_EQ(tag, c.tag);
    EXPECT_EQ(I18nManager::LanguageCode(engine::DeviceLanguageNameOf(tag)), c.code);
  }
}

TEST(I18nDeviceLanguage, LcAllThenLcMessagesThenLangNameTheSystemLanguage) {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // The old values are copied into strings, because the pointers from getenv may become invalid
  // once the environment is changed.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* v : vars)
    if (const char* old = std::getenv(v)) saved.emplace_back(v, old);
  const struct {
    const char* all;
    const char* messages;
    const char* lang;
    const char* tag;
  } cases[] = {
      {"fr_FR.UTF-8", "de_DE", "ja_JP", "fr-FR"},
      {"", "de_DE", "ja_JP", "de-DE"},
      {"", "", "ja_JP.UTF-8", "ja-JP"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const char* values[] = {c.all, c.messages, c.lang};
    // An empty entry in the table means that the variable is removed, not set to an empty text.
    for (int i = 0; i < 3; ++i) {
      if (*values[i])
        setenv(vars[i], values[i], 1);
      else
        unsetenv(vars[i]);
    }
    EXPECT_EQ(engine::SystemLanguageTag(), c.tag) << c.all << " / " << c.messages << " / " << c.lang;
  }
  // All three are removed first and then only the saved ones set again, so a variable that did not
  // exist before the test does not exist after it either.
  for (const char* v : vars) unsetenv(v);
  for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

TEST_F(I18nTest, LookupsFallBackToTheBaseFileThenToTheKey) {
  engine::World world;
  I18nManager* i18n = Start(world, "French");
  ASSERT_EQ(i18n->GetLanguage(), "FR");
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {
      {"PLAY", "Jouer"},               // in both: the language file's
      {"ONLY_BASE", "From the base"},  // only in the base
      {"QUIT", "Quit"},                // missing from the language, filled by the base
      {"EMPTY", "EMPTY"},              // an empty translation shows the key
      {"NOWHERE", "NOWHERE"},          // in neither
  };
  // A lookup never yields an empty text here: when neither file has something to show, the key
  // itself comes back, so a gap stays visible on screen.
  for (const auto& c : cases) EXPECT_EQ(i18n->GetString(c.key), c.shown) << c.key;
}

// "fr" has a table only under "FR", so codes are matched with their case, and a stored empty text
// counts as a choice just like an unknown code.
TEST_F(I18nTest, AStoredLanguageWithoutATableReadsAsEnglishButShowsTheKeys) {
  for (const char* stored : {"DE", "XX", "fr", ""}) {
    SCOPED_TRACE(std::string("stored \"") + stored + "\"");
    engine::World world;
    // Written directly and not through Start(), where an empty string means that nothing is
    // stored.
    engine::PlayerPrefs::Store().SetString(kStoredLanguage, stored);
    I18nManager* i18n = Start(world, "French");
    EXPECT_EQ(Stored(), stored);  // a stored choice is never replaced at start
    EXPECT_EQ(i18n->GetLanguage(), "EN");
    // The English table does hold "Play", but lookups go by the stored code, which has no table,
    // so the key is shown even though GetLanguage() says EN.
    EXPECT_EQ(i18n->GetString("PLAY"), "PLAY");
    auto flag = i18n->GetCurrentStrite();  // the flag shows English too
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->path, "Sprites/I18n/EN");
  }
}

TEST_F(I18nTest, NextLanguagesWrapsAndMovesOnFromEnglishWhenTheStoredOneHasNoTable) {
  // The cycle runs in the order of the codes: DE, EN, FR and back to DE.
  Use({{"I18n/DE.json", R"({"K": "de"})"}, {"I18n/EN.json", R"({"K": "en"})"}, {"I18n/FR.json", R"({"K": "fr"})"}});
  const struct {
    const char* stored;
    // JA has no table and counts as English, so the step from it leads to FR, just as from EN.
    const char* next;
  } withEnglish[] = {{"DE", "EN"}, {"EN", "FR"}, {"FR", "DE"}, {"JA", "FR"}};
  for (const auto& c : withEnglish) {
    engine::World world;
    I18nManager* i18n = Start(world, "English", c.stored);
    i18n->NextLanguages();
    EXPECT_EQ(Stored(), c.next) << "from " << c.stored;
  }
  Use({{"I18n/DE.json", R"({"K": "de"})"}, {"I18n/FR.json", R"({"K": "fr"})"}});
  engine::World world;
  I18nManager* i18n = Start(world, "English", "JA");
  i18n->NextLanguages();
  EXPECT_EQ(Stored(), "DE");  // no English table: the first language
}

TEST_F(I18nTest, ElementsShowTheirKeysTranslationAndFollowTheCycle) {
  engine::World world;
  I18nManager* i18n = Start(world, "English");
  int changes = 0;
  // The counter is captured by reference and has to outlive the manager's use of the callback.
  i18n->onChange.Add([&changes] { ++changes; });
  engine::Text* play = Label(world, "PLAY");
  engine::Text* unknown = Label(world, "NOT_A_KEY");
  // Translated on being attached, before any language change; a key without a translation leaves
  // the text as it was.
  EXPECT_EQ(play->text, "Play");
  EXPECT_EQ(unknown->text, "NOT_A_KEY");
  // With two tables each step switches to the other one, so this goes to French and the next call
  // wraps back to English.
  i18n->NextLanguages();
  EXPECT_EQ(Stored(), "FR");
  EXPECT_EQ(play->text, "Jouer");
  EXPECT_EQ(changes, 1);
  // A destroyed element leaves the list; the next cycle updates the others only.
  world.Destroy(unknown->gameObject());
  EXPECT_EQ(i18n->elementCount(), 1u);
  i18n->NextLanguages();
  EXPECT_EQ(play->text, "Play");
  EXPECT_EQ(changes, 2);
}

TEST_F(I18nTest, AnElementWithoutATextSaysSoAndDoesNothing) {
  engine::World world;
  I18nManager* i18n = Start(world, "English");
  Label(world, "", false);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Text component not found for translation"), 1);
  // The element did not register itself, so later changes have no missing text to run into.
  EXPECT_EQ(i18n->elementCount(), 0u);
  i18n->NextLanguages();  // nothing to update, no crash
  EXPECT_EQ(Stored(), "FR");
}

// Two levels of damage are told apart. If the file as a whole is no JSON object, the language
// counts as not loaded; if a single entry is bad, only that entry is dropped and the base fills
// in. For {"PLAY": 3, "QUIT": "Quitter"} the table loads and PLAY shows the base's "Play".
TEST_F(I18nTest, DamagedTablesFallBackAndAreLoggedOnce) {
  const struct {
    const char* name;
    const char* fr;
    const char* shownForPlay;  // in French
    const char* logged;        // a part of the one log line
    bool frLoaded;
  } cases[] = {
      {"not JSON", "{\"PLAY\": ", "PLAY", "not valid JSON", false},
      {"an array", R"(["PLAY", "Jouer"])", "PLAY", "JSON array, not an object", false},
      {"a text", R"("Jouer")", "PLAY", "JSON string, not an object", false},
      {"a number value", R"({"PLAY": 3, "QUIT": "Quitter"})", "Play", "PLAY: is a number", true},
      {"an object value", R"({"PLAY": {"text": "Jouer"}})", "Play", "PLAY: is a object", true},
      {"a duplicate key", R"({"PLAY": "Jouer", "PLAY": "Lancer"})", "Lancer", "PLAY: is written twice", true},
      {"a key of another form", R"({"Play now": "Jouer"})", "Play", "Play now: is not a key", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Use({{"I18n/EN.json", R"({"PLAY": "Play"})"}, {"I18n/FR.json", c.fr}, {"I18nBase/FR.json", R"({"PLAY": "Play"})"}});
    // Cleared in each round, so the counts below belong to this case alone.
    engine::Log::Clear();
    engine::World world;
    I18nManager* i18n = Start(world, "French");
    EXPECT_EQ(i18n->i18NResourcesManager->GetStrings("FR") != nullptr, c.frLoaded);
    EXPECT_EQ(i18n->GetLanguage(), c.frLoaded ? "FR" : "EN");
    // The base file is present in every case, yet it does not stand in for an unusable language
    // file: the key is shown then.
    EXPECT_EQ(i18n->GetString("PLAY"), c.frLoaded ? c.shownForPlay : "PLAY");
    // One line names the file and the next check finds the reason once, so the lookups made in
    // between must not report the damage again.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Resources/I18n/FR.json"), 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, c.logged), 1);
  }
}

TEST(I18nTable, TheShippedTablesAreCompleteAndEveryBaseIsTheEnglishTable) {
  // This test has no fixture, so it selects the shipped content itself.
  engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
  // Reads and parses the file directly, past the resource cache and the fallback to the base, so a
  // gap in a language file cannot be hidden by its base.
  auto read = [](const std::string& path) {
    std::ifstream in(std::string(DEADLINE_SOURCE_CONTENT_DIR) + "/Resources/" + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseI18nTable(text);
  };
  I18nTable english = read("I18n/EN.json");
  ASSERT_TRUE(english.usable);
  for (const char* code : {"FR", "DE", "ES", "PT", "JA", "ZH"}) {
    SCOPED_TRACE(code);
    I18nTable t = read(std::string("I18n/") + code + ".json");
    EXPECT_TRUE(t.usable);
    EXPECT_TRUE(t.problems.empty());
    for (const auto& [key, text] : english.strings) {
      // Must come before the next check, because operator[] adds a missing key with an empty text
      // and the count would then be 1.
      EXPECT_EQ(t.strings.count(key), 1u) << key;
      EXPECT_FALSE(t.strings[key].empty()) << key;
    }
    // Compares whole tables, so a base with a missing, additional or outdated English text fails.
    EXPECT_EQ(read(std::string("I18nBase/") + code + ".json").strings, english.strings);
  }
}

}  // namespace
