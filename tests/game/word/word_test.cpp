// The word wheel driven by pointer input through the event system and the pan controller: the
// word a drag collects, the path's segments and looks, the check on release, the kill, the row's
// move, the win, and the wheel shown only while Playing.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/game/word/word_scene.h"

using Brannoc::Game;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

class WordTest : public test::WordScene {
 protected:
  // Presses, moves through `points` and stays down (the script done, one frame more).
  void Hold(const std::vector<Vector2>& points, Vector2 from = StartAt()) {
    script.Press(from);
    for (Vector2 p : points) script.Move(p);
    world.StepUntil([&] { return script.IsIdle(); }, 5);
    world.StepFrames(1);
  }
  void Lift() {
    script.Release();
    world.StepUntil([&] { return script.IsIdle(); }, 5);
    world.StepFrames(1);
  }
  std::string KillState(int person) const {
    return people[person]->GetComponent<engine::Animator>()->GetCurrentStateName();
  }
  bool Ragdoll(int person) const { return people[person]->GetComponent<Brannoc::CharacterRagdoll>()->Enabled(); }
  float RowX() const { return platform->transform()->position().x; }
};

bool SameColor(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

// Stage 0: buttons T A C and a fourth without letter; the name is "CAT".
struct DragCase {
  const char* name;
  std::vector<int> over;  // buttons passed, in order
  std::string word;       // the word collected before the release
  bool right;
};

class WordDragTest : public WordTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(WordDragTest, TheWordIsTheLettersPassedInOrderAndOnlyTheNameKills) {
  const DragCase& c = GetParam();
  Build({});
  Play();
  world.StepFrames(1);
  ASSERT_EQ(Letters(), "TAC");
  std::vector<Vector2> path = Over(c.over);
  if (path.empty()) path = {{StartAt().x + 200, StartAt().y + 200}, {StartAt().x + 300, StartAt().y + 300}};
  Hold(path);
  EXPECT_TRUE(controller->_isHoldingPan);
  EXPECT_EQ(controller->currentWord, c.word);
  // the path: one closed segment per button passed, chained from the centre, and the open one
  // following the finger through the handle
  const auto segs = Segments();
  ASSERT_EQ(segs.size(), c.over.size() + 1);
  engine::Transform* from = ui->bStartLine.get();
  for (size_t i = 0; i < c.over.size(); ++i) {
    engine::Transform* button = buttons[c.over[i]]->transform();
    EXPECT_EQ(segs[i]->pos1.get(), from) << "segment " << i;
    EXPECT_EQ(segs[i]->pos2.get(), button) << "segment " << i;
    from = button;
  }
  EXPECT_EQ(segs.back()->pos1.get(), from);
  EXPECT_EQ(segs.back()->pos2.get(), ui->handle.get());
  EXPECT_EQ(controller->lr.get(), segs.back());
  const Vector3 handle = ui->handle->position();
  EXPECT_NEAR(handle.x, path.back().x, 0.01f);
  EXPECT_NEAR(handle.y, path.back().y, 0.01f);
  // the drag look: rings of the passed buttons green, holders white, the centre still at scale 1
  for (int i = 0; i < 4; ++i) {
    const bool passed = std::find(c.over.begin(), c.over.end(), i) != c.over.end();
    EXPECT_TRUE(SameColor(buttons[i]->ring->color, passed ? Color::Green() : Color::White())) << "ring " << i;
    EXPECT_TRUE(SameColor(buttons[i]->holderImg->color, Color::White())) << "holder " << i;
  }
  EXPECT_EQ(ui->bStartLine->localScale(), Vector3(1, 1, 1));

  Lift();
  EXPECT_FALSE(controller->_isHoldingPan);
  EXPECT_EQ(controller->currentWord, "");
  EXPECT_EQ(engine::Log::Count("YEEEEEEEY !! "), c.right ? 1 : 0);
  EXPECT_EQ(controller->nameIndex, c.right ? 1 : 0);
  EXPECT_EQ(Letters(), c.right ? "GOD" : "TAC") << "the next letters come at once";
  // the path is wiped: one fresh segment anchored at the centre; the idle look is back
  const auto after = Segments();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]->pos1.get(), ui->bStartLine.get());
  EXPECT_FALSE(after[0]->pos2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(SameColor(buttons[i]->ring->color, Color::White())) << "ring " << i;
    EXPECT_TRUE(SameColor(buttons[i]->holderImg->color, Color::Grey())) << "holder " << i;
  }
  world.StepSeconds(0.5);
  EXPECT_GT(ui->bStartLine->localScale().x, 1.05f) << "the centre pulses again";
  EXPECT_EQ(KillState(0) != "Idle", c.right);
}

