// The window front end. Without a display it must refuse cleanly; with one (run the test
// under a display server, e.g. a virtual one) it plays frames and closes cleanly.
#include "engine/app/window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/offscreen/EglContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

// Mesa leaks a little on the first draw of a display it then unloads (the window's, when GLFW
// terminates); keeping an offscreen context for the whole run keeps the driver loaded, so the
// leak report names the driver and the suppression below matches it.
namespace {
engine::app::EglContext* gKeptContext = nullptr;  // reachable until exit on purpose
struct KeepDriver : ::testing::Environment {
  void SetUp() override { gKeptContext = engine::app::EglContext::Open().release(); }
};
const auto* const kKeepDriver = ::testing::AddGlobalTestEnvironment(new KeepDriver);
}  // namespace
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libgallium\n"; }

namespace {

using namespace engine;

// Sets an environment variable for the lifetime of the object (unset when `value` is null).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Counts its hooks into a record that outlives it (quitting destroys the scene).
struct Hooks {
  int updates = 0;
  bool quit = false;
};
class Counter : public Component {
 public:
  Hooks* hooks = nullptr;

 protected:
  void OnUpdate() override { ++hooks->updates; }
  void OnApplicationQuit() override { hooks->quit = true; }
};

TEST(Window, WithoutADisplayRefusesAndLeavesTheWorldRunning) {
  ScopedEnv x("DISPLAY", nullptr), wl("WAYLAND_DISPLAY", nullptr);
  World world;
  Hooks hooks;
  world.CreateGameObject("c")->AddComponent<Counter>()->hooks = &hooks;
  Log::Clear();
  int calls = 0;
  EXPECT_FALSE(engine::app::HasDisplay());
  EXPECT_FALSE(engine::app::RunWindow(world, {}, [&] { ++calls; }));
  EXPECT_TRUE(Log::Contains("no display"));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(world.IsQuitting());
  EXPECT_FALSE(hooks.quit);
}

TEST(Window, AnUnusableDisplayRefusesWithAMessage) {
  ScopedEnv x("DISPLAY", ":4321"), wl("WAYLAND_DISPLAY", nullptr);
  World world;
  Log::Clear();
  EXPECT_FALSE(engine::app::RunWindow(world, {}, {}));
  EXPECT_TRUE(Log::Contains("no window"));
  EXPECT_FALSE(world.IsQuitting());
}

class WindowOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::app::HasDisplay()) GTEST_SKIP() << "no display (DISPLAY/WAYLAND_DISPLAY unset): window not tested";
  }
  void TearDown() override { Screen::ResetSize(); }
};

TEST_F(WindowOnDisplay, PlaysFramesThenQuitsTheWorld) {
  World world;
  world.CreateGameObject("Cam")->AddComponent<Camera>();
  Hooks hooks;
  world.CreateGameObject("c")->AddComponent<Counter>()->hooks = &hooks;
  engine::app::WindowOptions o;
  o.width = 230;
  o.height = 500;
  o.maxFrames = 5;
  o.vsync = false;
  int calls = 0;
  ASSERT_TRUE(engine::app::RunWindow(world, o, [&] { ++calls; }));
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(hooks.updates, 5);
  EXPECT_TRUE(world.IsQuitting());
  EXPECT_TRUE(hooks.quit);
  // A portrait framebuffer is the game's screen as it is.
  EXPECT_LE(Screen::width(), Screen::height());
}

TEST_F(WindowOnDisplay, ALandscapeWindowKeepsAPortraitScreen) {
  World world;
  world.CreateGameObject("Cam")->AddComponent<Camera>();
  engine::app::WindowOptions o;
  o.width = 800;
  o.height = 400;
  o.maxFrames = 2;
  o.vsync = false;
  Log::Clear();
  ASSERT_TRUE(engine::app::RunWindow(world, o));
  EXPECT_EQ(Log::Count("with bars"), 1);
  EXPECT_LT(Screen::width(), Screen::height());
  EXPECT_NEAR(static_cast<float>(Screen::width()) / Screen::height(), 0.75f, 0.01f);
}

TEST_F(WindowOnDisplay, TheScreenFollowsPortraitShapesAndClampsOthers) {
  struct Case {
    const char* name;
    int w, h;  // window size (0: the default size at the shape below)
    int shapeW, shapeH;
    float aspect;  // of the game's screen
    bool bars;
  } cases[] = {
      {"3:4 fills the window", 300, 400, 1242, 2688, 0.75f, false},
      {"9:21 fills the window", 180, 420, 1242, 2688, 9.0f / 21.0f, false},
      {"a taller window keeps its width at 9:21", 150, 600, 1242, 2688, 9.0f / 21.0f, true},
      {"the default window takes the given shape", 0, 0, 9, 16, 9.0f / 16.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    world.CreateGameObject("Cam")->AddComponent<Camera>();
    engine::app::WindowOptions o;
    o.width = c.w;
    o.height = c.h;
    o.shapeWidth = c.shapeW;
    o.shapeHeight = c.shapeH;
    o.maxFrames = 2;
    o.vsync = false;
    o.sound = false;
    Log::Clear();
    ASSERT_TRUE(engine::app::RunWindow(world, o));
    EXPECT_EQ(Log::Count("with bars"), c.bars ? 1 : 0);
    EXPECT_NEAR(static_cast<float>(Screen::width()) / Screen::height(), c.aspect, 0.01f);
    if (!c.bars && c.w > 0) {
      EXPECT_EQ(Screen::width(), c.w) << "pixel for pixel (no scaling on this display)";
      EXPECT_EQ(Screen::height(), c.h);
    }
  }
}

TEST_F(WindowOnDisplay, PerFrameCanEndTheGame) {
  World world;
  int calls = 0;
  ASSERT_TRUE(engine::app::RunWindow(world, {}, [&] {
    if (++calls == 3) world.Quit();
  }));
  EXPECT_EQ(calls, 3);
}

}  // namespace
