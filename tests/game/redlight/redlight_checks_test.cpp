// deadline validate on red-light content: a whole race passes, and each piece of bad input the
// race meets as a defined no-op at run time is a content error naming the file, object and field;
// at run time the same input logs one line and nothing crashes.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "game/checks/RedlightPieces.h"
#include "tests/game/redlight/redlight_scene.h"

namespace {

using namespace Brannoc;

constexpr const char* kFile = "Resources/Maps/RedLight/Map0.json";

class RedlightChecks : public test::RedlightScene {
 protected:
  void SetUp() override {
    test::RedlightScene::SetUp();
    engine::ContentErrors::Clear();
  }
  void TearDown() override { engine::ContentErrors::Clear(); }
};

TEST_F(RedlightChecks, AWholeRaceHasNoError) {
  test::RedlightScene::Options o;
  o.finish = true;
  o.computers = 2;
  Build(o);
  checks::CheckRedlightPieces(kFile, MapObject());
  EXPECT_EQ(engine::ContentErrors::Count(), 0);
}

TEST_F(RedlightChecks, AMapOfAnotherModeIsNotARace) {
  checks::CheckRedlightPieces(kFile, MapObject());  // the fixture map: no watcher, no runner
  EXPECT_EQ(engine::ContentErrors::Count(), 0);
  checks::CheckRedlightPieces(kFile, nullptr);
  EXPECT_EQ(engine::ContentErrors::Count(), 0);
}

struct Case {
  const char* what;
  const char* field;
  test::RedlightScene::Options options;
  std::function<void(SRDemon*, SRAI*)> damage;  // the watcher and the first computer runner
  const char* runtimeLog;                       // the one line the game logs at run time
};

test::RedlightScene::Options Race() {
  test::RedlightScene::Options o;
  o.finish = true;
  o.computers = 1;
  return o;
}

test::RedlightScene::Options Without(bool test::RedlightScene::Options::*part) {
  test::RedlightScene::Options o = Race();
  o.*part = false;
  return o;
}

class RedlightBadInputTest : public test::RedlightScene, public ::testing::WithParamInterface<Case> {};

TEST_P(RedlightBadInputTest, IsAContentErrorNamingItsFieldAndANoOpAtRunTime) {
  const Case& c = GetParam();
  // The check reads the template as authored: before the watcher's start replaces a bad wait.
  std::vector<engine::ContentErrorRecord> errors;
  beforeStart = [&](SRDemon* d, SRAI* ai) {
    if (c.damage) c.damage(d, ai);
    engine::ContentErrors::Clear();
    checks::CheckRedlightPieces(kFile, MapObject());
    errors = engine::ContentErrors::All();
  };
  Build(c.options);
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0].Text());
  EXPECT_EQ(errors[0].file, kFile);
  EXPECT_EQ(errors[0].field, c.field);
  EXPECT_FALSE(errors[0].object.empty());
  engine::ContentErrors::Clear();
  // At run time: a cycle and a half with the player holding in red; nothing breaks.
  Play();
  StepTo(5.0);
  if (player) player->GesturePanDown();
  StepTo(9.0);
  if (player) {
    EXPECT_TRUE(player->ended()) << "the race still ends (caught in red)";
  }
  EXPECT_EQ(engine::Log::Count(c.runtimeLog), 1) << c.runtimeLog;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Pieces, RedlightBadInputTest,
    ::testing::Values(
        Case{"no finish", "SRPlayer", Without(&test::RedlightScene::Options::finish), nullptr,
             "the race cannot be won"},
        Case{"no player", "SRPlayer", Without(&test::RedlightScene::Options::player), nullptr,
             "no SRPlayer in the map"},
        Case{"no head", "SRDemon._neck", Without(&test::RedlightScene::Options::neck), nullptr, "no head (_neck)"},
        Case{"no count text", "SRDemon._tCount", Without(&test::RedlightScene::Options::countText), nullptr,
             "no count text (_tCount)"},
        Case{"a count without interval", "SRDemon.TIMER_COUNT", Race(), [](SRDemon* d, SRAI*) { d->TIMER_COUNT = 0; },
             "TIMER_COUNT 0 is not a positive number of seconds; 1 is used"},
        Case{"a red phase of NaN seconds", "SRDemon.WAIT_GO", Race(), [](SRDemon* d, SRAI*) { d->WAIT_GO = kNaN; },
             "; 1.5 is used"},
        Case{"a cone of quality 0", "LineOfSight._quality", Race(),
             [](SRDemon* d, SRAI*) { d->_lineOfSight->_quality = 0; }, "must all be positive"},
        Case{"a cone of negative quality", "LineOfSight._quality", Race(),
             [](SRDemon* d, SRAI*) { d->_lineOfSight->_quality = -2; }, "must all be positive"},
        Case{"a cone without opening", "LineOfSight._maxAngle", Race(),
             [](SRDemon* d, SRAI*) { d->_lineOfSight->_maxAngle = 0; }, "must all be positive"},
        Case{"a cone without reach", "LineOfSight._maxDistance", Race(),
             [](SRDemon* d, SRAI*) { d->_lineOfSight->_maxDistance = -1; }, "must all be positive"},
        Case{"a computer runner without target", "SRAI._targetPos", Race(),
             [](SRDemon*, SRAI* c) { c->_targetPos = {}; }, "no target (_targetPos)"}),
    [](const ::testing::TestParamInfo<Case>& i) {
      std::string n;
      for (const char* p = i.param.what; *p; ++p) n += (*p == ' ' ? '_' : *p);
      return n;
    });

}  // namespace
