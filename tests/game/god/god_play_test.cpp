// The death god's play: kills and the score, the notebook's writing gate, the clock and the
// crowd's walk after the first kill, ignored touches, the bar and the score pop-ups.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "tests/game/god/god_scene.h"

using Brannoc::Game;
using Brannoc::GodGame::Guy;

namespace {

// Plays whole levels through simulated touches and steps the world's time to see what follows. A
// touch makes the notebook write a name, and the kill lands half a second later, moving the score,
// the bar and the pop-up; the first kill also starts the clock and the crowd. Tests therefore step
// past that delay before reading results, or stop on the very frame of the kill when they measure
// times from it. Expected scores build on a start of 1 and the fixture's default win threshold of
// 3.
constexpr double kAfterKill = 0.6;  // a touch's kill comes 0.5 s after it

// Walkers: the first `targets` are targets, then `others` that are not.
std::vector<test::GuySpec> Crowd(int targets, int others) {
  std::vector<test::GuySpec> out;
  for (int i = 0; i < targets; ++i) out.push_back({"John", true});
  for (int i = 0; i < others; ++i) out.push_back({"Paul", false});
  return out;
}

// ---- kills, the score and the outcome ----

struct KillCase {
  const char* name;
  std::vector<bool> kills;  // true: a target
  std::vector<int> scores;  // after each kill
  Game::States end;
};

class Kills : public test::GodScene, public ::testing::WithParamInterface<KillCase> {};

TEST_P(Kills, EachKillMovesTheScoreAndTheBarAndTheLimitsDecide) {
  const KillCase& c = GetParam();
  // Walkers 0 to 3 are targets and 4 to 5 are not, enough for the longest case; nextOther below
  // must start at the number of targets.
  Build({Crowd(4, 2)});
  Play();
  EXPECT_EQ(god->_score, 1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f);  // 1 / _winScore before the first kill
  int nextTarget = 0, nextOther = 4;
  for (size_t k = 0; k < c.kills.size(); ++k) {
    // The limits may decide only on the last kill of a case, so the game has to be still running
    // before each one.
    ASSERT_EQ(gameComp->state(), Game::States::Playing) << "kill " << k;
    Guy* guy = guys[c.kills[k] ? nextTarget++ : nextOther++];
    Touch(guy);
    StepFor(kAfterKill);
    EXPECT_TRUE(guy->IsDead()) << "kill " << k;
    EXPECT_EQ(god->_score, c.scores[k]) << "kill " << k;
    // The 3 is the default _abWinScore. A score of 2 fills two thirds, and the clamp keeps the
    // losing score of -1 at an empty bar.
    EXPECT_FLOAT_EQ(bar->fillAmount(), std::clamp(static_cast<float>(c.scores[k]) / 3.0f, 0.0f, 1.0f)) << "kill " << k;
  }
  EXPECT_EQ(gameComp->state(), c.end);
}

// Winning needs 3 and losing needs -1. A score of 0 is not yet a loss: one wrong kill and three
// right ones run 1, 0, 1, 2, 3 and still win.
INSTANTIATE_TEST_SUITE_P(
    God, Kills,
    ::testing::Values(KillCase{"TwoRightWin", {true, true}, {2, 3}, Game::States::Win},
                      KillCase{"TwoWrongLose", {false, false}, {0, -1}, Game::States::Lose},
                      KillCase{"OneWrongThreeRightWin", {false, true, true, true}, {0, 1, 2, 3}, Game::States::Win},
                      KillCase{"RightWrongRightRightWin", {true, false, true, true}, {2, 1, 2, 3}, Game::States::Win},
                      KillCase{"OneRightOneWrongPlayOn", {true, false}, {2, 1}, Game::States::Playing}),
    [](const ::testing::TestParamInfo<KillCase>& p) { return std::string(p.param.name); });

// ---- the bar's first fill ----

struct FillCase {
  int winScore;
  float firstFill;
};

class FirstFill : public test::GodScene, public ::testing::WithParamInterface<FillCase> {};

// _winScore shapes just the fill shown before any kill. After one right kill the bar reads 2 / 3
// whatever _winScore was, and a _winScore of 1 starts with a full bar without winning.
TEST_P(FirstFill, UsesWinScoreThenTheScoreOverTheWinThreshold) {
  Build({Crowd(1, 0), true, true, GetParam().winScore, 3});
  EXPECT_FLOAT_EQ(bar->fillAmount(), GetParam().firstFill);
  EXPECT_EQ(gameComp->state(), Game::States::Home);  // the first fill decides nothing
  EXPECT_EQ(god->WinThreshold(), 3);
  Play();
  Touch(guys[0]);
  StepFor(kAfterKill);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 2.0f / 3.0f);
}

