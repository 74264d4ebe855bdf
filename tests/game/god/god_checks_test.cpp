// Bad god content: each problem is a content error of validate naming the file, the object and
// the field, and at run time a logged, defined no-op.
#include <functional>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "game/checks/GodPieces.h"
#include "tests/game/god/god_scene.h"

using Brannoc::Game;
using Brannoc::GodGame::DeathGod;

namespace {

// Exercises a god level whose content is incomplete, from two sides. The parameterised suite
// builds a level, spoils one thing in it, runs CheckGodPieces on the map and compares the single
// resulting error with the case. The GodBadContent tests mostly play such levels instead, and read
// the log counts, the score and the walkers to see that play carries on without the missing piece.
// The error list is shared by the whole process, so it is cleared after the level is built and
// just before the check runs.
constexpr const char* kFile = "Resources/Maps/God/Map0.json";
constexpr double kAfterKill = 0.6;

struct CheckCase {
  const char* name;
  std::function<void(test::GodScene::Options&)> options;
  std::function<void(DeathGod&)> after;  // changes made once the level exists
  const char* field;                     // the one error expected; "" for none
  const char* object;                    // its object, below the map ("" for the map itself)
};

class GodCheck : public test::GodScene, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(GodCheck, ReportsTheFieldOnItsObject) {
  const CheckCase& c = GetParam();
  Options o{{{"John", true}, {"Paul", false}}};
  if (c.options) c.options(o);
  Build(o);
  if (c.after) c.after(*god);
  engine::ContentErrors::Clear();
  Brannoc::checks::CheckGodPieces(kFile, MapObject());
  auto errors = engine::ContentErrors::All();
  if (std::string(c.field).empty()) {
    // The streamed text is evaluated only when the expectation fails, so errors[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(errors.empty()) << errors[0].Text();
    return;
  }
  // Stops the test on a wrong count, because the checks below index errors[0]. The message handles
  // an empty list itself for the same reason.
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0].Text() + " ...");
  EXPECT_EQ(errors[0].file, kFile);
  EXPECT_EQ(errors[0].field, c.field);
  std::string object = MapObject()->Path();
  // The expected path hangs off the map's own path: "Guy1" gives that path followed by "/Guy1".
  if (*c.object) object += std::string("/") + c.object;
  EXPECT_EQ(errors[0].object, object);
}

