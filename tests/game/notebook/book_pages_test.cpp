// Written lines: where they go, when the page turns, what fades.
#include "engine/ui/RectTransform.h"
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;

namespace {

class BookPages : public NotebookScene {
 protected:
  void SetUp() override {
    NotebookScene::SetUp();
    Build({{"John", {0, 0, 2.5f}, {{"Poison", false}}}});
    Play();
  }
  // Writes a custom name and lets its entry end.
  void WriteAndEnd(const std::string& name) {
    book->WriteCustomName(name, 0.5f);
    world.StepSeconds(0.6);
  }
  std::string State() const { return book->animator()->GetCurrentStateName(0); }
};

TEST_F(BookPages, EachLineIsWrittenOneLineSpacingBelowThePreviousAndTheHandFollows) {
  for (const char* name : {"Ann", "Bea", "Cid"}) {
    book->WriteCustomName(name, 5);
    world.StepFrames(2);  // the page's layout and the hand have settled
    const auto& lines = book->_namePage.lines;
    engine::Vector3 up = book->_namePage.container->up();
    engine::Vector3 hand = book->_hand->transform()->position();
    engine::Vector3 expected =
        book->_namePage.handPos->position() - up * (Brannoc::Book::LINE_SPACING * static_cast<float>(lines.size() - 1));
    EXPECT_NEAR(engine::Vector3::Distance(hand, expected), 0, 1e-4) << name;
    if (lines.size() >= 2) {
      engine::Vector3 a = lines[lines.size() - 2].mask->transform()->position();
      engine::Vector3 b = lines.back().mask->transform()->position();
      EXPECT_NEAR(engine::Vector3::Dot(a - b, up), Brannoc::Book::LINE_SPACING, 1e-4) << name;
    }
  }
}

TEST_F(BookPages, TheThirdNameTurnsThePageAndTheTurnRemovesEveryLine) {
  WriteAndEnd("Ann");
  WriteAndEnd("Bea");
  EXPECT_NE(State(), "NextPage");
  EXPECT_EQ(book->_namePage.lines.size(), 2u);
  book->WriteCustomName("Cid", 0.5f);  // its entry ends with three lines on the page: turn
  double turned = SecondsUntil([&] { return State() == "NextPage"; }, 1);
  EXPECT_NEAR(turned, 0.5, 2 * kFrame) << "state " << State();
  EXPECT_EQ(book->_namePage.lines.size(), 3u);  // removed only when the page has turned
  std::vector<engine::Ref<engine::GameObject>> objects;
  for (auto& l : book->_namePage.lines) objects.emplace_back(l.mask->gameObject());
  double cleared = SecondsUntil([&] { return book->_namePage.lines.empty(); }, 1);
  EXPECT_NEAR(cleared, 0.6, 2 * kFrame);
  for (auto& o : objects) EXPECT_FALSE(o);
  EXPECT_TRUE(book->_actionPage.lines.empty());
  WriteAndEnd("Dan");  // a fresh page: no turn for the fourth name
  EXPECT_EQ(book->_namePage.lines.size(), 1u);
  EXPECT_NE(State(), "NextPage");
}

TEST_F(BookPages, AnEntryWithoutAnActionLineFadesNothing) {
  WriteAndEnd("Ann");
  world.StepSeconds(0.5);
  ASSERT_EQ(book->_namePage.lines.size(), 1u);
  EXPECT_FLOAT_EQ(book->_namePage.lines[0].text->alpha(), 1.0f);
}

TEST_F(BookPages, AnEntryWithBothLinesFadesBothToHalf) {
  book->WriteCustomName("Ann", 5);
  ChooseAndPress(0, 0);  // the action line; its entry ends 2.5 s later
  world.StepSeconds(3);
  ASSERT_EQ(book->_namePage.lines.size(), 1u);
  ASSERT_EQ(book->_actionPage.lines.size(), 1u);
  EXPECT_FLOAT_EQ(book->_namePage.lines[0].text->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(book->_actionPage.lines[0].text->alpha(), 0.5f);
}

TEST_F(BookPages, ABadDurationCountsAsZeroAndTheEntryStillEnds) {
  for (float bad : {-1.0f, std::nanf("")}) {
    book->WriteCustomName("Ann", bad);
    EXPECT_TRUE(book->Writting());
    world.StepFrames(2);
    EXPECT_FALSE(book->Writting()) << bad;
  }
  EXPECT_TRUE(engine::Log::Contains("WriteCustomName with duration"));
}

}  // namespace
