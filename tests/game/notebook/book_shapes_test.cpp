// The shipped notebook at every portrait shape: the page in front lies within the screen's
// width, nothing of the notebook that can be read or pressed lies outside the screen's sides
// or in the banner band at the bottom, and the other page's texts are not drawn; in every
// state a player passes through (the name page at rest and while typing, the right page with
// its actions, a line being written, a page holding more lines than it has room for).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"
#include "game/notebook/BookFit.h"
#include "game/notebook/BookPageFocus.h"
#include "game/notebook/BookPageLayout.h"
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;
using booktest::Person;

namespace {

struct Shape {
  const char* name;
  int w, h;
};

constexpr float kBandReference = 180;  // the banner's height in reference pixels
constexpr float kSlack = 1;            // pixels

std::string Where(const engine::Rect& r) {
  return engine::Str("(", r.xMin(), "..", r.xMax(), ", ", r.yMin(), "..", r.yMax(), ")");
}

class BookShapes : public NotebookScene, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    engine::Screen::SetShape(GetParam().w, GetParam().h);
  }
  void TearDown() override { engine::Screen::ResetSize(); }

  float Width() const { return static_cast<float>(engine::Screen::width()); }
  float Band() const { return kBandReference * static_cast<float>(engine::Screen::height()) / 2688.0f; }

  engine::RectTransform* Rt(const char* path) const {
    engine::GameObject* go = book->gameObject()->Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  }
  engine::Rect OnScreen(engine::RectTransform* rt) const {
    bool ok = false;
    engine::Rect r = engine::UiQuery::ScreenRect(rt, &ok);
    EXPECT_TRUE(ok) << rt->gameObject()->Path();
    return r;
  }
  bool WithinWidth(const engine::Rect& r) const { return r.xMin() >= -kSlack && r.xMax() <= Width() + kSlack; }

  // Every text of the notebook that is drawn (not blank, alpha above 0.05) and every element
  // that takes a press (interactable, presses not let through) lies within the screen's width and above the band.
  // Returns the paths of the drawn texts.
  std::vector<std::string> CheckReadable(const std::string& state) {
    SCOPED_TRACE(state);
    engine::UiLayout::LayoutAll(world);
    std::vector<std::string> drawn;
    for (engine::Canvas* canvas : book->gameObject()->GetComponentsInChildren<engine::Canvas>()) {
      if (!canvas->isRootCanvas() || !canvas->IsShown()) continue;
      for (const engine::UiElement& e : engine::UiLayout::ElementsInDrawOrder(canvas)) {
        auto* text = dynamic_cast<engine::Text*>(e.graphic);
        if (!text || e.alpha <= 0.05f || text->text.find_first_not_of(" \n\t") == std::string::npos) continue;
        engine::Rect r = OnScreen(text->rectTransform());
        std::string path = text->gameObject()->Path();
        EXPECT_TRUE(WithinWidth(r)) << "\"" << text->text << "\" (" << path << ") leaves the screen " << Where(r);
        EXPECT_GE(r.yMin(), Band() - kSlack) << "\"" << text->text << "\" (" << path << ") in the band " << Where(r);
        drawn.push_back(path);
      }
    }
    for (engine::Selectable* s : book->gameObject()->GetComponentsInChildren<engine::Selectable>()) {
      if (!s->isActiveAndEnabled() || !s->IsInteractable() || !engine::CanvasGroup::BlocksRaycastsAt(s->gameObject()))
        continue;
      engine::Rect r = OnScreen(dynamic_cast<engine::RectTransform*>(s->transform()));
      std::string path = s->gameObject()->Path();
      EXPECT_TRUE(WithinWidth(r)) << path << " leaves the screen " << Where(r);
      EXPECT_GE(r.yMin(), Band() - kSlack) << path << " in the band " << Where(r);
    }
    return drawn;
  }

  // The page `front` is the one in front: within the screen's width; no text of `other`
  // (and of the canvases that belong to it) is drawn and nothing of it takes a press.
  void CheckFront(const std::string& state, bool rightInFront) {
    SCOPED_TRACE(state);
    std::vector<std::string> drawn = CheckReadable(state);
    engine::Rect front =
        OnScreen(Rt(rightInFront ? "Raise/Slide/BookCanvas/ActionPage" : "Raise/Slide/BookCanvas/NamePage"));
    EXPECT_TRUE(WithinWidth(front)) << "the page in front " << Where(front) << " on a screen " << Width() << " wide";
    std::vector<std::string> otherRoots =
        rightInFront ? std::vector<std::string>{"/BookCanvas/NamePage/", "/KeyboardLeft/", "/KeyboardCanvas/"}
                     : std::vector<std::string>{"/BookCanvas/ActionPage/", "/KeyboardRight/"};
    for (const std::string& path : drawn)
      for (const std::string& root : otherRoots)
        EXPECT_EQ(path.find(root), std::string::npos) << path << " is drawn while the other page is in front";
    for (engine::Selectable* s : book->gameObject()->GetComponentsInChildren<engine::Selectable>()) {
      if (!s->isActiveAndEnabled() || !engine::CanvasGroup::BlocksRaycastsAt(s->gameObject())) continue;
      for (const std::string& root : otherRoots)
        EXPECT_EQ(s->gameObject()->Path().find(root), std::string::npos) << s->gameObject()->Path() << " takes presses";
    }
  }
};

