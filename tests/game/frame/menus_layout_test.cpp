// Where the shipped game scene's menus stand on every portrait shape the game takes (4:3 to
// 9:21): the win and lose backdrops cover the whole screen, BACK and SKIP keep to the top
// corners, panels and titles stay on the screen, and no button lies in the banner band at the
// bottom. Each shape is seen at the reference height and at half of it (the interface scales
// with the height only, so a layout that assumes one width shows up on the narrow shapes).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/TextMetrics.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"
#include "game/frame/Menus.h"

using namespace Brannoc;

namespace {

struct Shape {
  const char* name;
  int across, tall;
};
const Shape kShapes[] = {{"4:3", 3, 4}, {"9:16", 9, 16}, {"9:19.5", 18, 39}, {"9:21", 9, 21}};
const int kHeights[] = {2688, 1344};
constexpr float kBandUnits = 180;  // the banner band at the bottom, reference units

struct Screenful {
  int width, height;
  float k() const { return height / 2688.0f; }  // pixels per reference unit
  engine::Rect rect() const { return {0, 0, static_cast<float>(width), static_cast<float>(height)}; }
  std::string Name(const Shape& s) const { return std::string(s.name) + " at " + std::to_string(height); }
};

engine::Rect ScreenRect(engine::GameObject* o) {
  auto* rt = dynamic_cast<engine::RectTransform*>(o->transform());
  if (!rt) return {};
  auto c = rt->GetWorldCorners();
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Within(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
         inner.yMax() <= outer.yMax() + slack;
}

std::string Show(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

class MenusLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::Log::Clear();
    ASSERT_TRUE(StartGame(world));
    game = BNBehaviour::GAME.get();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return game->state() == Game::States::Home; }, 1));
    menus = {game->menuHome.get(), game->menuGame.get(), game->menuLose.get(), game->menuWin.get()};
    for (AMenu* m : menus) ASSERT_NE(m, nullptr);
  }
  void TearDown() override { engine::Screen::ResetSize(); }

  // Shows `menu` alone (as Game does: every other menu hidden) on a screen of `s`.
  void ShowOnly(AMenu* menu, const Screenful& s) {
    engine::Screen::SetSize(s.width, s.height);
    for (AMenu* m : menus) m->Hide();
    menu->Display();
    world.StepFrames(2);
  }
  // Every shape at every height.
  template <class F>
  void ForEachScreen(F&& f) {
    for (const Shape& shape : kShapes)
      for (int h : kHeights) {
        Screenful s{static_cast<int>(std::lround(static_cast<double>(h) * shape.across / shape.tall)), h};
        SCOPED_TRACE(s.Name(shape));
        f(s);
      }
  }

  engine::World world;
  Game* game = nullptr;
  std::vector<AMenu*> menus;
};

}  // namespace

TEST_F(MenusLayout, TheWinAndLoseBackdropsCoverTheWholeScreenWithTheirPanelsOnIt) {
  ForEachScreen([&](const Screenful& s) {
    for (AMenu* menu : {static_cast<AMenu*>(game->menuWin.get()), static_cast<AMenu*>(game->menuLose.get())}) {
      SCOPED_TRACE(menu->gameObject()->name);
      ShowOnly(menu, s);
      engine::Rect backdrop = ScreenRect(menu->gameObject());
      EXPECT_TRUE(Within(s.rect(), backdrop)) << "backdrop " << Show(backdrop);
      auto* image = menu->GetComponent<engine::Image>();
      ASSERT_NE(image, nullptr) << "the backdrop is an image";
      EXPECT_GE(image->color.a, 0.999f) << "the backdrop is opaque: the level's labels and buttons do not show";
      EXPECT_TRUE(image->raycastTarget) << "the backdrop takes the taps meant for the level beneath";

      engine::GameObject* panel = menu->gameObject()->Find("Panel");
      engine::Rect p = ScreenRect(panel);
      EXPECT_TRUE(Within(p, s.rect())) << "panel " << Show(p);
      EXPECT_GE(p.y, kBandUnits * s.k()) << "the panel stays above the banner band";
      // Everything drawn on the panel stays on it.
      for (int i = 0; i < panel->childCount(); ++i) {
        engine::GameObject* child = panel->GetChild(i);
        SCOPED_TRACE(child->name);
        EXPECT_TRUE(Within(ScreenRect(child), p)) << Show(ScreenRect(child));
      }
    }
  });
}

TEST_F(MenusLayout, BackAndSkipKeepToTheTopCornersInsideTheScreen) {
  MenuGame* menu = game->menuGame.get();
  ASSERT_TRUE(menu->bBack && menu->bSkip);
  ForEachScreen([&](const Screenful& s) {
    ShowOnly(menu, s);
    world.StepSeconds(0.6);  // the skip button's pop-in is over
    struct Corner {
      const char* name;
      engine::GameObject* button;
      bool left;
    };
    for (const Corner& c :
         {Corner{"BACK", menu->bBack->gameObject(), true}, Corner{"SKIP", menu->bSkip->gameObject(), false}}) {
      SCOPED_TRACE(c.name);
      engine::Rect r = ScreenRect(c.button);
      EXPECT_TRUE(Within(r, s.rect())) << Show(r);
      EXPECT_GT(r.y, s.height * 0.85f) << "in the top band of the screen " << Show(r);
      if (c.left)
        EXPECT_LT(r.xMax(), s.width * 0.5f) << Show(r);
      else
        EXPECT_GT(r.x, s.width * 0.5f) << Show(r);
      // Anchored to its own edge: the same distance from it on every shape.
      float edgeGap = c.left ? r.x : s.width - r.xMax();
      EXPECT_GT(edgeGap, 20 * s.k()) << "not glued to the edge";
      EXPECT_LT(edgeGap, 120 * s.k()) << "near its corner";
    }
    engine::Rect back = ScreenRect(menu->bBack->gameObject()), skip = ScreenRect(menu->bSkip->gameObject());
    EXPECT_LT(back.xMax(), skip.x) << "they do not meet on the narrowest shape";
  });
}