INSTANTIATE_TEST_SUITE_P(God, FirstFill, ::testing::Values(FillCase{10, 0.1f}, FillCase{4, 0.25f}, FillCase{1, 1.0f}));

// ---- the level as it starts ----

class GodPlay : public test::GodScene {};

TEST_F(GodPlay, StartShowsTheNameColoursTheLabelsAndSpeedsUpTheHand) {
  std::vector<test::GuySpec> crowd = Crowd(1, 1);
  crowd.push_back({"Ringo", false, true, true});  // a start guy
  Build({crowd});
  EXPECT_EQ(nameText->text, "John");
  ASSERT_EQ(god->_guys.size(), 3u);
  EXPECT_EQ(god->_book.get(), book);
  EXPECT_FLOAT_EQ(hand->speed, 2.0f);
  // In the order of the crowd: the target is green, the other walker and the start guy are red.
  const engine::Color want[] = {engine::Color::Green(), engine::Color::Red(), engine::Color::Red()};
  for (size_t i = 0; i < guys.size(); ++i) {
    auto* text = guys[i]->_canvas->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(text->color, want[i]) << i;
    EXPECT_EQ(guys[i]->_anim.get(), guys[i]->GetComponent<engine::Animator>()) << i;
  }
  world.StepFrames(2);
  EXPECT_EQ(guys[0]->_anim->GetCurrentStateName(), "idle_up");
  EXPECT_EQ(guys[2]->_anim->GetCurrentStateName(), "walk");  // the start guy already walks on the spot
  EXPECT_FALSE(guys[0]->GetComponent<Brannoc::CharacterRagdoll>()->Enabled());
}

TEST_F(GodPlay, LabelsPulseBackAndForth) {
  Build({Crowd(1, 0)});
  engine::Transform* label = guys[0]->_canvas->transform();
  const float base = label->localScale().x;
  StepFor(0.75);
  EXPECT_NEAR(label->localScale().x, base + 0.0002f, 2e-5f);
  StepFor(0.75);
  EXPECT_NEAR(label->localScale().x, base, 2e-5f);
  // The pulse peaks after 0.75 s and is back after 1.5 s, so this is halfway up the second rise. A
  // steady rise would be near +0.0001 here; the check asks for half of that.
  StepFor(0.375);
  EXPECT_GT(label->localScale().x, base + 0.00005f);
}

// ---- the writing gate ----

TEST_F(GodPlay, ATouchWhileTheNotebookWritesIsIgnored) {
  Build({Crowd(1, 1)});
  Play();
  Touch(guys[0]);
  EXPECT_TRUE(book->Writting());
  ASSERT_EQ(book->_namePage.lines.size(), 1u);
  EXPECT_EQ(book->_namePage.lines[0].text->text, "John");
  StepFor(0.25);
  Touch(guys[1]);  // within 0.5 s of the first
  EXPECT_EQ(book->_namePage.lines.size(), 1u);
  // Runs to about 0.85 s after the first touch. Had the second touch counted, its kill would have
  // come at about 0.75 s, so a living guys[1] shows that it was dropped rather than delayed.
  StepFor(kAfterKill);
  EXPECT_TRUE(guys[0]->IsDead());
  EXPECT_FALSE(guys[1]->IsDead());
  EXPECT_EQ(god->_score, 2);
  Touch(guys[1]);  // the notebook is done: this one counts
  EXPECT_EQ(book->_namePage.lines.size(), 2u);
  EXPECT_EQ(book->_namePage.lines[1].text->text, "Paul");
  StepFor(kAfterKill);
  EXPECT_TRUE(guys[1]->IsDead());
  EXPECT_EQ(god->_score, 1);
}

TEST_F(GodPlay, TheKillComesHalfASecondAfterTheTouch) {
  Build({Crowd(1, 0)});
  Play();
  Touch(guys[0]);
  // Touch itself steps two frames, so this moment is slightly later than the press. The marks at
  // 0.4 and 0.55 s leave room for that on both sides of the kill.
  const double touched = Now();
  StepTo(touched + 0.4);
  EXPECT_FALSE(guys[0]->IsDead());
  EXPECT_EQ(god->_score, 1);
  StepTo(touched + 0.55);
  EXPECT_TRUE(guys[0]->IsDead());
  EXPECT_EQ(god->_score, 2);
}

