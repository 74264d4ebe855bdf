// The shipped notebook's layout: the right page's action buttons fit the page for every action
// count it holds, never over the question, each other or outside the page; the grid rule on its
// own; and the two drawn hands, each drawn only while it writes.
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/checks/DeathLists.h"
#include "game/notebook/BookActionGrid.h"
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;
using booktest::Person;

namespace {

// Measures the notebook's interface as rectangles in one shared space, the notebook canvas, and
// compares them there, so buttons, page and question can be tested against each other although
// they hang under different parents. The scene tests build people with chosen numbers of actions,
// start play and give the layout a frame or two before measuring. The grid rule is tested without
// a scene, on plain numbers. The last tests cover which hand is drawn and how a list too long for
// the page is reported.
class BookLayout : public NotebookScene {
 protected:
  // The rectangle of `go` in the notebook canvas' local space (x, y; the canvases are parallel).
  engine::Rect OnCanvas(engine::GameObject* go) const {
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    EXPECT_NE(rt, nullptr) << go->name;
    // The check above only records a failure, since a function that returns a value cannot stop
    // the test, so an empty rectangle is returned to avoid using a null pointer.
    if (!rt) return {};
    // Brings the layout up to date first; otherwise the corners could still be those from before
    // the last change.
    rt->EnsureLayout();
    engine::Transform* canvas = book->_bookCanvas->transform();
    auto corners = rt->GetWorldCorners();
    engine::Vector3 a = canvas->InverseTransformPoint(corners[0]);
    engine::Vector3 b = canvas->InverseTransformPoint(corners[2]);
    // Corners 0 and 2 are opposite each other. Taking the minimum and the absolute difference
    // gives a positive size whichever way round they land on the canvas.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  }
  engine::GameObject* Find(const char* path) const {
    engine::GameObject* go = book->gameObject()->Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  static bool Inside(const engine::Rect& in, const engine::Rect& out) {
    // Half a canvas unit of tolerance, so a button flush with the page edge is not rejected for
    // rounding.
    const float e = 0.5f;
    return in.x >= out.x - e && in.y >= out.y - e && in.x + in.width <= out.x + out.width + e &&
           in.y + in.height <= out.y + out.height + e;
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 50
    // and one from 50 to 100 are clear of each other.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  static bool Drawn(engine::GameObject* root) {
    bool any = false;
    // Inactive objects are searched too and only the enabled flag is read, so a hand counts as not
    // drawn only when every graphic below it is disabled.
    for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(true)) any = any || g->enabled();
    return any;
  }
};

TEST_F(BookLayout, EveryActionCountTheNotebookHoldsFitsTheRightPageClearOfTheQuestion) {
  // Person i offers i + 1 actions (the first a reward action).
  const char* names[] = {"Ann", "Bob", "Cal", "Dan", "Eve", "Fay", "Gus", "Hal"};
  std::vector<Person> people;
  for (size_t i = 0; i < 8; ++i) {
    Person p{names[i], {static_cast<float>(i) - 4, 0, 4}, {}};
    for (size_t k = 0; k <= i; ++k) p.actions.push_back({"Kill" + std::to_string(k), k == 0});
    people.push_back(p);
  }
  Build(people);
  ASSERT_GE(book->_actionButtons.size(), people.size());
  Play();
  for (size_t n = 1; n <= people.size(); ++n) {
    SCOPED_TRACE(testing::Message() << n << " actions");
    // Hides the buttons left from the previous round, so those active afterwards were shown by
    // this round's ShowActions().
    for (auto& b : book->_actionButtons) b.button->gameObject()->SetActive(false);
    // Person n - 1 offers n actions, so each round tests the next larger count.
    book->set_Interaction(PersonAt(n - 1));
    book->ShowActions();
    world.StepFrames(2);
    engine::Rect page = OnCanvas(Find("Raise/Slide/BookCanvas/ActionPage"));
    engine::Rect question = OnCanvas(Find("Raise/Slide/KeyboardRight/Hint"));
    std::vector<engine::Rect> cells;
    for (size_t k = 0; k < book->_actionButtons.size(); ++k) {
      engine::GameObject* b = book->_actionButtons[k].button->gameObject();
      EXPECT_EQ(b->activeSelf(), k < n) << "button " << k;
      if (k >= n) continue;
      engine::Rect r = OnCanvas(b);
      // 50 canvas units are about 140 reference pixels on screen at rest: a fingertip.
      EXPECT_GE(r.width, 50.0f) << "button " << k << " too small to tap";
      EXPECT_TRUE(Inside(r, page)) << "button " << k << " leaves the page";
      EXPECT_FALSE(Overlap(r, question)) << "button " << k << " covers the question";
      // Comparing with the cells already collected covers each pair of buttons once.
      for (size_t j = 0; j < cells.size(); ++j) EXPECT_FALSE(Overlap(r, cells[j])) << "buttons " << j << " and " << k;
      cells.push_back(r);
    }
    EXPECT_TRUE(book->_actionButtons[0].rewardImage->enabled()) << "the reward badge";
    // With a single action there is no second button in use whose badge could be checked.
    if (n > 1) {
      EXPECT_FALSE(book->_actionButtons[1].rewardImage->enabled());
    }
  }
}

TEST(BookActionGridRule, RowsCentreAndShrinkToFit) {
  const engine::Rect area(-200, -100, 400, 200);
  // Three across need 3 * 110 + 2 * 20 = 370 of the 400 width, so only the height limits the side.
  // Two rows need 2 * 110 + 20 = 240 of 200, which scales the side by 200/240 to about 91.7; three
  // rows need 370, which gives about 59.5. The gaps shrink by the same factor, or the rows would
  // not fit.
  struct Case {
    int count;
    size_t rows;
    float side;
  } cases[] = {{1, 1, 110},
               {3, 1, 110},
               {4, 2, 110 * 200.0f / 240.0f},
               {6, 2, 110 * 200.0f / 240.0f},
               {7, 3, 110 * 200.0f / 370.0f},
               {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto cells = Brannoc::BookActionGrid::Layout(c.count, area, 3, 110, 20);
    ASSERT_EQ(cells.size(), static_cast<size_t>(c.count));
    std::vector<float> rowYs;
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::Rect& r : cells) {
      EXPECT_NEAR(r.width, c.side, 0.01f);
      EXPECT_GE(r.x, area.x - 0.01f);
      EXPECT_LE(r.x + r.width, area.x + area.width + 0.01f);
      EXPECT_GE(r.y, area.y - 0.01f);
      EXPECT_LE(r.y + r.height, area.y + area.height + 0.01f);
      // A y that differs from the last one recorded starts a new row, which relies on the cells
      // coming row by row.
      if (rowYs.empty() || std::fabs(rowYs.back() - r.y) > 0.01f) rowYs.push_back(r.y);
      minX = std::min(minX, r.x);
      maxX = std::max(maxX, r.x + r.width);
    }
    EXPECT_EQ(rowYs.size(), c.rows);
    // Canvas y grows upwards, so each later row must have a smaller y.
    for (size_t i = 1; i < rowYs.size(); ++i) EXPECT_LT(rowYs[i], rowYs[i - 1]) << "rows go down";
    if (!cells.empty()) {
      // The area runs from -200 to 200, so a centred grid has outer edges that cancel out.
      EXPECT_NEAR(minX + maxX, 0.0f, 0.01f) << "the grid is centred";
    }
  }
}

TEST_F(BookLayout, EachHandIsDrawnOnlyWhileItWrites) {
  Build({{"Ann", {0, 0, 3}, {{"Kill", false}}}, {"Bob", {1, 0, 3}, {{"Kill2", false}}}});
  Play();
  engine::GameObject* bookHand = book->_hand.get();
  engine::GameObject* keyHand = keyboard->_handPivot.get();
  world.StepFrames(1);
  EXPECT_FALSE(Drawn(bookHand)) << "the notebook's hand at rest";
  EXPECT_FALSE(Drawn(keyHand)) << "the keyboard's hand at rest";
  keyboard->ShowLeftPage();
  world.StepFrames(1);
  EXPECT_TRUE(Drawn(keyHand)) << "typing";
  EXPECT_FALSE(Drawn(bookHand)) << "one writing hand at a time";
  // Ends the typing directly, without committing a name.
  keyboard->_inputField->DeactivateInputField();
  world.StepFrames(1);
  EXPECT_FALSE(Drawn(keyHand)) << "the keyboard's hand after typing";
  ChooseAndPress(0, 0);
  world.StepFrames(1);
  EXPECT_TRUE(Drawn(bookHand)) << "writing the action";
  EXPECT_FALSE(Drawn(keyHand));
  // The action's entry lasts 2.5 s, so 2.7 s is just past its end.
  world.StepSeconds(2.7);
  EXPECT_FALSE(Drawn(bookHand)) << "the entry is over";
}

TEST_F(BookLayout, ADeathListLongerThanThePageIsAContentErrorNamingThePerson) {
  // The shipped notebook's page holds 8 actions (the test above needs that many buttons).
  Person fits{"Bob", {1, 0, 3}, {}};
  Person tooLong{"Ann", {0, 0, 3}, {}};
  for (size_t k = 0; k < 8; ++k) fits.actions.push_back({"Kill" + std::to_string(k), false});
  for (size_t k = 0; k < 9; ++k) tooLong.actions.push_back({"Kill" + std::to_string(k), false});
  // The order decides the object names checked below: Bob's list of 8 belongs to Person0 and Ann's
  // list of 9 to Person1.
  Build({fits, tooLong});
  ASSERT_EQ(book->_actionButtons.size(), 8u);
  // Drops errors recorded while the scene was built, so the count of one belongs to the check
  // alone.
  engine::ContentErrors::Clear();
  Brannoc::checks::CheckDeathLists("Resources/Maps/Test/Map0.json", *map);
  ASSERT_EQ(engine::ContentErrors::Count(), 1) << ContentErrorText();
  std::string text = ContentErrorText();
  EXPECT_NE(text.find("Resources/Maps/Test/Map0.json"), std::string::npos) << text;
  EXPECT_NE(text.find("Person1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Person0"), std::string::npos) << "a list the page holds is fine: " << text;
  EXPECT_NE(text.find("\"Ann\" offers 9"), std::string::npos) << text;
}

}  // namespace