INSTANTIATE_TEST_SUITE_P(Drags, WordDragTest,
                         ::testing::Values(DragCase{"no_letter", {}, "", false},
                                           DragCase{"the_name", {2, 1, 0}, "CAT", true},
                                           DragCase{"another_order", {0, 1, 2}, "TAC", false},
                                           DragCase{"a_letter_twice", {2, 1, 1, 0}, "CAAT", false},
                                           DragCase{"a_button_without_letter", {2, 3, 1, 0}, "CAT", true},
                                           DragCase{"part_of_the_name", {2, 1}, "CA", false}),
                         [](const ::testing::TestParamInfo<DragCase>& i) { return std::string(i.param.name); });

TEST_F(WordTest, LettersEnteredBeforeTheFirstDragUpdateAreNotCounted) {
  Build({});
  Play();
  world.StepFrames(1);
  // Pressing on C enters it with no drag yet; the first move (onto A) enters A before the pan's
  // first update of the frame sets the drag; T comes after.
  Hold({ButtonAt(1), {ButtonAt(1).x, kRowY - 200}, ButtonAt(0)}, ButtonAt(2));
  EXPECT_EQ(controller->currentWord, "T");
  EXPECT_GE(engine::Log::Count("Passed by !"), 3) << "every enter reaches the controller";
  Lift();
  EXPECT_EQ(controller->nameIndex, 0);
}

TEST_F(WordTest, NoDragReachesTheControllerOutsidePlaying) {
  Build({});
  world.StepFrames(1);  // still Home
  Hold(Over({2, 1, 0}));
  EXPECT_FALSE(controller->_isHoldingPan);
  EXPECT_EQ(controller->currentWord, "");
  EXPECT_EQ(engine::Log::Count("LineParent Executing Pan"), 0);
  EXPECT_GE(engine::Log::Count("Passed by !"), 3) << "the buttons still report the pointer";
  Lift();
  EXPECT_EQ(engine::Log::Count("Up !"), 0);
  EXPECT_EQ(controller->nameIndex, 0);
}

TEST_F(WordTest, TheWheelAndTheLinesShowExactlyWhilePlayingOnceTheGameHasBeenPlaying) {
  Build({});
  letters->SetActive(false);  // as authored: untouched until the first Playing frame
  world.StepFrames(2);
  EXPECT_FALSE(controller->_gameStarted);
  EXPECT_FALSE(letters->activeSelf());
  EXPECT_TRUE(lines->activeSelf());
  struct Step {
    Game::States state;
    bool shown;
  };
  for (const Step& s : {Step{Game::States::Playing, true}, Step{Game::States::Lose, false},
                        Step{Game::States::Playing, true}, Step{Game::States::Lose, false}}) {
    SCOPED_TRACE(Brannoc::StateName(s.state));
    gameComp->set_state(s.state);
    world.StepFrames(1);
    EXPECT_TRUE(controller->_gameStarted);
    EXPECT_EQ(letters->activeSelf(), s.shown);
    EXPECT_EQ(lines->activeSelf(), s.shown);
  }
}

