// The language checks of `deadline validate`: damaged and incomplete tables, translated texts
// whose key some language lacks, and texts that do not fit their rectangle in some language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/checks/I18nChecks.h"
#include "game/services/I18nElement.h"
#include "game/services/I18nResourcesManager.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary content directory holding only the EN and DE flags, to which it adds
// its own tables and scenes. The error list and the resource cache are global, so they are cleared
// around the tests to keep one from seeing another's leftovers.
class I18nChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    Brannoc::RegisterGameTypes();
    engine::ContentErrors::Clear();
    // Only these two languages get a flag, which is why a table for any other code can be reported
    // as lacking one.
    for (const char* code : {"EN", "DE"}) {
      fs::create_directories(dir.path() / "Resources/Sprites/I18n");
      fs::copy_file(fs::path(DEADLINE_SOURCE_CONTENT_DIR) / "Resources/Sprites/I18n" / (std::string(code) + ".png"),
                    dir.path() / "Resources/Sprites/I18n" / (std::string(code) + ".png"));
    }
  }
  // The fit test points Resources at the temporary directory, so the shipped one is restored and
  // cached content dropped before that directory goes away.
  void TearDown() override {
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::Resources::ClearCache();
    engine::ContentErrors::Clear();
  }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((dir.path() / file).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // check reads it.
    std::ofstream(dir.path() / file) << text;
  }
  // Every error as "file | object | field | message".
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& e : engine::ContentErrors::All())
      out.push_back(e.file + " | " + e.object + " | " + e.field + " | " + e.message);
    return out;
  }
  // Matches any part of a formatted line, so callers can leave out the fields they don't care
  // about.
  static bool Has(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  // Being a member, it exists before SetUp and outlasts TearDown, which both rely on.
  testsupport::TempDir dir{"i18n-checks"};
};

// Plants one or more faults in each file and expects exactly the matching reports. In DE, NEXT is
// reported twice: once because 7 is not a text, and once as missing, since an unusable entry does
// not count. QUIT is absent from the DE table but present in its base file, so it is not reported.
TEST_F(I18nChecks, TablesAreReportedWithTheirFileKeyAndProblem) {
  Write("Resources/I18n/EN.json", R"({"PLAY": "Play", "NEXT": "Next", "QUIT": "Quit"})");
  Write("Resources/I18n/DE.json", R"({"PLAY": "Spielen", "PLAY": "Los", "NEXT": 7, "Quit": "Ende"})");
  Write("Resources/I18n/fr.json", R"(["not", "an", "object"])");
  Write("Resources/I18nBase/DE.json", R"({"QUIT": "Quit"})");
  Write("Resources/I18nBase/IT.json", R"({"PLAY": "Play"})");
  // Four labels cover the cases: a known key, a text not shaped like a key, a well-formed key no
  // table has, and a plain text without I18nElement, which the check leaves alone.
  Write("Scenes/Game.json", R"({"kind": "scene", "objects": [{"name": "Canvas", "components": [], "children": [
      {"name": "Play", "components": [{"type": "Text", "text": "PLAY"}, {"type": "I18nElement"}]},
      {"name": "Odd", "components": [{"type": "Text", "text": "Not a key"}, {"type": "I18nElement"}]},
      {"name": "Missing", "components": [{"type": "Text", "text": "MISSING"}, {"type": "I18nElement"}]},
      {"name": "Plain", "components": [{"type": "Text", "text": "Plain text, not translated"}]}]}]})");
  Brannoc::checks::CheckI18nTables(dir.path().string());
  auto errors = Errors();
  // Paths are relative to the content directory. The languages lacking MISSING are listed as DE
  // and EN only; fr, whose file is not an object, is not among them.
  const char* expected[] = {
      "Resources/I18n/DE.json |  | PLAY | the table's entry is written twice",
      "Resources/I18n/DE.json |  | NEXT | the table's entry is a number, not a text",
      "Resources/I18n/DE.json |  | Quit | the table's entry is not a key",
      "Resources/I18n/DE.json |  | NEXT | the key of the English table is missing here and in the base",
      "Resources/I18n/fr.json |  |  | the table's entry is a JSON array, not an object",
      "Resources/I18n/fr.json |  |  | a language table is named by its code",
      "Resources/I18n/fr.json |  |  | the language fr has no flag",
      "Resources/I18nBase/IT.json |  |  | a base file of no language",
      "Scenes/Game.json | Canvas/Odd | Text.text | a translated text holds its key",
      "Scenes/Game.json | Canvas/Missing | Text.text | the key MISSING has no text in DE, EN",
  };
  for (const char* e : expected) EXPECT_TRUE(Has(errors, e)) << e;
  // The loop finds missing reports; the count catches extra ones, such as a false alarm for QUIT
  // or the plain label.
  EXPECT_EQ(errors.size(), std::size(expected)) << ::testing::PrintToString(errors);
}

