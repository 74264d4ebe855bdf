// The offscreen target: pictures saved upright, targets side by side, sizes, and the
// device-service overlays in a frame.
#include <stb_image.h>

#include <filesystem>

#include "GlTestSupport.h"
#include "engine/sdk/Sdk.h"

namespace {

using namespace gltest;

// Draws into offscreen targets and checks the result either by reading pixels back or by saving a
// PNG and decoding it with stb_image. SplitScreen gives the picture a distinct top and bottom, so
// a flipped image is noticed, and it steps the world itself, so its callers draw without stepping
// again. Most tests use the fixture's shared target, and some create further ones beside it. The
// last test needs no device and runs its checks in a child process.
class Offscreen : public GlTest {
 protected:
  // Top half red, bottom half blue (two cameras splitting the screen).
  void SplitScreen(World& w) {
    auto* top = w.CreateGameObject("Top")->AddComponent<Camera>();
    top->clearFlags = CameraClearFlags::SolidColor;
    top->backgroundColor = Color(1, 0, 0);
    // Viewport rectangles are fractions measured from the bottom left, so y = 0.5 is the upper
    // half: rows 130 to 259 of 260. The world has no objects, and each half shows just its
    // camera's clear colour.
    top->rect = Rect(0, 0.5f, 1, 0.5f);
    auto* bottom = w.CreateGameObject("Bottom")->AddComponent<Camera>();
    bottom->clearFlags = CameraClearFlags::SolidColor;
    bottom->backgroundColor = Color(0, 0, 1);
    bottom->rect = Rect(0, 0, 1, 0.5f);
    w.StepFrames(1);
  }
};

TEST_F(Offscreen, PixelsHaveTheirOriginBottomLeftAndPicturesAreUpright) {
  SplitScreen(world);
  Render(0);
  EXPECT_TRUE(Near(At(5, kHeight - 1), Color(1, 0, 0)));
  EXPECT_TRUE(Near(At(5, 0), Color(0, 0, 1)));

  std::string path = (std::filesystem::path(DEADLINE_TEST_BINARY_DIR) / "shots" / "split.png").string();
  // Removes the picture of an earlier run, so that the load below cannot succeed with an old file.
  // A missing file is no error here.
  std::filesystem::remove(path);
  ASSERT_TRUE(target().SavePng(path));
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so the offsets below can
  // count 4 bytes per pixel; n receives the file's own channel count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  EXPECT_EQ(data[0], 255) << "the file starts with the top row (red)";
  EXPECT_EQ(data[2], 0);
  // Offset of the bottom row's first pixel: 259 * 120 * 4 = 124320. Adding 2 gives its blue byte
  // and adding 3 its alpha.
  const size_t last = static_cast<size_t>(h - 1) * w * 4;
  EXPECT_EQ(data[last + 2], 255) << "and ends with the bottom row (blue)";
  EXPECT_EQ(data[last + 3], 255) << "opaque";
  stbi_image_free(data);
}

TEST_F(Offscreen, TargetsLiveSideBySide) {
  auto small = engine::app::OffscreenTarget::Create(32, 64);
  ASSERT_NE(small, nullptr);
  SplitScreen(world);
  World other;
  auto* cam = other.CreateGameObject("Cam")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 1, 0);
  other.StepFrames(1);
  // Drawing goes small, shared, small, and both are read only afterwards, so a target that
  // disturbed the other's picture or drawing state would show up.
  ASSERT_TRUE(small->Render(other));
  ASSERT_TRUE(target().Render(world));
  ASSERT_TRUE(small->Render(other));
  EXPECT_TRUE(Near(small->PixelAt(16, 60), Color(0, 1, 0)));
  EXPECT_TRUE(Near(At(5, kHeight - 1), Color(1, 0, 0)));
  small.reset();  // closing one leaves the other working
  // Drawn anew, because the picture from before the reset would not show that the shared target
  // can still draw.
  ASSERT_TRUE(target().Render(world));
  EXPECT_TRUE(Near(At(5, 0), Color(0, 0, 1)));
}

