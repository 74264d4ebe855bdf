// Characters no font draws, found in a content folder made by the test, and none in the shipped
// content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/FontCoverage.h"
#include "engine/assets/ContentError.h"
#include "game/checks/TextCoverage.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own content folder, named after the test. It is emptied at the start and not
// at the end, so the files of the last run stay readable. The error list is shared by the whole
// process and must be cleared first, since the tests compare all of it.
class TextCoverageCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ContentErrors::Clear();
    dir = fs::path(DEADLINE_TEST_BINARY_DIR) / "textcoverage" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
  }
  // Creates missing parent folders. The stream is a temporary that closes with the statement, so
  // the file is complete before the check reads it.
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((dir / file).parent_path());
    std::ofstream(dir / file) << text;
  }
  fs::path dir;
};

// Sign holds U+E000 twice and U+E001 once, which makes two errors. U+E001 in Other adds none, as
// the file already reported it, while U+E000 in the scene counts anew because it is another file.
TEST_F(TextCoverageCheck, EachCharacterNoFontHasIsOneErrorPerFileAtItsFirstPlace) {
  // The hint in Chinese draws (the system's CJK font); private-use characters (U+E000...) do not.
  Write("Scenes/Game.json", R"({"kind": "scene", "objects": [{"name": "Canvas", "components": [],
      "children": [{"name": "Hint", "components": [{"type": "Text", "text": "松开以停止 \uE000"}]}]}]})");
  Write("Resources/Maps/A/Map0.json", R"({"kind": "prefab", "root": {"name": "Map", "children": [
      {"name": "Sign", "components": [{"type": "Image"}, {"type": "Text", "text": "\uE000\uE001\uE000"}]},
      {"name": "Other", "components": [{"type": "Text", "text": "\uE001 again"}],
       "children": [{"prefab": "Props/Board", "name": "Board", "overrides": [{"path": "Title", "type": "Text", "text": "\uE003"}]}]}]}})");
  // Plain data without an object tree: the error has an empty object and names the field by its
  // path, \"bad[1]\" for the second entry of the list.
  Write("Resources/I18n/zh.json",
        "{\"hint\": {\"hold\": \"\xE6\x9D\xBE\xE5\xBC\x80\"}, \"bad\": [\"ok\", \"\xEE\x80\x82\"]}");
  Write("Resources/broken.json", "{\"text\": \"\\uE004");  // not JSON: its loader reports it
  Write("Resources/notes.txt", "\xEE\x80\x85");            // not a JSON file

  engine::app::FontCoverage fonts;
  // U+677E is the hint's first character. Without a font for it the hint would add errors of its
  // own and upset the list below.
  ASSERT_TRUE(fonts.CanDraw(0x677E)) << "the CJK font is installed (scripts/setup)";
  Brannoc::checks::CheckTextCoverage(fonts, dir.string());

  struct Expected {
    const char* file;
    const char* object;
    const char* field;
    const char* character;
  };
  // Compared by index, so the order counts: files by path, then places as they appear within a
  // file. The last column is searched for inside the message, so a part of it is enough.
  const Expected expected[] = {
      {"Resources/I18n/zh.json", "", "bad[1]", "\"\xEE\x80\x82\" (U+E002)"},
      {"Resources/Maps/A/Map0.json", "Map/Sign", "Text.text", "\"\xEE\x80\x80\" (U+E000)"},
      {"Resources/Maps/A/Map0.json", "Map/Sign", "Text.text", "\"\xEE\x80\x81\" (U+E001)"},
      {"Resources/Maps/A/Map0.json", "Map/Other/Board/Title", "Text.text", "(U+E003)"},
      {"Scenes/Game.json", "Canvas/Hint", "Text.text", "\"\xEE\x80\x80\" (U+E000)"},
  };
  auto all = engine::ContentErrors::All();
  // Stops the test on a different count; the loop would otherwise index past the table.
  ASSERT_EQ(all.size(), std::size(expected));
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].Text());
    EXPECT_EQ(all[i].file, expected[i].file);
    EXPECT_EQ(all[i].object, expected[i].object);
    EXPECT_EQ(all[i].field, expected[i].field);
    EXPECT_NE(all[i].message.find(expected[i].character), std::string::npos);
    EXPECT_NE(all[i].message.find("no font has the character"), std::string::npos);
  }
}

TEST_F(TextCoverageCheck, TheShippedContentHasNoCharacterWithoutAFont) {
  engine::app::FontCoverage fonts;
  Brannoc::checks::CheckTextCoverage(fonts, std::string(DEADLINE_TEST_FIXTURES) + "/../../content");
  // Does not stop at the first error, so one run lists them all.
  for (const auto& e : engine::ContentErrors::All()) ADD_FAILURE() << e.Text();
}

TEST_F(TextCoverageCheck, AFolderWithoutFontsIsOneError) {
  Write("Scenes/Game.json", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": "Anna"}]}]})");
  // This folder is never created. Without fonts no letter of \"Anna\" can be drawn, yet the
  // missing font is reported once instead of an error per letter.
  engine::app::FontCoverage fonts((dir / "no-fonts").string());
  Brannoc::checks::CheckTextCoverage(fonts, dir.string());
  auto all = engine::ContentErrors::All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NE(all[0].message.find("regular font is missing"), std::string::npos);
}

}  // namespace
