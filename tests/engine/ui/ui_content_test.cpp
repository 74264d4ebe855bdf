/*
 * Writes menus as JSON prefabs into a folder of their own, loads them through Resources and checks
 * the live UI that comes out. The fixture registers the UI types, points Resources at that folder
 * for each test and puts the previous one back afterwards. LoadMenu turns the file into an object
 * tree, in which the tests look widgets up by path. One test covers layout, clamping, references
 * and clicks, another copies a menu changed at run time, and the last feeds in wrong values and
 * counts the errors.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"

using namespace engine;

namespace {

// A menu written as content: layout from rect fields, widget fields, a click wired to a method.
const char* kMenu = R"({"kind": "prefab", "root": {
  "name": "Menu", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 2}],
  "children": [
    {"name": "Panel", "position": [5, 5, 7],
     "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [200, 100],
              "anchoredPosition": [-20, -30]},
     "components": [{"type": "Image", "color": [1, 0, 0, 0.5], "imageType": "Filled",
                     "fillMethod": "Horizontal", "fillAmount": 1.5}]},
    {"name": "Go", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [300, 120],
                            "anchoredPosition": [300, 200]},
     "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [
                      {"target": {"ref": "Field", "component": "InputField"}, "method": "ActivateInputField"},
                      {"target": {"ref": "Field", "component": "InputField"}, "method": "Nope"}]}]},
    {"name": "Field", "rect": {"sizeDelta": [600, 120]},
     "components": [{"type": "Image"},
                    {"type": "InputField", "characterLimit": 5, "text": "abcdefg",
                     "textComponent": {"ref": "Field/Label"}, "placeholder": {"ref": "Field/Hint"}}],
     "children": [{"name": "Label", "rect": {},
                   "components": [{"type": "Text", "fontSize": 30, "alignment": "MiddleCenter"}]},
                  {"name": "Hint", "rect": {}}]},
    {"name": "Check", "rect": {"anchoredPosition": [0, -400]},
     "components": [{"type": "Image"}, {"type": "Toggle", "isOn": false, "graphic": {"ref": "Check/Mark"}}],
     "children": [{"name": "Mark", "rect": {}, "components": [{"type": "Image"}]}]}
  ]}})";

class UiContentTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Registration precedes any load, because the JSON names its components by strings such as
    // "InputField".
    RegisterUiTypes();
    // one folder per process: ctest runs the cases of this binary in parallel processes
    dir_ = std::filesystem::path(DEADLINE_TEST_BINARY_DIR) / "content" / ("ui_content-" + std::to_string(::getpid()));
    // An earlier case in this process, or an old process with the same id, may have left files
    // here.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "Resources" / "UI");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test loads it.
    std::ofstream(dir_ / "Resources" / "UI" / "Menu.json") << kMenu;
    previous_ = Resources::ContentDir();
    Resources::SetContentDir(dir_.string());
    // The error list is shared by the whole process, and the first test expects it to be empty
    // after its load.
    ContentErrors::Clear();
  }
  void TearDown() override {
    Resources::SetContentDir(previous_);
    // With an error code remove_all reports failure instead of throwing, so the base TearDown
    // still runs.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    UiTest::TearDown();
  }
  // Returns null when the prefab does not load, so callers assert on the result first. The load
  // path leaves out both "Resources/" and ".json".
  GameObject* LoadMenu() {
    auto prefab = Resources::Load<PrefabAsset>("UI/Menu");
    return prefab ? Instantiate(*prefab) : nullptr;
  }
  std::filesystem::path dir_;
  std::string previous_;
};

TEST_F(UiContentTest, APrefabMenuLaysOutAndWorks) {
  GameObject* menu = LoadMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(ContentErrors::All().empty());
  auto* panel = dynamic_cast<RectTransform*>(menu->Find("Panel")->transform());
  ASSERT_NE(panel, nullptr);
  // The panel hangs from the top right corner of a 1242 x 2688 screen: its right edge is 1242 - 20
  // = 1222, so x is 1222 - 200 = 1022, and its top is 2688 - 30 = 2658, so y is 2658 - 100 = 2558.
  uitest::ExpectRect(UiQuery::ScreenRect(panel), 1022, 2558, 200, 100);  // the rect, not "position"
  EXPECT_FLOAT_EQ(panel->position().z, 7);                               // z stays the Transform's
  auto* image = menu->Find("Panel")->GetComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);  // clamped
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  auto* field = menu->Find("Field")->GetComponent<InputField>();
  // The content's "abcdefg" is cut to the characterLimit of 5, and the referenced label must show
  // the cut text too.
  EXPECT_EQ(field->text(), "abcde");
  EXPECT_EQ(field->textComponent->text, "abcde");
  EXPECT_EQ(field->textComponent->alignment, TextAnchor::MiddleCenter);
  auto* toggle = menu->Find("Check")->GetComponent<Toggle>();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(menu->Find("Check/Mark")->GetComponent<Image>()->enabled());
  // The wired click activates the field; the unknown method is reported and skipped.
  Tap(UiQuery::ScreenCenter(menu->Find("Go")->GetComponent<Button>()));
  EXPECT_TRUE(field->isFocused());
  // The bad method name gave no content error at load; it shows up in the log once the click runs.
  EXPECT_TRUE(Log::Contains("has no method 'Nope'"));
  Tap(UiQuery::ScreenCenter(toggle));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(menu->Find("Check/Mark")->GetComponent<Image>()->enabled());
}

TEST_F(UiContentTest, CopyingALiveMenuKeepsItsLayout) {
  GameObject* menu = LoadMenu();
  ASSERT_NE(menu, nullptr);
  auto* panel = dynamic_cast<RectTransform*>(menu->Find("Panel")->transform());
  // Moves the panel away from the content's (-20, -30), so a copy built from the prefab instead of
  // the live object would be noticed.
  panel->set_anchoredPosition({-100, -200});
  GameObject* copy = Instantiate(menu);
  ASSERT_NE(copy, nullptr);
  auto* copied = dynamic_cast<RectTransform*>(copy->Find("Panel")->transform());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->anchoredPosition(), (Vector2{-100, -200}));
  // With the new offset the right edge is 1242 - 100 = 1142 and the top 2688 - 200 = 2488, which
  // gives x 942 and y 2388.
  uitest::ExpectRect(UiQuery::ScreenRect(copied), 942, 2388, 200, 100);
}

TEST_F(UiContentTest, BadUiContentIsReported) {
  std::ofstream(dir_ / "Resources" / "UI" / "Bad.json")
      << R"({"kind": "prefab", "root": {"name": "B", "rect": {"pivot": "middle"},
           "components": [{"type": "Image", "imageType": "Tiled"}]}})";
  auto prefab = Resources::Load<PrefabAsset>("UI/Bad");
  // The errors may arise while loading or while instantiating, so a prefab that did load is
  // instantiated as well.
  if (prefab) Instantiate(*prefab);
  // Two values are wrong, a word for the pivot and the image type, and the first must not hide the
  // second.
  EXPECT_GE(ContentErrors::All().size(), 2u);
}

}  // namespace