TEST_F(MenusLayout, NoButtonOfAnyMenuLiesInTheBannerBand) {
  ForEachScreen([&](const Screenful& s) {
    for (AMenu* menu : menus) {
      SCOPED_TRACE(menu->gameObject()->name);
      ShowOnly(menu, s);
      world.StepSeconds(0.6);
      auto buttons = menu->gameObject()->GetComponentsInChildren<engine::Button>(false);
      EXPECT_FALSE(buttons.empty());
      for (engine::Button* b : buttons) {
        SCOPED_TRACE(b->gameObject()->name);
        engine::Rect r = ScreenRect(b->gameObject());
        EXPECT_GE(r.y, kBandUnits * s.k() - 0.5f) << Show(r);
        EXPECT_TRUE(Within(r, s.rect())) << Show(r);
        // A thumb-sized target at every shape (the look's 300 x 140 reference minimum).
        EXPECT_GE(r.width, 300 * s.k() - 0.5f);
        EXPECT_GE(r.height, 140 * s.k() - 0.5f);
      }
    }
  });
}

TEST_F(MenusLayout, TheHomeTitleAndItsPlateStayOnTheScreenAboveTheButtons) {
  MenuHome* home = game->menuHome.get();
  ForEachScreen([&](const Screenful& s) {
    ShowOnly(home, s);
    engine::Rect plate = ScreenRect(home->gameObject()->Find("TitlePlate"));
    engine::Rect title = ScreenRect(home->gameObject()->Find("Title"));
    EXPECT_TRUE(Within(plate, s.rect())) << Show(plate);
    EXPECT_TRUE(Within(title, s.rect())) << Show(title);
    EXPECT_GT(plate.y, ScreenRect(home->bPlay->gameObject()).yMax()) << "the title is above PLAY";
  });
}

// Every text of the four menus reads on one line inside its own rectangle, and the titles
// inside what they are drawn on (the home plate, the panels' ribbons, the buttons); the
// rectangles are in reference units, so this holds at every shape once the panels fit.
TEST_F(MenusLayout, EveryMenuTextFitsOnOneLineInsideItsRectAndWhatItIsDrawnOn) {
  engine::app::TextMetrics metrics;
  engine::Screen::SetSize(1152, 2688);  // the narrowest shape, 9:21
  struct Case {
    AMenu* menu;
    const char* text;
    const char* under;  // what the text is drawn on ("": its own rect only)
  };
  const Case cases[] = {
      {game->menuHome.get(), "Title", "TitlePlate"},
      {game->menuHome.get(), "PlayButton/Label", "PlayButton"},
      {game->menuHome.get(), "SettingsButton/Label", "SettingsButton"},
      {game->menuGame.get(), "BackButton/Label", "BackButton"},
      {game->menuGame.get(), "SkipButton/Label", "SkipButton"},
      {game->menuWin.get(), "Panel/Title", "Panel/Ribbon"},
      {game->menuWin.get(), "Panel/Result", "Panel"},
      {game->menuWin.get(), "Panel/NextButton/Label", "Panel/NextButton"},
      {game->menuLose.get(), "Panel/Title", "Panel/Ribbon"},
      {game->menuLose.get(), "Panel/Result", "Panel"},
      {game->menuLose.get(), "Panel/RetryButton/Label", "Panel/RetryButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.menu->gameObject()->name) + "/" + c.text);
    ShowOnly(c.menu, {1152, 2688});
    world.StepSeconds(0.6);  // the skip button's pop-in is over
    engine::GameObject* o = c.menu->gameObject()->Find(c.text);
    ASSERT_NE(o, nullptr);
    auto* text = o->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    auto* rt = dynamic_cast<engine::RectTransform*>(o->transform());
    engine::app::MeasuredText m = metrics.Measure(*text, rt->rect());
    EXPECT_EQ(m.lines, 1) << "\"" << text->text << "\"";
    // In screen pixels (the reference height: one pixel a unit), from the rect's pivot.
    engine::Rect own = ScreenRect(o);
    engine::Vector2 origin{own.x - rt->rect().x, own.y - rt->rect().y};
    engine::Rect drawn{origin.x + m.bounds.x, origin.y + m.bounds.y, m.bounds.width, m.bounds.height};
    EXPECT_TRUE(Within({drawn.x, own.y, drawn.width, own.height}, own, 1))
        << "text " << Show(drawn) << " rect " << Show(own);
    engine::Rect under = ScreenRect(c.menu->gameObject()->Find(c.under));
    const float margin = 16;  // the plate shows around the letters
    EXPECT_GE(drawn.x, under.x + margin) << Show(drawn) << " on " << Show(under);
    EXPECT_LE(drawn.xMax(), under.xMax() - margin) << Show(drawn) << " on " << Show(under);
  }
}