TEST_P(BookShapes, ThePageInFrontReadsWholeAboveTheBandInEveryState) {
  // Five people with five actions each: the largest list the shipped people offer, and more
  // action lines than the right page has room for.
  const char* names[] = {"Ann", "Bob", "Cal", "Dan", "Eve"};
  std::vector<Person> people;
  for (int i = 0; i < 5; ++i) {
    Person p{names[i], {static_cast<float>(i) - 2, 0, 5}, {}};
    for (int k = 0; k < 5; ++k) p.actions.push_back({std::string("Strangle") + std::to_string(k), false});
    people.push_back(p);
  }
  Build(people);
  Play();
  ASSERT_NEAR((camera->transform()->position() - body->VirtualCamera()->transform()->position()).Length(), 0, 1e-3f)
      << "the main camera follows the player's view";
  CheckFront("the name page at rest", false);

  keyboard->ShowLeftPage();
  world.StepSeconds(0.5);
  CheckFront("typing a name", false);
  keyboard->_inputField->DeactivateInputField();

  auto* layout = book->_actionPage.container->GetComponent<Brannoc::BookPageLayout>();
  ASSERT_NE(layout, nullptr);
  for (size_t who = 0; who < people.size(); ++who) {
    SCOPED_TRACE(names[who]);
    book->set_Interaction(PersonAt(who));
    book->ShowActions();
    world.StepSeconds(0.5);
    CheckFront("the right page with five actions", true);
    Press(book->_actionButtons.at(who).button.get());
    world.StepSeconds(0.6);  // raised, the ink running
    CheckFront("writing the action", true);
    engine::Rect page = OnScreen(Rt("Raise/Slide/BookCanvas/ActionPage"));
    EXPECT_GE(page.yMin(), Band() - kSlack) << "the raised page " << Where(page);
    // The newest line is drawn and the hand writes on it, however many lines came before.
    const Brannoc::Book::Line& newest = book->_actionPage.lines.back();
    ASSERT_TRUE(newest.text);
    EXPECT_TRUE(newest.text->enabled());
    engine::Transform* canvas = book->_bookCanvas->transform();
    float handY = canvas->InverseTransformPoint(book->_hand->transform()->position()).y;
    float lineY = canvas->InverseTransformPoint(newest.mask->transform()->position()).y;
    EXPECT_NEAR(handY, lineY, 1.0f) << "the hand and the line it writes, canvas units";
    EXPECT_EQ(layout->Scrolled(), std::max(0, static_cast<int>(book->_actionPage.lines.size()) - layout->Capacity()));
    if (who + 1 < people.size()) world.StepSeconds(2.2);  // the entry ends, the name page comes back
  }
  EXPECT_GT(layout->Scrolled(), 0) << "five lines are more than the right page holds";
  // The lines scrolled off are not drawn; the ones drawn keep to the page.
  engine::Rect page = OnScreen(Rt("Raise/Slide/BookCanvas/ActionPage"));
  for (size_t i = 0; i < book->_actionPage.lines.size(); ++i) {
    const Brannoc::Book::Line& line = book->_actionPage.lines[i];
    bool shown = static_cast<int>(i) >= layout->Scrolled();
    EXPECT_EQ(line.text->enabled(), shown) << "line " << i;
    if (!shown) continue;
    engine::Rect r = OnScreen(line.mask->rectTransform());
    EXPECT_GE(r.yMin(), page.yMin() - kSlack) << "line " << i << " " << Where(r) << " below the page " << Where(page);
  }
}