// The score starts at 1, so a win score of 1 is already met before play, while 2 still takes one
// right kill and is accepted. A missing target or a missing god is reported on the map itself,
// since no single object is at fault. The case names become test name suffixes and must stay
// unique.
INSTANTIATE_TEST_SUITE_P(
    God, GodCheck,
    ::testing::Values(
        CheckCase{"Playable", nullptr, nullptr, "", ""},
        CheckCase{"NoTarget", [](auto& o) { o.guys[0].target = false; }, nullptr, "Guy._isTarget", ""},
        CheckCase{"NoDeaths", [](auto& o) { o.deaths = false; }, nullptr, "DeathGod._deaths", "God"},
        CheckCase{"WonBeforePlay", [](auto& o) { o.abWinScore = 1; }, nullptr, "DeathGod._abWinScore", "God"},
        CheckCase{"NegativeWinScore", [](auto& o) { o.abWinScore = -2; }, nullptr, "DeathGod._abWinScore", "God"},
        CheckCase{"TwoToWinIsPlayable", [](auto& o) { o.abWinScore = 2; }, nullptr, "", ""},
        CheckCase{"NoBarThreshold", [](auto& o) { o.winScore = 0; }, nullptr, "DeathGod._winScore", "God"},
        CheckCase{"NoPlayTime", nullptr, [](DeathGod& g) { g._duration = 0; }, "DeathGod._duration", "God"},
        CheckCase{"NoBook", [](auto& o) { o.book = false; }, nullptr, "DeathGod._book", "God"},
        CheckCase{"NoLabel", [](auto& o) { o.guys[1].label = false; }, nullptr, "Guy._canvas", "Guy1"},
        CheckCase{"NoGod", nullptr, [](DeathGod& g) { g.world()->Destroy(g.gameObject()); }, "DeathGod", ""}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

class GodBadContent : public test::GodScene {};

// Build is not called, so the map is the fixture's bare one; a null map must pass just as quietly.
TEST_F(GodBadContent, AMapWithoutGodPiecesIsNotChecked) {
  engine::ContentErrors::Clear();
  Brannoc::checks::CheckGodPieces(kFile, MapObject());
  Brannoc::checks::CheckGodPieces(kFile, nullptr);
  EXPECT_EQ(engine::ContentErrors::Count(), 0);
}

TEST_F(GodBadContent, WithoutDeathsATouchWritesTheNameAndKillsNobodyLoggedOnce) {
  Build({{{"John", true}, {"Paul", false}}, true, false});
  Play();
  Touch(guys[0]);
  EXPECT_EQ(book->_namePage.lines.size(), 1u);
  StepFor(kAfterKill);
  Touch(guys[1]);
  EXPECT_EQ(book->_namePage.lines.size(), 2u);
  StepFor(kAfterKill);
  EXPECT_FALSE(guys[0]->IsDead());
  EXPECT_FALSE(guys[1]->IsDead());
  // This alone would not prove that nobody died, as one right and one wrong kill also end at 1 (1
  // + 1 - 1). The IsDead and hasKill checks settle it.
  EXPECT_EQ(god->_score, 1);
  EXPECT_FALSE(god->hasKill);
  EXPECT_EQ(engine::Log::Count("no deaths"), 1);
  // Well past the fifteen seconds of a started clock: with no kill the clock never runs, so the
  // game cannot be lost on time.
  StepTo(20);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
}

TEST_F(GodBadContent, WithoutABookTouchesAreIgnoredLoggedOnce) {
  Build({{{"John", true}}, false});
  EXPECT_EQ(engine::Log::Count("no Book"), 1);
  Play();
  Touch(guys[0]);
  StepFor(kAfterKill);
  Touch(guys[0]);
  StepFor(kAfterKill);
  EXPECT_FALSE(guys[0]->IsDead());
  EXPECT_EQ(god->_score, 1);
  EXPECT_EQ(engine::Log::Count("no Book"), 1);
}

TEST_F(GodBadContent, AWalkerWithoutALabelIsLoggedAndStillDies) {
  Build({{{"John", true, false}}});
  EXPECT_EQ(engine::Log::Count("no label canvas"), 1);
  EXPECT_FALSE(guys[0]->_canvas);
  // Has no check of its own: colouring a label that is not there simply has to return.
  guys[0]->SetTextColor(engine::Color::Blue());
  Play();
  Touch(guys[0]);
  StepFor(kAfterKill);
  EXPECT_TRUE(guys[0]->IsDead());
  EXPECT_EQ(god->_score, 2);
}

TEST_F(GodBadContent, AWinScoreOfOneIsLoggedAndTheFirstRightKillWins) {
  Build({{{"Paul", false}, {"John", true}}, true, true, 10, 1});
  EXPECT_EQ(engine::Log::Count("_abWinScore 1"), 1);
  Play();
  Touch(guys[0]);  // 1 -> 0: neither limit
  StepFor(kAfterKill);
  EXPECT_EQ(gameComp->state(), Game::States::Playing);
  // 0 -> 1 meets the win score of 1, which the same score did not do at the start, before any
  // kill.
  Touch(guys[1]);
  StepFor(kAfterKill);
  EXPECT_EQ(gameComp->state(), Game::States::Win);
}

TEST_F(GodBadContent, NoTargetIsLoggedAtStart) {
  Build({{{"Paul", false}}});
  EXPECT_EQ(engine::Log::Count("no walker is a target"), 1);
}

TEST_F(GodBadContent, AWalkerGoneBeforeItsKillCountsNothing) {
  Build({{{"John", true}, {"Paul", false}}});
  Play();
  Touch(guys[0]);
  // Falls inside the half second between the touch and its kill, so the pending kill finds its
  // walker gone. guys[0] must not be used after this.
  world.Destroy(guys[0]->gameObject());
  StepFor(kAfterKill);
  EXPECT_EQ(god->_score, 1);
  EXPECT_FALSE(god->hasKill);
  EXPECT_TRUE(Popups().empty());
}

}  // namespace