TEST_F(WordTest, TheRightNameKillsThenTheRowMovesAndTheLastNameWins) {
  Build({});
  Play();
  world.StepFrames(1);
  EXPECT_EQ(people[0]->personName->text, "CAT");
  EXPECT_EQ(people[1]->personName->text, "");
  Drag(Over({2, 1, 0}));
  const double solved = engine::Time::time();
  auto since = [&] { return engine::Time::time() - solved; };
  world.StepFrames(1);
  const std::string kill = KillState(0);
  EXPECT_TRUE(kill == "heart_attack" || kill == "strangle" || kill == "wring_neck") << kill;
  EXPECT_EQ(KillState(1), "Idle");
  while (since() < 0.55) world.StepFrames(1);
  EXPECT_FALSE(Ragdoll(0));
  while (since() < 0.65) world.StepFrames(1);
  EXPECT_TRUE(Ragdoll(0)) << "the ragdoll comes 0.6 s after the kill";
  EXPECT_FALSE(Ragdoll(1));
  while (since() < 1.55) world.StepFrames(1);
  EXPECT_FLOAT_EQ(RowX(), 0);
  EXPECT_EQ(people[1]->personName->text, "");
  while (since() < 1.7) world.StepFrames(1);
  EXPECT_EQ(people[1]->personName->text, "DOG");
  EXPECT_LT(RowX(), 0);
  EXPECT_GT(RowX(), -30);
  while (since() < 2.7) world.StepFrames(1);
  EXPECT_NEAR(RowX(), -30, 1e-3f) << "30 units along -x over 1 s";

  Drag(Over({2, 1, 0}));  // D O G
  const double last = engine::Time::time();
  EXPECT_EQ(controller->nameIndex, 2);
  // a release before the win has no name to compare: the path is wiped, nothing else
  Drag(Over({2, 1, 0}));
  EXPECT_EQ(engine::Log::Count("YEEEEEEEY !! "), 2);
  EXPECT_EQ(Segments().size(), 1u);
  EXPECT_EQ(controller->currentWord, "");
  while (engine::Time::time() - last < 1.55) world.StepFrames(1);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
  EXPECT_EQ(engine::Log::Count("win !! "), 0);
  while (engine::Time::time() - last < 1.7) world.StepFrames(1);
  EXPECT_EQ(engine::Log::Count("win !! "), 1);
  EXPECT_EQ(gameComp->state(), Game::States::Win);
  EXPECT_NEAR(RowX(), -30, 1e-3f) << "no move after the last person";
  world.StepFrames(1);
  EXPECT_FALSE(letters->activeSelf()) << "the wheel is hidden once won";
}

TEST_F(WordTest, AShorterStageLeavesTheSurplusButtonsWithThePreviousLetters) {
  test::WordScene::Options o;
  o.words = {"TACK", "GO", "DOGE"};
  o.names = {"CAT", "GO", "DOG"};
  o.people = 3;
  Build(o);
  Play();
  world.StepFrames(1);
  EXPECT_EQ(Letters(), "TACK");
  Drag(Over({2, 1, 0}));
  EXPECT_EQ(Letters(), "GOCK");
  Drag(Over({0, 1}));
  EXPECT_EQ(Letters(), "DOGE");
  world.StepFrames(1);
  EXPECT_EQ(buttons[2]->text->text, "G") << "each button's text shows its letter";
}

TEST_F(WordTest, TheLetterOfAnEnterIsReadWhenItHappens) {
  Build({});
  Play();
  world.StepFrames(1);
  buttons[0]->letter = "X";  // a later change of the button's letter is what a pass adds
  Hold(Over({0}));
  EXPECT_EQ(controller->currentWord, "X");
  Lift();
}

struct KillCase {
  int index;
  const char* state;  // the person's animator state after the kill
};

class PersonKillTest : public WordTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(PersonKillTest, EachIndexSetsItsTriggerAndTheRagdollFollows) {
  const KillCase& c = GetParam();
  Build({});
  people[0]->KillPerson(c.index);
  world.StepFrames(2);
  EXPECT_EQ(KillState(0), c.state);
  world.StepSeconds(0.7);
  EXPECT_TRUE(Ragdoll(0));
}

INSTANTIATE_TEST_SUITE_P(Kills, PersonKillTest,
                         ::testing::Values(KillCase{0, "heart_attack"}, KillCase{1, "strangle"},
                                           KillCase{2, "wring_neck"}, KillCase{3, "Idle"}, KillCase{-1, "Idle"}),
                         [](const ::testing::TestParamInfo<KillCase>& i) {
                           return i.param.index < 0 ? std::string("minus_one")
                                                    : "index_" + std::to_string(i.param.index);
                         });

TEST_F(WordTest, TheDebugMethodsOnlyLog) {
  Build({});
  controller->Testing();
  buttons[0]->Testin();
  EXPECT_EQ(engine::Log::Count("Testing "), 1);
  EXPECT_EQ(engine::Log::Count("testing"), 1);
  EXPECT_EQ(controller->nameIndex, 0);
  EXPECT_EQ(Letters(), "TAC");
}

}  // namespace
