// The map root's win check and the indicators of the souls menu.
#include <algorithm>

#include "engine/math/Mathf.h"
#include "tests/game/souls/souls_scene.h"

using namespace Brannoc::SoulsGame;
using Brannoc::Game;

namespace {

class MapAndMenu : public test::SoulsScene {
 protected:
  MenuSoulGame* Menu() { return MapObject()->GetComponentInChildren<MenuSoulGame>(true); }
  // "R", "L", "" (none) or "RL" (both) for the indicators shown.
  std::string Shown() {
    MenuSoulGame* m = Menu();
    return std::string(m->rightTargetIndicator->activeSelf() ? "R" : "") +
           (m->leftTargetIndicator->activeSelf() ? "L" : "");
  }
};

TEST_F(MapAndMenu, AMapWithoutDemonsIsWonAtItsFirstCheckEvenBeforePlaying) {
  MakeMap({});
  EXPECT_EQ(State(), Game::States::Home);  // not inside its creation
  world.StepFrames(1);
  EXPECT_EQ(State(), Game::States::Win);
  EXPECT_FALSE(Menu()->gameObject()->activeSelf());  // the souls menu is hidden
  EXPECT_FALSE(MapObject()->GetComponent<MapSoulGame>()->IsInvoking("AreDemonsFed"));
}

TEST_F(MapAndMenu, TheWinFollowsTheLastFeedingAtTheNextTwoSecondCheck) {
  MakeMap({test::DemonSpec{{0, 0, 10}, 1, 100}});
  world.StepFrames(1);
  EXPECT_EQ(State(), Game::States::Home);
  Play();
  world.StepSeconds(0.5);  // 0.5 s after the check at 0
  DemonAt(0)->_currentNbSouls = 1;
  world.StepSeconds(1.4);
  EXPECT_EQ(State(), Game::States::Playing);
  world.StepSeconds(0.2);
  EXPECT_EQ(State(), Game::States::Win);
}

TEST_F(MapAndMenu, IndicatorsPointAtTheLastHungryDemonUnlessOneIsInFront) {
  // Demons at a bearing (degrees from the launcher's forward axis, positive to the right),
  // distance 10; fed ones marked. The launcher looks along +z.
  struct D {
    float bearing;
    bool fed;
  };
  struct Case {
    const char* what;
    std::vector<D> demons;
    const char* shown;
  } cases[] = {
      {"one to the right", {{40, false}}, "R"},
      {"one to the left", {{-40, false}}, "L"},
      {"behind, a little right", {{170, false}}, "R"},
      {"the last one met decides", {{40, false}, {-60, false}}, "L"},
      {"fed ones are skipped", {{40, false}, {-60, true}}, "R"},
      {"within 15 degrees hides both", {{90, false}, {14, false}, {-90, false}}, ""},
      {"16 degrees is outside the view", {{16, false}}, "R"},
      {"a fed demon in front does not hide", {{-5, true}, {-30, false}}, "L"},
      {"all fed", {{40, true}, {-40, true}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<test::DemonSpec> specs;
    for (const D& d : c.demons) {
      const float r = d.bearing * engine::Mathf::Deg2Rad;
      specs.push_back(test::DemonSpec{{10 * engine::Mathf::Sin(r), 0, 10 * engine::Mathf::Cos(r)}, 1, 1000});
    }
    MakeMap(specs);
    for (size_t i = 0; i < c.demons.size(); ++i)
      if (c.demons[i].fed) DemonAt(static_cast<int>(i))->_currentNbSouls = 1;
    if (std::all_of(c.demons.begin(), c.demons.end(), [](const D& d) { return d.fed; })) {
      // an all-fed map wins at its first check; the menu is then hidden with its indicators off
      world.StepFrames(2);
      EXPECT_EQ(State(), Game::States::Win);
    } else {
      Play();
      world.StepFrames(1);
      EXPECT_EQ(Shown(), c.shown);
    }
    gameComp->set_state(Game::States::Home);
    world.StepFrames(1);
  }
}

TEST_F(MapAndMenu, TheIndicatorsFollowTheLauncherEveryHalfSecondAndHideOutsidePlaying) {
  MakeMap({test::DemonSpec{{10, 0, 0}, 1, 1000}});  // 90 degrees to the right
  Play();
  world.StepFrames(1);
  EXPECT_EQ(Shown(), "R");
  launcher->transform()->set_localEulerAngles({0, 100, 0});  // now it is 10 degrees to the left
  world.StepSeconds(0.2);
  EXPECT_EQ(Shown(), "R");  // not checked yet
  world.StepSeconds(0.35);
  EXPECT_EQ(Shown(), "");
  launcher->transform()->set_localEulerAngles({0, 180, 0});
  world.StepSeconds(0.5);
  EXPECT_EQ(Shown(), "L");
  gameComp->set_state(Game::States::Lose);
  world.StepSeconds(0.5);
  EXPECT_EQ(Shown(), "");
}

}  // namespace
