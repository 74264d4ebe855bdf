// The frightened reactions that a death starts among the other people of the map.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "tests/game/people/people_fixture.h"

using namespace Brannoc;

namespace {

class Reactions : public test::NotebookScene {
 protected:
  // Steps `seconds` and returns, for every person, the first time (seconds after the start of
  // the watch) its animator entered a frightened state; people who never did are absent.
  std::map<std::string, double> Watch(double seconds) {
    std::map<std::string, double> first;
    double t0 = world.time();
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      world.StepFrames(1);
      for (const auto& c : map()->Characters) {
        engine::Animator* a = c ? c->animator() : nullptr;
        if (!a || first.count(c->gameObject()->name)) continue;
        if (a->IsInState("Scared") || a->IsInState("Worried")) first[c->gameObject()->name] = world.time() - t0;
      }
    }
    return first;
  }
};

TEST_F(Reactions, SkipTheDeadAndTheFearlessAndPauseOnlyAfterAReaction) {
  BuildInline(LevelJson({PersonJson("Ada", -3, 5), PersonJson("Fearless", -1.5, 5, {}, ", \"_canBeScared\": false"),
                         PersonJson("Gone", 0, 5), PersonJson("Dan", 1.5, 5), PersonJson("Eve", 3, 5)}));
  ASSERT_EQ(map()->Characters.size(), 5u);
  Person("Gone")->set_IsDead(true);  // dead before the walk: its own walk is watched too, below
  world.StepSeconds(2.5);            // the walk started by "Gone" is over (2 s + 0.5 s per reaction)
  world.StepSeconds(1.5);            // ... and its reactions played out
  Person("Ada")->set_IsDead(true);
  auto first = Watch(3.5);
  EXPECT_EQ(first.count("Ada"), 0u);
  EXPECT_EQ(first.count("Fearless"), 0u);
  EXPECT_EQ(first.count("Gone"), 0u);
  ASSERT_EQ(first.count("Dan"), 1u);
  ASSERT_EQ(first.count("Eve"), 1u);
  EXPECT_GE(first["Dan"], 1.0);
  EXPECT_LE(first["Dan"], 2.0 + 0.05);
  // Eve reacts 0.5 s after Dan: neither the fearless nor the dead took a pause.
  EXPECT_NEAR(first["Eve"] - first["Dan"], 0.5, 0.04);
}

TEST_F(Reactions, EveryTriggerIsLoggedAndIsWorriedOrScared) {
  BuildInline(LevelJson({PersonJson("A", -2, 5), PersonJson("B", 0, 5), PersonJson("C", 2, 5)}));
  engine::Log::Clear();
  Person("A")->set_IsDead(true);
  // The frightened state each of B and C enters, in the order they enter it.
  std::vector<std::string> played;
  std::map<std::string, bool> seen;
  for (int i = 0; i < 3 * 60; ++i) {
    world.StepFrames(1);
    for (const char* name : {"B", "C"}) {
      engine::Animator* a = Person(name)->animator();
      ASSERT_TRUE(a) << name;
      if (seen[name]) continue;
      if (a->IsInState("Scared"))
        played.push_back("scared");
      else if (a->IsInState("Worried"))
        played.push_back("worried");
      else
        continue;
      seen[name] = true;
    }
  }
  // The log lines naming a trigger, exactly as written.
  std::vector<std::string> logged;
  for (const auto& e : engine::Log::Entries())
    if (e.level == engine::LogLevel::Info && (e.text == "scared" || e.text == "worried")) logged.push_back(e.text);
  ASSERT_EQ(played.size(), 2u) << "B and C each react once";
  EXPECT_EQ(logged, played) << "each trigger played is the one logged, in the same order";
}

TEST_F(Reactions, AWalkChecksEachPersonWhenItReachesThem) {
  // C turns fearless while the walk pauses after B: the walk, reaching C, skips it.
  BuildInline(LevelJson({PersonJson("A", -2, 5), PersonJson("B", 0, 5), PersonJson("C", 2, 5)}));
  Person("A")->set_IsDead(true);
  bool bReacted = world.StepUntil(
      [&] { return Person("B")->animator()->IsInState("Scared") || Person("B")->animator()->IsInState("Worried"); },
      2.1);
  ASSERT_TRUE(bReacted);
  Person("C")->_canBeScared = false;
  auto first = Watch(1.0);
  EXPECT_EQ(first.count("C"), 0u);
}

TEST_F(Reactions, ALonePersonsDeathFrightensNobody) {
  BuildInline(LevelJson({PersonJson("Solo", 0, 5)}));
  engine::Log::Clear();
  Person("Solo")->set_IsDead(true);
  world.StepSeconds(3.0);
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Info, "scared") + engine::Log::Count(engine::LogLevel::Info, "worried"), 0);
}

TEST_F(Reactions, TwoDeathsStartTwoWalks) {
  BuildInline(LevelJson({PersonJson("A", -2, 5), PersonJson("B", 0, 5)}));
  engine::Log::Clear();
  Person("A")->set_IsDead(true);
  Person("A")->set_IsDead(true);
  world.StepSeconds(3.0);
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Info, "scared") + engine::Log::Count(engine::LogLevel::Info, "worried"), 2);
}

TEST_F(Reactions, TheWalkDiesWithThePersonWhoStartedIt) {
  BuildInline(LevelJson({PersonJson("A", -2, 5), PersonJson("B", 0, 5)}));
  engine::Log::Clear();
  Person("A")->set_IsDead(true);
  world.Destroy(Person("A")->gameObject());
  world.StepSeconds(3.0);
  EXPECT_EQ(
      engine::Log::Count(engine::LogLevel::Info, "scared") + engine::Log::Count(engine::LogLevel::Info, "worried"), 0);
}

}  // namespace
