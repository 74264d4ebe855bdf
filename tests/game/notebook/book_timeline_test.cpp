// The notebook's kill timeline, the close into Win, page turns and the reward path.
#include "tests/game/notebook/book_scene.h"

using booktest::NotebookScene;
using booktest::Person;
using Brannoc::Game;

namespace {

class BookTimeline : public NotebookScene {};

// Each link of the chain is a delayed call that lands on the first frame at or after its
// time, so every step may come up to one frame late per link before it.
constexpr double kSlack = 1.5 / 60.0;

TEST_F(BookTimeline, OneKillOfTwoRunsTheActionAtOneSecondAndCountsItAtTwoAndAHalf) {
  Build({{"John", {0, 0, 2.5f}, {{"Poison", false}}}, {"Mary", {1, 0, 3}, {{"Van", false}}}});
  Play();
  ChooseAndPress(0, 0);
  double t0 = world.time();

  // At once: the action's name is written, the target is doomed, no new target meanwhile.
  ASSERT_EQ(book->_actionPage.lines.size(), 1u);
  EXPECT_EQ(book->_actionPage.lines[0].text->text, "Poison");
  EXPECT_FLOAT_EQ(book->_actionPage.lines[0].mask->fillAmount(), 0.0f);
  EXPECT_TRUE(PersonAt(0)->IsDying());
  EXPECT_FALSE(book->CanSetNewInteraction());
  EXPECT_FALSE(Shown(book->_actionButtons[0].button));
  EXPECT_TRUE(book->animator()->GetBool("Show"));

  booktest::RecordingAction* poison = ActionOf(0, 0);
  double actionAt = SecondsUntil([&] { return !poison->calls.empty(); }, 3);
  EXPECT_NEAR(actionAt, 1.0, kSlack);
  EXPECT_FALSE(book->animator()->GetBool("Show"));                       // dropped as the action plays
  EXPECT_FLOAT_EQ(book->_actionPage.lines[0].mask->fillAmount(), 1.0f);  // inked from 0.25 s to 1 s
  EXPECT_EQ(Brannoc::Player::killCount, 0);

  ASSERT_GE(SecondsUntil([&] { return Brannoc::Player::killCount == 1; }, 3), 0);
  EXPECT_NEAR(world.time() - t0, 2.5, 2 * kSlack);
  EXPECT_TRUE(book->CanSetNewInteraction());
  EXPECT_EQ(book->Interaction(), nullptr);
  EXPECT_EQ(poison->calls.size(), 1u);
  // Mary lives: a new entry begins, the keyboard re-arms, no close.
  EXPECT_TRUE(Shown(keyboard->_bookButton));
  world.StepSeconds(4);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
  EXPECT_EQ(Plays("BookClose"), 0);
  // The ink sound came 0.2 s after the press.
  double ink = FirstPlay("Writing");
  ASSERT_GE(ink, 0);
  EXPECT_NEAR(ink - t0, 0.2, kSlack);
}

TEST_F(BookTimeline, TheLastPersonClosesTheNotebookAndWinsThreeSecondsLater) {
  Build({{"John", {0, 0, 2.5f}, {{"Poison", false}}}});
  Play();
  int storedKills = world.FindObjectOfType<Brannoc::DataManager>()->GetKillCount();
  ChooseAndPress(0, 0);
  double t0 = world.time();

  double counted = SecondsUntil([&] { return Brannoc::Player::killCount == 1; }, 4);
  ASSERT_GE(counted, 0);
  EXPECT_NEAR(world.time() - t0, 2.5, 2 * kSlack);
  EXPECT_TRUE(book->animator()->IsInState("Close") || book->animator()->IsInTransition());

  SecondsUntil([&] { return Plays("BookClose") > 0; }, 1);
  EXPECT_NEAR(FirstPlay("BookClose") - t0, 2.8, 3 * kSlack);

  // The close animation's end shows the level's kills on the in-level counter.
  SecondsUntil([&] { return killCounter->gameObject()->activeSelf(); }, 2);
  EXPECT_TRUE(killCounter->gameObject()->activeSelf());
  EXPECT_TRUE(book->_fxClose->gameObject()->activeSelf());
  EXPECT_TRUE(book->_fxClose->isPlaying());

  double won = SecondsUntil([&] { return gameComp->state() == Game::States::Win; }, 4);
  ASSERT_GE(won, 0);
  EXPECT_NEAR(world.time() - t0, 5.5, 3 * kSlack);
  world.StepSeconds(3);  // the counter's sequence ends and stores the level's kills
  EXPECT_EQ(killText->text, std::to_string(storedKills + 1));
  EXPECT_EQ(world.FindObjectOfType<Brannoc::DataManager>()->GetKillCount(), storedKills + 1);
}

TEST_F(BookTimeline, NamesakesOfferingTheSameActionDieWithTheTargetOthersAreSpared) {
  Build({{"Anna", {0, 0, 2.5f}, {{"Heart", false}, {"Poison", false}}},
         {"Anna", {1, 0, 3}, {{"Heart", false}}},
         {"Anna", {-1, 0, 3}, {{"Poison", false}}},
         {"Bob", {2, 0, 3}, {{"Heart", false}}}});
  Play();
  ChooseAndPress(0, 0);
  EXPECT_TRUE(PersonAt(0)->IsDying());
  EXPECT_FALSE(PersonAt(1)->IsDying());  // doomed when its action runs, one second later
  world.StepSeconds(1.1);
  EXPECT_EQ(ActionOf(0, 0)->calls.size(), 1u);
  EXPECT_EQ(ActionOf(1, 0)->calls.size(), 1u);
  EXPECT_TRUE(PersonAt(1)->IsDying());
  EXPECT_EQ(Brannoc::Player::killCount, 1);  // the namesake's kill counts at once
  EXPECT_FALSE(PersonAt(2)->IsDying());      // no "Heart" to offer: spared
  EXPECT_TRUE(ActionOf(2, 0)->calls.empty());
  EXPECT_FALSE(PersonAt(3)->IsDying());  // another name: spared
  EXPECT_TRUE(ActionOf(3, 0)->calls.empty());
  world.StepSeconds(1.5);
  EXPECT_EQ(Brannoc::Player::killCount, 2);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
}

TEST_F(BookTimeline, ARewardActionWithoutAReadyAdWritesNothingAndKeepsTheButtons) {
  Build({{"John", {0, 0, 2.5f}, {{"Truck", true}, {"Poison", false}}}});
  Play();
  ChooseAndPress(0, 0);
  world.StepSeconds(3);
  EXPECT_TRUE(book->_actionPage.lines.empty());
  EXPECT_FALSE(PersonAt(0)->IsDying());
  EXPECT_TRUE(ActionOf(0, 0)->calls.empty());
  EXPECT_TRUE(Shown(book->_actionButtons[0].button));
  EXPECT_TRUE(Shown(book->_actionButtons[1].button));
  EXPECT_TRUE(book->_actionButtons[0].rewardImage->enabled());
  EXPECT_FALSE(book->_actionButtons[1].rewardImage->enabled());
  EXPECT_EQ(Brannoc::Player::killCount, 0);
  // The player may choose again: the other action goes through.
  Press(book->_actionButtons[1].button.get());
  world.StepSeconds(1.1);
  EXPECT_EQ(ActionOf(0, 1)->calls.size(), 1u);
}

}  // namespace
