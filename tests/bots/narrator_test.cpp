// The told headless play: what a newcomer reads when there is no display.
#include "bots/Narrator.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "bots/Autoplay.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "game/Bootstrap.h"

namespace {

// Plays real levels without a display and checks the text told about them. Tell runs the game and
// gathers both the lines and the level results into one Told, which the tests then search by
// pattern and position. Find clamps a negative start to 0, so a missed search makes the next one
// begin at the top again.
struct Told {
  std::vector<std::string> lines;
  std::vector<bots::LevelResult> levels;
  // Index of the first line at or after `from` matching `pattern`, or -1.
  int Find(const std::string& pattern, int from = 0) const {
    std::regex re(pattern);
    for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
      if (std::regex_search(lines[i], re)) return i;
    return -1;
  }
  std::string All() const {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

// The narrator is attached once, before the first level, so the lines of all levels run on in one
// list.
Told Tell(int levels) {
  engine::Resources::SetContentDir(DEADLINE_CONTENT);
  engine::World world;
  Told t;
  EXPECT_TRUE(Brannoc::StartGame(world));
  {
    // The inner block destroys the narrator, then the autoplay, before the world quits. The
    // callback writes into t by reference, so t is declared outside it.
    bots::Autoplay play(world, 120);
    bots::Narrator narrator(world, [&](const std::string& line) { t.lines.push_back(line); });
    narrator.Attach(play);
    for (int i = 0; i < levels; ++i) {
      t.levels.push_back(play.PlayLevel());
      narrator.LevelEnded(t.levels.back());
    }
  }
  world.Quit();
  return t;
}

}  // namespace

TEST(Narrator, ALevelIsToldFromTheMenusThroughTheNameAndTheDeathToTheNextLevel) {
  Told t = Tell(4);
  ASSERT_EQ(t.levels.size(), 4u);
  SCOPED_TRACE(t.All());
  // Matches a told time such as "    3.5  ", which level headers lack.
  const std::string clock = R"(^ {2,}\d+\.\d  )";
  int header = t.Find("^Level 1 · notebook · map 0$");
  ASSERT_GE(header, 0);
  int home = t.Find(clock + "home menu$", header);
  int tapPlay = t.Find(clock + R"(taps "PLAY"$)", home);
  int playing = t.Find(clock + "playing$", tapPlay);
  int typed = t.Find(clock + R"(types "[A-Za-z]+" and submits$)", playing);
  int picked = t.Find(clock + R"(picks "[^"]+"$)", typed);
  int kill = t.Find(clock + "kill 1$", picked);
  int won = t.Find(clock + R"(win menu · WIN after \d+\.\d s of play$)", kill);
  int next = t.Find(clock + R"(taps "NEXT"$)", won);
  int level2 = t.Find("^Level 2 · judge · map 0$", next);
  // A step not found gives -1 and breaks the rising chain.
  EXPECT_TRUE(home == header + 1 && tapPlay > home && playing > tapPlay && typed > playing && picked > typed &&
              kill > picked && won > kill && next > won && level2 > next)
      << home << " " << tapPlay << " " << playing << " " << typed << " " << picked << " " << kill << " " << won << " "
      << next << " " << level2;
  // the interstitial the ads rules show after the third level, and its close
  int ad = t.Find(clock + "interstitial ad on screen$", t.Find("^Level 3 "));
  EXPECT_GT(ad, 0);
  EXPECT_GT(t.Find(clock + "ad closed$", ad), ad);
  // a run of drags is one line
  for (size_t i = 1; i < t.lines.size(); ++i) {
    bool drag = t.lines[i].find("drags the view") != std::string::npos;
    bool dragBefore = t.lines[i - 1].find("drags the view") != std::string::npos;
    EXPECT_FALSE(drag && dragBefore) << i;
  }
}

TEST(Narrator, TheTimeColumnRisesWithinALevel) {
  Told t = Tell(1);
  SCOPED_TRACE(t.All());
  ASSERT_GT(t.lines.size(), 5u);
  EXPECT_EQ(t.lines[0].rfind("Level 1 ", 0), 0u);
  // Starting below zero lets a first time of 0.0 pass; equal times pass too.
  double last = -1;
  for (size_t i = 1; i < t.lines.size(); ++i) {
    // The first seven characters must hold the time: "    3.5  playing" gives 3.5. A line without
    // a number there makes stod throw.
    double at = std::stod(t.lines[i].substr(0, 7));
    EXPECT_GE(at, last) << t.lines[i];
    last = at;
  }
  EXPECT_GT(last, 1.0);
}
