// deadline validate on word-wheel content: a whole wheel passes, and each piece of bad input the
// wheel meets as a defined no-op at run time is a content error naming the file, object and
// field; at run time the same input logs one line, a drag and a release break nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/core/Log.h"
#include "game/checks/WordPieces.h"
#include "tests/game/word/word_scene.h"

namespace {

using Brannoc::TvKiller::LineParent;

constexpr const char* kFile = "Resources/Maps/Word/Map0.json";

class WordChecks : public test::WordScene {
 protected:
  void SetUp() override {
    test::WordScene::SetUp();
    engine::ContentErrors::Clear();
  }
  void TearDown() override { engine::ContentErrors::Clear(); }
  // The map and the interface (a root of its own in these scenes).
  void CheckAll() {
    Brannoc::checks::CheckWordPieces(kFile, MapObject());
    Brannoc::checks::CheckWordPieces(kFile, ui->gameObject());
  }
};

TEST_F(WordChecks, AWholeWheelHasNoError) {
  Build({});
  CheckAll();
  EXPECT_EQ(engine::ContentErrors::Count(), 0);
}

TEST_F(WordChecks, AMapOfAnotherModeIsNotAWheel) {
  Brannoc::checks::CheckWordPieces(kFile, MapObject());  // the fixture map: no wheel
  Brannoc::checks::CheckWordPieces(kFile, nullptr);
  EXPECT_EQ(engine::ContentErrors::Count(), 0);
}

struct Case {
  const char* what;
  const char* field;
  test::WordScene::Options options;
  std::function<void(LineParent*)> damage;
  const char* runtimeLog;  // the one line the game logs at run time ("" : none expected)
};

test::WordScene::Options Stages(std::vector<std::string> words, std::vector<std::string> names, int people) {
  test::WordScene::Options o;
  o.words = std::move(words);
  o.names = std::move(names);
  o.people = people;
  return o;
}

class WordBadInputTest : public WordChecks, public ::testing::WithParamInterface<Case> {};

TEST_P(WordBadInputTest, IsAContentErrorNamingItsFieldAndANoOpAtRunTime) {
  const Case& c = GetParam();
  std::vector<engine::ContentErrorRecord> errors;
  beforeStart = [&](LineParent* lp) {
    if (c.damage) c.damage(lp);
    engine::ContentErrors::Clear();
    CheckAll();
    errors = engine::ContentErrors::All();
  };
  Build(c.options);
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0].Text());
  EXPECT_EQ(errors[0].file, kFile);
  EXPECT_EQ(errors[0].field, c.field);
  EXPECT_FALSE(errors[0].object.empty());
  engine::ContentErrors::Clear();
  // At run time: the wheel's first word spelled, another drag, a few seconds; nothing breaks.
  Play();
  world.StepFrames(1);
  Drag(Over({2, 1, 0}));
  world.StepSeconds(2);
  Drag(Over({2, 1, 0}));
  world.StepSeconds(2);
  EXPECT_GE(controller->nameIndex, 0);
  EXPECT_LE(controller->nameIndex, static_cast<int>(controller->correctNames.size()));
  EXPECT_EQ(engine::Log::Count(c.runtimeLog), 1) << c.runtimeLog;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, WordBadInputTest,
    ::testing::Values(
        Case{"a stage without letters", "LineParent.words", Stages({"", "GOD"}, {"CAT", "DOG"}, 2), nullptr,
             "stage 0 cannot be played: its letters in words are empty"},
        Case{"a name longer than the wheel", "LineParent.correctNames", Stages({"TAC", "GOD"}, {"CATTAC", "DOG"}, 2),
             nullptr, "stage 0 cannot be played: more letters than the wheel"},
        Case{"a name the letters cannot spell", "LineParent.correctNames", Stages({"TAC", "GOD"}, {"CAR", "DOG"}, 2),
             nullptr, "stage 0 cannot be played: the name \"CAR\" cannot be spelled"},
        Case{"fewer names than stages", "LineParent.correctNames", Stages({"TAC", "GOD"}, {"CAT"}, 2), nullptr,
             "stage 1 cannot be played: no name in correctNames"},
        Case{"fewer persons than stages", "LineParent.persons", Stages({"TAC", "GOD"}, {"CAT", "DOG"}, 1), nullptr,
             "win !! "},
        Case{"no stage at all", "LineParent.words", Stages({}, {"CAT", "DOG"}, 2), nullptr,
             "stage 0 cannot be played: no letters in words"},
        Case{"a stage's person missing", "LineParent.persons", Stages({"TAC", "GOD"}, {"CAT", "DOG"}, 2),
             [](LineParent* lp) { lp->persons[0] = {}; }, "stage 0 has no person to kill"},
        Case{"no line template", "LineParent.line", Stages({"TAC", "GOD"}, {"CAT", "DOG"}, 2),
             [](LineParent* lp) { lp->line = {}; }, "no line template or lineParent"},
        Case{"no letters' container", "LineParent.lettesParent", Stages({"TAC", "GOD"}, {"CAT", "DOG"}, 2),
             [](LineParent* lp) { lp->lettesParent = {}; }, "no lettesParent"},
        Case{"no row of people", "LineParent.platform", Stages({"TAC", "GOD"}, {"CAT", "DOG"}, 2),
             [](LineParent* lp) { lp->platform = {}; }, "no platform"},
        Case{"no interface", "LineParent.uiTvKiller", Stages({"TAC", "GOD"}, {"CAT", "DOG"}, 2),
             [](LineParent* lp) { lp->uiTvKiller = {}; }, "no uiTvKiller"}),
    [](const ::testing::TestParamInfo<Case>& i) {
      std::string n;
      for (const char* p = i.param.what; *p; ++p) n += (*p == ' ' || *p == '\'') ? '_' : *p;
      return n;
    });

TEST_F(WordChecks, AnInterfaceWithoutItsPartsIsAContentErrorPerField) {
  beforeStart = [&](LineParent*) {
    ui->handle = {};
    ui->bStartLine = {};
    ui->triggers.push_back({});
  };
  Build({});
  CheckAll();
  std::vector<std::string> fields;
  for (const auto& e : engine::ContentErrors::All()) fields.push_back(e.field);
  EXPECT_EQ(fields, (std::vector<std::string>{"UITVKiller.handle", "UITVKiller.bStartLine", "UITVKiller.triggers"}));
  // at run time the empty source is skipped and the wheel still plays
  engine::ContentErrors::Clear();
  Play();
  world.StepFrames(1);
  Drag(Over({2, 1, 0}));
  EXPECT_EQ(controller->nameIndex, 1);
}

}  // namespace