INSTANTIATE_TEST_SUITE_P(Portrait, BookShapes,
                         ::testing::Values(Shape{"3x4", 3, 4}, Shape{"9x16", 9, 16}, Shape{"9x19_5", 18, 39},
                                           Shape{"9x21", 9, 21}),
                         [](const ::testing::TestParamInfo<Shape>& p) { return std::string(p.param.name); });

TEST(BookFitRule, ShrinksOnlyBelowItsAspect) {
  const float fit = 9.0f / 19.5f;
  struct Case {
    float aspect, scale;
  } cases[] = {{0.75f, 1},         {9.0f / 16, 1}, {fit, 1}, {9.0f / 21, (9.0f / 21) / fit},
               {0.2f, 0.2f / fit}, {0, 1},         {-1, 1},  {NAN, 1}};
  for (const Case& c : cases) EXPECT_NEAR(Brannoc::BookFit::ScaleFor(c.aspect, fit), c.scale, 1e-5f) << c.aspect;
  EXPECT_EQ(Brannoc::BookFit::ScaleFor(0.5f, 0), 1.0f) << "no usable fit aspect";
}

TEST(BookPageFocusRule, FadesBetweenItsThresholds) {
  struct Case {
    float share, alpha;
  } cases[] = {{1, 1}, {0.95f, 1}, {0.825f, 0.5f}, {0.7f, 0}, {0.3f, 0}, {0, 0}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_NEAR(Brannoc::BookPageFocus::AlphaFor(c.share, 0.7f, 0.95f), c.alpha, 1e-5f);
  EXPECT_EQ(Brannoc::BookPageFocus::AlphaFor(0.8f, 0.9f, 0.9f), 0.0f) << "thresholds that meet: below is hidden";
}

class BookShapeChange : public NotebookScene {
 protected:
  void TearDown() override { engine::Screen::ResetSize(); }
};

TEST_F(BookShapeChange, TheNotebookRefitsWhenTheScreenNarrows) {
  engine::Screen::SetShape(18, 39);
  Build({{"Ann", {0, 0, 5}, {{"Kill", false}}}});
  Play();
  engine::Transform* root = book->transform();
  engine::Vector3 reference = root->localPosition();
  engine::Screen::SetShape(9, 21);
  world.StepFrames(2);
  float s = (9.0f / 21) / (9.0f / 19.5f);
  EXPECT_NEAR((root->localPosition() - reference * (1.0f / s)).Length(), 0, 1e-4f) << "pushed back by 1 / scale";
  bool ok = false;
  engine::Rect page = engine::UiQuery::ScreenRect(
      dynamic_cast<engine::RectTransform*>(book->gameObject()->Find("Raise/Slide/BookCanvas/NamePage")->transform()),
      &ok);
  ASSERT_TRUE(ok);
  EXPECT_GE(page.xMin(), -kSlack);
  EXPECT_LE(page.xMax(), static_cast<float>(engine::Screen::width()) + kSlack);
  engine::Screen::SetShape(3, 4);
  world.StepFrames(2);
  EXPECT_NEAR((root->localPosition() - reference).Length(), 0, 1e-4f) << "back at its authored place when wide";
}

}  // namespace