// Runs the same check on the real content, so a faulty table or scene text added there fails the
// tests.
TEST_F(I18nChecks, TheShippedTablesAndTextsHaveNoProblem) {
  Brannoc::checks::CheckI18nTables(DEADLINE_SOURCE_CONTENT_DIR);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(I18nChecks, ATextTooLongForItsRectangleEvenAtItsSmallestSizeIsReportedWithItsLanguages) {
  Write("Resources/I18n/EN.json", R"({"OK": "Go", "LONG": "Skip"})");
  Write("Resources/I18n/DE.json", R"({"OK": "Los", "LONG": "Überspringen und weiter"})");
  // Both calls come before the manager is created, so that it finds the tables written above
  // instead of shipped or cached ones.
  engine::Resources::SetContentDir(dir.path().string());
  engine::Resources::ClearCache();
  engine::World world;
  auto loader = std::make_unique<engine::GameObject>("Tables");
  loader->AddComponent<Brannoc::Quillkit::I18nResourcesManager>();
  world.Attach(std::move(loader));
  auto* canvas = engine::RectTransform::CreateObject(world, "Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>();
  // Every label has the same 400 by 100 rectangle and font size 80, so only the text and the
  // smallest allowed size decide the result. The long German text fits at some size from 20 up but
  // not at 70, which separates Shrinks from TooLong.
  struct Label {
    const char* name;
    const char* key;
    int minSize;  // 0: no best fit
    bool reported;
  } labels[] = {
      {"Fits", "OK", 0, false},
      {"Shrinks", "LONG", 20, false},  // "Überspringen und weiter" fits at a smaller size
      {"Fixed", "LONG", 0, true},      // the same text without best fit passes the rectangle
      {"TooLong", "LONG", 70, true},   // and does not fit even at 70
  };
  for (const Label& l : labels) {
    auto* rt = engine::RectTransform::CreateObject(world, l.name, canvas->gameObject());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->set_sizeDelta({400, 100});
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    // The text holds the key, not the words; I18nElement marks it as translated.
    text->text = l.key;
    text->fontSize = 80;
    text->bestFitMinSize = l.minSize;
    rt->gameObject()->AddComponent<Brannoc::Quillkit::I18nElement>();
  }
  // The check measures the world built here. The path only labels the reports, as no such scene
  // file was written.
  Brannoc::checks::CheckI18nFit("Scenes/Test.json", world);
  auto errors = Errors();
  for (const Label& l : labels)
    EXPECT_EQ(Has(errors, std::string("Canvas/") + l.name + " | Text.text | the text of LONG passes its rectangle"),
              l.reported)
        << l.name << ": " << ::testing::PrintToString(errors);
  // The size in the message shows that the text was judged at its smallest allowed size, not at
  // its nominal 80.
  EXPECT_TRUE(Has(errors, "in DE (\"Überspringen und weiter\" at size 70)")) << ::testing::PrintToString(errors);
  // "Skip" fits everywhere, so only the language that overflows may be named.
  EXPECT_FALSE(Has(errors, "EN (")) << ::testing::PrintToString(errors);
}

}  // namespace