// ---- the clock and the crowd ----

TEST_F(GodPlay, WithoutAKillNeitherTheClockNorTheCrowdStarts) {
  Build({Crowd(1, 1)});
  const engine::Vector3 godAt = god->transform()->position();
  const engine::Vector3 guyAt = guys[1]->transform()->position();
  Play();
  // Longer than the fifteen seconds that lose a game once the clock is running.
  StepTo(20);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
  EXPECT_FALSE(god->hasKill);
  EXPECT_EQ(god->_gameTime, 0.0f);
  EXPECT_EQ(god->transform()->position(), godAt);
  EXPECT_EQ(guys[1]->transform()->position(), guyAt);
  EXPECT_FALSE(guys[1]->_startPlay);
  EXPECT_EQ(guys[1]->_anim->GetCurrentStateName(), "idle_up");
}

TEST_F(GodPlay, TheFirstKillStartsTheCrowdAndTheClockWhichLosesAfterFifteenSeconds) {
  Build({Crowd(1, 1)});
  Play();
  Touch(guys[0]);
  while (!god->hasKill) world.StepFrames(1);
  // The loop stops on the frame of the kill, so the times below count from the start of the clock
  // and not from the touch.
  const double killed = Now();
  world.StepFrames(2);
  EXPECT_TRUE(guys[1]->IsReady());
  EXPECT_TRUE(guys[1]->_startPlay);
  EXPECT_EQ(guys[1]->_anim->GetCurrentStateName(), "walk");
  StepTo(killed + 14.9);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
  EXPECT_EQ(god->_score, 2);  // positive, below the threshold
  EXPECT_NEAR(god->_gameTime, 14.9f, 0.05f);
  EXPECT_NEAR(god->transform()->position().z, -8 + 14.9f, 0.05f);  // SPEED 1 along its forward (+z)
  // The crowd walks 5 units a second, about 74.5 by now; the tolerance of 0.25 equals 0.05 s of
  // walking.
  EXPECT_NEAR(guys[1]->transform()->position().z, 5 * 14.9f, 0.25f);
  EXPECT_NEAR(guys[0]->transform()->position().z, 0, 1e-4f);  // the dead stay
  StepTo(killed + 15.1);
  EXPECT_EQ(gameComp->state(), Game::States::Lose);
  const engine::Vector3 godAt = god->transform()->position();
  const engine::Vector3 guyAt = guys[1]->transform()->position();
  const float clock = god->_gameTime;
  StepFor(1);
  EXPECT_EQ(god->transform()->position(), godAt);  // the god and the clock only while Playing
  EXPECT_EQ(god->_gameTime, clock);
  EXPECT_NEAR(guys[1]->transform()->position().z, guyAt.z + 5, 0.1f);  // a walking walker goes on
}

// ---- ignored touches ----

enum class Ignored { BeforePlaying, AfterLose, OnNothing, OnScenery, OnTheDead };

class IgnoredTouch : public test::GodScene, public ::testing::WithParamInterface<Ignored> {};

