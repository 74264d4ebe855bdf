// The menus' titles read on any sky: the shipped scene is drawn offscreen (the level's map
// hidden, the camera clearing to a sky colour) with each title shown and then hidden; the
// pixels of the title's fill are compared with the pixels right behind them in the picture
// without it. Their contrast ratio (WCAG relative luminance) must be at least 4.5 : 1, over a
// night-navy sky and over a bright one. Skips, saying why, on a machine without an EGL device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/offscreen/OffscreenTarget.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Bootstrap.h"
#include "game/frame/Game.h"
#include "game/frame/Map.h"
#include "game/frame/Menus.h"
#include "game/frame/Player.h"

using namespace Brannoc;
using engine::app::OffscreenTarget;

namespace {

constexpr int kWidth = 620, kHeight = 1344;  // 9:19.5 at half the reference height

// WCAG 2 relative luminance of an sRGB colour given in 0..255 channels.
double Luminance(double r, double g, double b) {
  auto lin = [](double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }
double Luminance(const OffscreenTarget::Rgba& p) { return Luminance(p.r, p.g, p.b); }

TEST(ContrastRatio, FollowsTheWcagDefinition) {
  EXPECT_NEAR(Contrast(Luminance(255, 255, 255), Luminance(0, 0, 0)), 21.0, 1e-6);
  EXPECT_NEAR(Contrast(Luminance(118, 118, 118), Luminance(255, 255, 255)), 4.54, 0.01);
  EXPECT_NEAR(Contrast(Luminance(40, 90, 200), Luminance(40, 90, 200)), 1.0, 1e-9);
}

struct Sky {
  const char* name;
  engine::Color color;
};
const Sky kSkies[] = {
    {"night navy", engine::Color(0.10f, 0.12f, 0.30f, 1)},
    {"bright day", engine::Color(0.80f, 0.92f, 1.00f, 1)},
};

class TitleContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(kWidth, kHeight);
    std::string why;
    target_ = OffscreenTarget::Create(kWidth, kHeight, &why);
    if (!target_) GTEST_SKIP() << "no EGL device, offscreen drawing is not possible here: " << why;
    engine::Resources::SetContentDir(DEADLINE_SOURCE_CONTENT_DIR);
    engine::Log::Clear();
    ASSERT_TRUE(StartGame(world));
    game = BNBehaviour::GAME.get();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(world.StepUntil([&] { return game->state() == Game::States::Home; }, 1));
    if (game->map) game->map->gameObject()->SetActive(false);  // the sky alone behind the menus
  }
  void TearDown() override { engine::Screen::ResetSize(); }

  void UseSky(const engine::Color& c) {
    engine::Camera* cam = engine::Camera::mainIn(world);
    ASSERT_NE(cam, nullptr);
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    cam->backgroundColor = c;
    if (engine::RenderSettings* rs = engine::RenderSettings::Current()) rs->skybox.reset();
  }
  void ShowOnly(AMenu* menu) {
    for (AMenu* m : {static_cast<AMenu*>(game->menuHome.get()), static_cast<AMenu*>(game->menuGame.get()),
                     static_cast<AMenu*>(game->menuLose.get()), static_cast<AMenu*>(game->menuWin.get())})
      m->Hide();
    menu->Display();
    world.StepFrames(2);
  }
  std::vector<OffscreenTarget::Rgba> Picture() {
    EXPECT_TRUE(target_->Render(world));
    std::vector<OffscreenTarget::Rgba> out(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) out[static_cast<size_t>(y) * kWidth + x] = target_->PixelAt(x, y);
    return out;
  }
  static engine::Rect ScreenRect(engine::GameObject* o) {
    auto* rt = dynamic_cast<engine::RectTransform*>(o->transform());
    auto c = rt->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  struct Measure {
    int fill = 0;        // pixels drawn in the title's own colour
    int legible = 0;     // of those, with a contrast of 4.5 : 1 or more against what is behind
    double worst = 1e9;  // the lowest contrast among them
    double median = 0;
  };
  // Draws `menu` with its title `path` shown and hidden and measures the title's fill.
  Measure MeasureTitle(AMenu* menu, const std::string& path) {
    Measure m;
    engine::GameObject* title = menu->gameObject()->Find(path);
    EXPECT_NE(title, nullptr) << path;
    if (!title) return m;
    auto* text = title->GetComponent<engine::Text>();
    EXPECT_NE(text, nullptr);
    if (!text) return m;
    ShowOnly(menu);
    title->SetActive(true);
    world.StepFrames(1);
    auto shown = Picture();
    title->SetActive(false);
    world.StepFrames(1);
    auto behind = Picture();
    title->SetActive(true);

    const engine::Rect r = ScreenRect(title);
    const engine::Color fc = text->color;
    std::vector<double> ratios;
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(kHeight, static_cast<int>(r.yMax())); ++y)
      for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(kWidth, static_cast<int>(r.xMax())); ++x) {
        const auto& p = shown[static_cast<size_t>(y) * kWidth + x];
        const double tol = 14;
        if (std::abs(p.r - fc.r * 255) > tol || std::abs(p.g - fc.g * 255) > tol || std::abs(p.b - fc.b * 255) > tol)
          continue;
        ratios.push_back(Contrast(Luminance(p), Luminance(behind[static_cast<size_t>(y) * kWidth + x])));
      }
    m.fill = static_cast<int>(ratios.size());
    for (double c : ratios) {
      if (c >= 4.5) ++m.legible;
      m.worst = std::min(m.worst, c);
    }
    if (!ratios.empty()) {
      std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
      m.median = ratios[ratios.size() / 2];
    }
    return m;
  }

  std::unique_ptr<OffscreenTarget> target_;
  engine::World world;
  Game* game = nullptr;
};

}  // namespace

TEST_F(TitleContrast, TheSkyIsWhatTheTestAsksFor) {
  for (const Sky& sky : kSkies) {
    SCOPED_TRACE(sky.name);
    UseSky(sky.color);
    ShowOnly(game->menuHome.get());
    auto pic = Picture();
    const auto& corner = pic[static_cast<size_t>(kHeight / 2) * kWidth + 2];  // left edge, mid-height
    EXPECT_NEAR(corner.r, sky.color.r * 255, 3);
    EXPECT_NEAR(corner.g, sky.color.g * 255, 3);
    EXPECT_NEAR(corner.b, sky.color.b * 255, 3);
  }
}

TEST_F(TitleContrast, HomeWinAndLoseTitlesReadOnEverySky) {
  struct Case {
    const char* name;
    AMenu* menu;
    const char* title;
  };
  const Case cases[] = {
      {"home", game->menuHome.get(), "Title"},
      {"win", game->menuWin.get(), "Panel/Title"},
      {"lose", game->menuLose.get(), "Panel/Title"},
  };
  for (const Sky& sky : kSkies) {
    UseSky(sky.color);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " over the " + sky.name + " sky");
      Measure m = MeasureTitle(c.menu, c.title);
      // A bold title a few hundred pixels wide: thousands of fill pixels.
      EXPECT_GT(m.fill, 1500) << "the title is drawn in its own colour";
      EXPECT_GE(m.legible, m.fill * 0.95) << "worst " << m.worst << ", median " << m.median;
      EXPECT_GE(m.median, 4.5);
    }
  }
}