TEST_F(Offscreen, SizesAreClampedWithAWarning) {
  // One side is too small and the other too large, so both ends of the clamp are tried: 0 becomes
  // 1 and 20000 becomes kMaxSize.
  auto t = engine::app::OffscreenTarget::Create(0, 20000);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 1);
  EXPECT_EQ(t->height(), engine::app::OffscreenTarget::kMaxSize);
  // SetUp clears the log, so the warning comes from this test.
  EXPECT_TRUE(Log::Contains("clamped"));
  EXPECT_EQ(t->Pixels().size(), static_cast<size_t>(t->width()) * t->height() * 4);
  EXPECT_EQ(t->PixelAt(-1, 0).a, 0) << "out of range reads as clear";
}

TEST_F(Offscreen, AFullScreenAdCoversTheGame) {
  auto* cam = MakeCamera();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(1, 1, 0);
  Sdk& sdk = Sdk::Get();
  sdk.ads.Initialize();
  world.StepFrames(2);
  sdk.ads.interstitial.Load("inter");
  // Steps just past the configured load latency, so that the ad is ready when Show is called.
  world.StepSeconds(sdk.config().loadLatency + 0.1);
  sdk.ads.interstitial.Show("inter");
  world.StepFrames(2);
  ASSERT_TRUE(sdk.ads.IsShowingFullscreenAd());
  Render(0);
  // A tolerance of 10 rather than the usual 3 also catches game pixels that are slightly tinted.
  EXPECT_EQ(Count(0, 0, kWidth, kHeight, [](Rgba p) { return Near(p, Color(1, 1, 0), 10); }), 0)
      << "nothing of the game shows";
  EXPECT_TRUE(IsDark(At(3, 3)));
  // "Advertisement" in white near the top.
  EXPECT_GT(Count(0, kHeight * 3 / 4, kWidth, kHeight, [](Rgba p) { return Brightness(p) > 600; }), 30);

  // Sdk::Get is reached without the world, so the ad is closed here rather than left to end with
  // the test's world.
  sdk.ads.CloseAd();
  world.StepFrames(2);
  Render(0);
  EXPECT_TRUE(Near(Centre(), Color(1, 1, 0))) << "the game is back";
}

}  // namespace

#include "engine/app/Shot.h"

namespace {

using namespace gltest;

TEST_F(Offscreen, AShotIsTheWholeScreenAtTheRequestedSize) {
  // Replaces the size set by SetUp; TearDown resets it. 62 x 134 is close to a twentieth of this
  // screen and has nearly the same shape (0.463 against 0.462), so the picture fills it without
  // bars.
  Screen::SetSize(1242, 2688);  // the headless screen
  SplitScreen(world);
  std::string path = (std::filesystem::path(DEADLINE_TEST_BINARY_DIR) / "shots" / "shot.png").string();
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::app::SaveShot(world, path, 62, 134));
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 62);
  EXPECT_EQ(h, 134);
  EXPECT_EQ(data[0], 255) << "top half red, from the very first column: no bars";
  // The last pixel of the file, bottom right: (133 * 62 + 61) * 4 + 2 = 33230 is its blue byte.
  // Together with data[0] it checks two opposite corners.
  EXPECT_EQ(data[(static_cast<size_t>(h - 1) * w + w - 1) * 4 + 2], 255) << "bottom half blue";
  stbi_image_free(data);

  std::string why;
  // The path is an existing directory, so no file can be written there; the call must return false
  // and give the reason.
  EXPECT_FALSE(engine::app::SaveShot(world, std::string(DEADLINE_TEST_BINARY_DIR), 8, 8, &why));
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

}  // namespace

#include <cstdlib>

namespace {

// Without any EGL driver, Create says why and returns nothing (run in a fresh process: the
// EGL display is chosen once per process).
TEST(OffscreenWithoutDevice, CreateExplainsAndReturnsNothing) {
  // The threadsafe style starts the test program again for the child instead of just forking, so
  // no display chosen earlier is inherited. A plain TEST is used because the fixture's SetUp would
  // create a target first.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code: 0 only if both calls return nothing, give the same
  // reason and log one error each. The environment changes stay in the child, and its error output
  // must also contain the quoted text.
  EXPECT_EXIT(
      {
        setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
        setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
        std::string why;
        auto t = engine::app::OffscreenTarget::Create(16, 16, &why);
        std::string again;
        auto t2 = engine::app::OffscreenTarget::Create(16, 16, &again);
        bool ok = !t && !t2 && why.find("no EGL device") != std::string::npos && again == why &&
                  engine::Log::Count(engine::LogLevel::Error, "offscreen target unavailable") == 2;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "offscreen target unavailable");
}

}  // namespace