TEST_P(IgnoredTouch, WritesNothingAndKillsNobody) {
  Build({Crowd(2, 0)});
  // score and lines hold what must be left at the end. For a dead walker they include the earlier
  // kill that made it dead, so the ignored touch has to add nothing to 2 and 1.
  int score = 1;
  size_t lines = 0;
  if (GetParam() != Ignored::BeforePlaying) Play();
  if (GetParam() == Ignored::OnTheDead) {
    Touch(guys[0]);
    StepFor(kAfterKill);
    ASSERT_TRUE(guys[0]->IsDead());
    score = 2;
    lines = 1;
  }
  // The state is set directly instead of being played to a loss, which keeps the score at 1 and
  // both walkers alive.
  if (GetParam() == Ignored::AfterLose) gameComp->set_state(Game::States::Lose);
  switch (GetParam()) {
    case Ignored::OnNothing:
      TouchNothing();
      break;
    case Ignored::OnScenery:
      TouchWall();
      break;
    // Covers the cases where the touch does hit a walker and is ignored for the state of the game
    // or of the walker.
    default:
      Touch(guys[0]);
  }
  EXPECT_FALSE(book->Writting());
  EXPECT_EQ(book->_namePage.lines.size(), lines);
  // A touch wrongly accepted would kill only after half a second, so the checks below mean nothing
  // without this wait. StepFor counts from its own call and so works even when Play was never
  // called.
  StepFor(kAfterKill);
  EXPECT_EQ(god->_score, score);
  EXPECT_EQ(god->hasKill, GetParam() == Ignored::OnTheDead);
  EXPECT_FALSE(guys[1]->IsDead());
  EXPECT_EQ(guys[0]->IsDead(), GetParam() == Ignored::OnTheDead);
  EXPECT_TRUE(Popups().size() == (GetParam() == Ignored::OnTheDead ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(God, IgnoredTouch,
                         ::testing::Values(Ignored::BeforePlaying, Ignored::AfterLose, Ignored::OnNothing,
                                           Ignored::OnScenery, Ignored::OnTheDead));

// ---- the walker's death ----

TEST_F(GodPlay, AKilledWalkerPlaysItsDeathHidesItsLabelAndFallsAsARagdollLater) {
  Build({Crowd(1, 0)});
  Play();
  Guy* guy = guys[0];
  auto* ragdoll = guy->GetComponent<Brannoc::CharacterRagdoll>();
  Touch(guy);
  while (!guy->IsDead()) world.StepFrames(1);
  // The fixture's death has a ragdoll delay of 0.4 s, counted from the kill; the checks at 0.35
  // and 0.45 s stand on either side of it.
  const double killed = Now();
  EXPECT_FALSE(guy->_canvas->gameObject()->activeSelf());
  world.StepFrames(2);
  EXPECT_EQ(guy->_anim->GetCurrentStateName(), "die_fall");
  StepTo(killed + 0.35);
  EXPECT_FALSE(ragdoll->Enabled());
  StepTo(killed + 0.45);
  EXPECT_TRUE(ragdoll->Enabled());
  // Asks for another animation and no delay, so a second kill that took effect would show as
  // "die_burn".
  guy->Kill("die_burn", 0);  // once dead, later kills change nothing
  world.StepFrames(2);
  EXPECT_EQ(guy->_anim->GetCurrentStateName(), "die_fall");
}

// ---- the score pop-up ----

struct PopupCase {
  bool target;
  const char* text;
  engine::Color color;
};

class ScorePopup : public test::GodScene, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(ScorePopup, RisesAboveTheWalkerInItsColourFadesInAndOut) {
  const PopupCase& c = GetParam();
  Build({c.target ? Crowd(1, 0) : Crowd(0, 1)});
  Play();
  Guy* guy = guys[0];
  Touch(guy);
  while (Popups().empty()) {
    // Bounds the wait, so that a pop-up which never comes fails the test instead of looping
    // forever.
    ASSERT_LT(Now(), 2.0) << "no pop-up";
    world.StepFrames(1);
  }
  const double shown = Now();
  ASSERT_EQ(Popups().size(), 1u);
  engine::GameObject* popup = Popups()[0];
  // The template sits outside the map and must not be used up: what appears is another object.
  EXPECT_NE(popup, popupTemplate);
  const engine::Vector3 at = popup->transform()->position();
  const engine::Vector3 want = guy->transform()->position() + engine::Vector3{0, 2, 0};
  EXPECT_NEAR((at - want).Length(), 0, 1e-4f);
  engine::Vector3 toGod = (god->transform()->position() - at).Normalized();
  // Both vectors have length 1, so a dot product of 1 means the pop-up's forward points at the
  // god.
  EXPECT_NEAR(engine::Vector3::Dot(popup->transform()->forward(), toGod), 1, 1e-3f);
  auto* text = popup->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, c.text);
  // The channels are compared one by one because alpha is still fading in at this point.
  EXPECT_FLOAT_EQ(text->color.r, c.color.r);
  EXPECT_FLOAT_EQ(text->color.g, c.color.g);
  EXPECT_FLOAT_EQ(text->color.b, c.color.b);
  EXPECT_LT(text->color.a, 0.2f);  // from 0, for the frame or two since it appeared
  StepTo(shown + 0.3);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  StepTo(shown + 0.95);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  // Somewhere in the fade-out, which lies between the full alpha at 0.95 s and none at 1.6 s. The
  // bounds are wide, so the exact curve is left open.
  StepTo(shown + 1.25);
  EXPECT_GT(text->color.a, 0.2f);
  EXPECT_LT(text->color.a, 0.8f);
  StepTo(shown + 1.6);
  EXPECT_FLOAT_EQ(text->color.a, 0.0f);
  EXPECT_TRUE(popup->IsAlive());  // it stays, invisible, with the map
}

INSTANTIATE_TEST_SUITE_P(God, ScorePopup,
                         ::testing::Values(PopupCase{true, "+1", engine::Color::Green()},
                                           PopupCase{false, "-1", engine::Color::Red()}));

}  // namespace
